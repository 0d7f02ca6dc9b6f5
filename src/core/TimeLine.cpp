#include "core/TimeLine.h"

#include <cmath>
#include <exception>
#include <limits>

#include "base/LogUtils.h"
#include "engine/scene/Time.h"

namespace {

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  // Addition overflows only when both operands have the same sign, so the sign of b tells which
  // limit was passed.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return r;
}

// Elapsed seconds in the line's unit, truncated toward zero.
int64_t ElapsedUnits(float elapse, bool useMillisecond) {
  if (std::isnan(elapse)) return 0;
  if (useMillisecond) {
    float ms = elapse * 1000.0f;  // single precision on purpose
    // The bound lies just below 2^63, about 9.223e18; converting a float outside the integer's
    // range is undefined.
    if (ms >= 9.2e18f) return std::numeric_limits<int64_t>::max();
    if (ms <= -9.2e18f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(ms);
  }
  if (elapse >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (elapse <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(elapse);
}

}  // namespace

TimeLine::TimeLine(uint64_t lineId, int64_t currentDate, int64_t beginDate, int64_t duration, bool useRealTime,
                   bool useMillisecond, Callback callback) {
  Init(lineId, currentDate, beginDate, duration, useRealTime, useMillisecond, std::move(callback));
}

void TimeLine::Init(uint64_t lineId, int64_t currentDate, int64_t beginDate, int64_t duration, bool useRealTime,
                    bool useMillisecond, Callback callback) {
  m_LineId = lineId;
  m_CurrentDate = currentDate;
  m_BeginDate = beginDate;
  m_Duration = duration;
  // Callbacks are appended, so calling Init again keeps those added earlier.
  AddCallback(std::move(callback));
  m_EndDate = SaturatingAdd(beginDate, duration);
  m_UseRealTime = useRealTime;
  m_UseMillisecond = useMillisecond;
  m_RealTime = GetTime();
  m_ElapseTime = 0;
  m_EndCalled = false;
  m_Pause = false;
  m_Destroyed = false;
}

int64_t TimeLine::CurrentDate() const { return SaturatingAdd(m_CurrentDate, ElapsedUnits(m_ElapseTime, m_UseMillisecond)); }

void TimeLine::set_CurrentDate(int64_t value) {
  m_CurrentDate = value;
  m_ElapseTime = 0;
  m_RealTime = GetTime();
}

void TimeLine::set_CallbackInterval(int value) {
  m_CallbackInterval = value > 0 ? value : 0;
  // Callbacks run at once, and the next interval is then counted from the date after they return.
  CallbackFun();
  m_CallbackDate = CurrentDate();
}

int64_t TimeLine::Countdown() const {
  int64_t pos = CurrentDate();
  return pos < m_EndDate ? m_EndDate - pos : 0;
}

int64_t TimeLine::Clockwise() const {
  int64_t pos = CurrentDate();
  // With begin 100, duration 60 and date 120 this gives 20 and Countdown gives 40; from date 160
  // on they stay at 60 and 0.
  return pos < m_EndDate ? pos - m_BeginDate : m_Duration;
}

void TimeLine::Reset() {
  // This passes the stored base, not CurrentDate(), so the line returns to where it last started.
  set_CurrentDate(m_CurrentDate);
  m_Pause = false;
  m_CallbackDate = CurrentDate();
  CallbackFun();
}

void TimeLine::Update() {
  // While paused, the start time moves along with the clock, which holds the elapsed time still.
  if (m_Pause) m_RealTime += GetDeltaTime();
  m_ElapseTime = GetTime() - m_RealTime;
  int64_t pos = CurrentDate();
  if (pos < m_EndDate) {
    if (m_CallbackInterval < 1) return;
    if (pos - m_CallbackInterval >= m_CallbackDate) {
      // Advancing by one interval rather than to pos keeps late calls from being lost. With
      // interval 10, last call date 100 and pos 135, this and the next two updates each make a
      // call if pos stays there.
      m_CallbackDate += m_CallbackInterval;
      CallbackFun();
    }
    return;
  }
  if (!m_EndCalled) {
    // Set before the callbacks run, so an Update made from one of them cannot repeat the end call.
    m_EndCalled = true;
    CallbackFun();
  }
}

int TimeLine::AddCallback(Callback callback) {
  // An empty callback still uses up an id, but RemoveCallback returns false for it.
  int id = ++m_NextCallbackId;
  if (callback) m_Callbacks.emplace_back(id, std::move(callback));
  return id;
}

bool TimeLine::RemoveCallback(int callbackId) {
  for (auto it = m_Callbacks.begin(); it != m_Callbacks.end(); ++it) {
    if (it->first == callbackId) {
      m_Callbacks.erase(it);
      return true;
    }
  }
  return false;
}

float TimeLine::GetTime() const {
  return m_UseRealTime ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

float TimeLine::GetDeltaTime() const {
  return m_UseRealTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void TimeLine::CallbackFun() {
  if (m_Callbacks.empty()) return;
  // A callback may add or remove callbacks: call a snapshot.
  auto callbacks = m_Callbacks;
  for (auto& [id, fn] : callbacks) {
    // Each call has its own guard, so one that throws does not stop the rest.
    try {
      fn(*this);
    } catch (const std::exception& e) {
      LogUtils::LogException(e);
    } catch (...) {
      LogUtils::LogException("TimeLine callback threw a non-standard exception");
    }
  }
}
