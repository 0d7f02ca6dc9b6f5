#pragma once
// The frame timers of the client and of the script package. The one instance
// belongs to the launch-layer service registry (SingleManager), which makes it
// at its first Init and empties it at a later one; until then Singleton() is
// null and the static operations log an error instead of registering.
// Main thread only; a callback may register and unregister lines while Update
// runs (new lines are first visited in the next frame), but must not Clear.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/TimeLine.h"

class SingleManager;

class TimerManager {
 public:
  TimerManager() = default;

  // The registry's instance, or null before the registry's first Init.
  static TimerManager* Singleton();

  void Init() {}
  // Steps every line once, from the last registered to the first; removes ended
  // and destroyed lines (an ended line gets one more step first, which makes its
  // end call when still due; a destroyed one is dropped without a call).
  void Update();

  // Removes every line without calling it.
  static void Clear();
  static void Register(std::shared_ptr<TimeLine> timeLine);
  // Id 0 asks for a new id. When a registered line already has the id, that
  // line is given back unchanged.
  static std::shared_ptr<TimeLine> Register(uint64_t lineId, int64_t currentDate, int64_t beginDate, int64_t duration,
                                            bool useRealTime, bool useMillisecond, TimeLine::Callback callback);
  // Seconds from 0.
  static std::shared_ptr<TimeLine> Register(int64_t duration, TimeLine::Callback callback, bool useRealTime);
  // Milliseconds of game time from 0.
  static std::shared_ptr<TimeLine> RegisterMsec(int64_t duration, TimeLine::Callback callback);
  // Seconds from beginDate to endDate.
  static std::shared_ptr<TimeLine> Register(uint64_t lineId, int64_t currentDate, int64_t beginDate, int64_t endDate,
                                            TimeLine::Callback callback, bool useRealTime);
  // A line that never ends (game time, seconds) calling callback every
  // `interval` seconds, and once at once; gives its id.
  static uint64_t RegisterPermanent(int interval, std::function<void()> callback);
  // The same on real time: it keeps its pace while the game is paused or sped up.
  static uint64_t RegisterPermanent(int interval, std::function<void()> callback, bool useRealTime);
  static std::shared_ptr<TimeLine> GetTimerLine(uint64_t lineId);
  // Marks a registered line destroyed; nothing for an unknown line or id.
  static void UnRegister(const std::shared_ptr<TimeLine>& timeLine);
  static void UnRegister(const TimeLine* timeLine);
  static void UnRegister(uint64_t lineId);

  const std::vector<std::shared_ptr<TimeLine>>& timeLines() const { return m_TimeLines; }

  // A new 64-bit line id (a hash of a random GUID's text).
  static uint64_t NewLineId();

 private:
  friend class SingleManager;
  // Set by the registry when it makes (or drops) its instance.
  static void SetRegistryInstance(TimerManager* instance);
  static TimerManager* Require(const char* operation);

  std::vector<std::shared_ptr<TimeLine>> m_TimeLines;
  static std::atomic<TimerManager*> s_Registered;
};
