#pragma once
// Small helpers for the frame timers the moving NPC kinds keep: stopping a
// kept line, and registering one of whole seconds of game time whose callback
// runs only at its end.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/TimeLine.h"

namespace Client::Game::Role::NpcTimers {

// Unregisters the line (when there is one); the handle is kept.
void Stop(const std::shared_ptr<TimeLine>& line);
// Unregisters the line and forgets it.
void StopAndForget(std::shared_ptr<TimeLine>& line);
// A line of `seconds` seconds of game time that calls onEnd once, at its end;
// none (with the timer manager's logged error) when there are no frame timers.
std::shared_ptr<TimeLine> After(int64_t seconds, std::function<void()> onEnd);

}  // namespace Client::Game::Role::NpcTimers
