/*
 * Wraps the timer manager in calls that accept an empty handle, so callers may stop a line that
 * was never started.
 */
#include "puzzle/role/NpcTimers.h"

#include "core/TimerManager.h"

namespace Client::Game::Role::NpcTimers {

void Stop(const std::shared_ptr<TimeLine>& line) {
  if (line) TimerManager::UnRegister(line);
}

void StopAndForget(std::shared_ptr<TimeLine>& line) {
  Stop(line);
  line.reset();
}

std::shared_ptr<TimeLine> After(int64_t seconds, std::function<void()> onEnd) {
  return TimerManager::Register(
      seconds,
      [onEnd = std::move(onEnd)](TimeLine& line) {
        // Calls that come before the line's end are dropped here.
        if (line.IsEnd() && onEnd) onEnd();
      },
      false);
}

}  // namespace Client::Game::Role::NpcTimers
