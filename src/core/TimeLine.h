#pragma once
// One frame timer: a position that runs with the clock from a start value, in
// whole seconds or in milliseconds, up to BeginDate + Duration. On the way it
// calls its callbacks every CallbackInterval units and once more at the end.
// The clock is the scaled game time, or the real time since start-up.
// Launch layer (global namespace): the script package uses the same names.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TimeLine {
 public:
  using Callback = std::function<void(TimeLine&)>;

  TimeLine(uint64_t lineId, int64_t currentDate, int64_t beginDate, int64_t duration, bool useRealTime,
           bool useMillisecond, Callback callback);

  // Restarts the line with new arguments and adds the callback. The interval
  // and the last interval mark are kept.
  void Init(uint64_t lineId, int64_t currentDate, int64_t beginDate, int64_t duration, bool useRealTime,
            bool useMillisecond, Callback callback);

  // The position: the start value plus the time elapsed at the last update, in
  // the line's unit (milliseconds: seconds x 1000 in single precision, truncated;
  // seconds: truncated to a 32-bit whole number).
  int64_t CurrentDate() const;
  // Restarts the position from the value.
  void set_CurrentDate(int64_t value);

  uint64_t LineId() const { return m_LineId; }
  void set_LineId(uint64_t v) { m_LineId = v; }
  int64_t BeginDate() const { return m_BeginDate; }
  void set_BeginDate(int64_t v) { m_BeginDate = v; }
  int64_t Duration() const { return m_Duration; }
  void set_Duration(int64_t v) { m_Duration = v; }
  int64_t EndDate() const { return m_EndDate; }
  void set_EndDate(int64_t v) { m_EndDate = v; }
  float ElapseTime() const { return m_ElapseTime; }
  void set_ElapseTime(float v) { m_ElapseTime = v; }
  bool Destroyed() const { return m_Destroyed; }
  void set_Destroyed(bool v) { m_Destroyed = v; }
  bool UseRealTime() const { return m_UseRealTime; }
  bool UseMillisecond() const { return m_UseMillisecond; }
  bool IsPaused() const { return m_Pause; }

  int CallbackInterval() const { return m_CallbackInterval; }
  // The interval (0 for a value of 0 or less); calls the callbacks once at once
  // and takes the position as the last interval mark.
  void set_CallbackInterval(int value);

  // EndDate - position while below the end, else 0.
  int64_t Countdown() const;
  // Position - BeginDate while below the end, else Duration.
  int64_t Clockwise() const;

  void Pause() { m_Pause = true; }
  void Resume() { m_Pause = false; }
  // Restarts the position from its start value, resumes, takes the position as
  // the last mark and calls the callbacks once. A made end call stays made.
  void Reset();
  // One step per frame (see TimerManager::Update).
  void Update();
  bool IsEnd() const { return CurrentDate() >= m_EndDate; }

  // Adds a callback; gives its id (the callback of the constructor and of each
  // Init gets one too, in order: the constructor's is 1).
  int AddCallback(Callback callback);
  // Removes the callback with that id; false when there is none.
  bool RemoveCallback(int callbackId);
  size_t CallbackCount() const { return m_Callbacks.size(); }
  void Destroy() { m_Destroyed = true; }

 private:
  float GetTime() const;
  float GetDeltaTime() const;
  void CallbackFun();

  uint64_t m_LineId = 0;
  int64_t m_CurrentDate = 0;
  int64_t m_BeginDate = 0;
  int64_t m_Duration = 0;
  std::vector<std::pair<int, Callback>> m_Callbacks;
  int64_t m_EndDate = 0;
  float m_RealTime = 0;
  float m_ElapseTime = 0;
  int m_CallbackInterval = 0;
  int64_t m_CallbackDate = 0;
  bool m_EndCalled = false;
  bool m_UseRealTime = false;
  bool m_UseMillisecond = false;
  bool m_Pause = false;
  bool m_Destroyed = false;
  int m_NextCallbackId = 0;
};
