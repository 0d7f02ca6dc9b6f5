#include "core/TimerManager.h"

#include <limits>
#include <string>

#include "base/LogUtils.h"
#include "core/utils/Tools.h"

std::atomic<TimerManager*> TimerManager::s_Registered{nullptr};

// The acquire load pairs with the release store in SetRegistryInstance, so whoever sees the
// pointer also sees the constructed instance.
TimerManager* TimerManager::Singleton() { return s_Registered.load(std::memory_order_acquire); }

void TimerManager::SetRegistryInstance(TimerManager* instance) {
  s_Registered.store(instance, std::memory_order_release);
}

// Used for registering, where a missing instance is logged; Clear, GetTimerLine and UnRegister
// call Singleton directly and then quietly do nothing.
TimerManager* TimerManager::Require(const char* operation) {
  TimerManager* tm = Singleton();
  if (!tm) LogUtils::LogError(std::string("TimerManager.") + operation + ": the timer manager is not initialised");
  return tm;
}

void TimerManager::Update() {
  // Going backwards by index keeps the walk valid: lines appended by a callback land behind it,
  // and erasing index 1 of 3 shifts only index 2, which was already visited.
  for (size_t n = m_TimeLines.size(); n-- > 0;) {
    if (n >= m_TimeLines.size()) continue;  // the list shrank under a callback
    // The copied pointer keeps the line alive even if a callback takes it off the list.
    std::shared_ptr<TimeLine> line = m_TimeLines[n];
    if (line && line->CurrentDate() < line->EndDate() && !line->Destroyed()) {
      line->Update();
      continue;
    }
    // Reached by ended, destroyed and null entries; all three are then erased.
    if (line && !line->Destroyed()) line->Update();
    // Remove this entry (found again in case a callback moved it).
    if (n < m_TimeLines.size() && m_TimeLines[n] == line) {
      m_TimeLines.erase(m_TimeLines.begin() + static_cast<std::ptrdiff_t>(n));
    } else {
      for (auto it = m_TimeLines.begin(); it != m_TimeLines.end(); ++it) {
        if (*it == line) {
          m_TimeLines.erase(it);
          break;
        }
      }
    }
  }
}

void TimerManager::Clear() {
  if (TimerManager* tm = Singleton()) tm->m_TimeLines.clear();
}

void TimerManager::Register(std::shared_ptr<TimeLine> timeLine) {
  if (TimerManager* tm = Require("Register")) tm->m_TimeLines.push_back(std::move(timeLine));
}

std::shared_ptr<TimeLine> TimerManager::Register(uint64_t lineId, int64_t currentDate, int64_t beginDate,
                                                 int64_t duration, bool useRealTime, bool useMillisecond,
                                                 TimeLine::Callback callback) {
  if (lineId == 0) lineId = NewLineId();
  // On a match the new times and callback are discarded. Without an instance the lookup finds
  // nothing, so a new line is still returned, but it is not in the list and Update does not step
  // it.
  if (auto existing = GetTimerLine(lineId)) return existing;
  auto line = std::make_shared<TimeLine>(lineId, currentDate, beginDate, duration, useRealTime, useMillisecond,
                                         std::move(callback));
  Register(line);
  return line;
}

std::shared_ptr<TimeLine> TimerManager::Register(int64_t duration, TimeLine::Callback callback, bool useRealTime) {
  return Register(0, 0, 0, duration, useRealTime, false, std::move(callback));
}

std::shared_ptr<TimeLine> TimerManager::RegisterMsec(int64_t duration, TimeLine::Callback callback) {
  return Register(0, 0, 0, duration, false, true, std::move(callback));
}

std::shared_ptr<TimeLine> TimerManager::Register(uint64_t lineId, int64_t currentDate, int64_t beginDate,
                                                 int64_t endDate, TimeLine::Callback callback, bool useRealTime) {
  // The end becomes a length: begin 100 and end 160 give a duration of 60.
  return Register(lineId, currentDate, beginDate, endDate - beginDate, useRealTime, false, std::move(callback));
}

uint64_t TimerManager::RegisterPermanent(int interval, std::function<void()> callback) {
  return RegisterPermanent(interval, std::move(callback), false);
}

uint64_t TimerManager::RegisterPermanent(int interval, std::function<void()> callback, bool useRealTime) {
  uint64_t id = NewLineId();
  TimeLine::Callback cb;
  // An empty callback stays empty; wrapped in the lambda, it would throw when called.
  if (callback) cb = [callback = std::move(callback)](TimeLine&) { callback(); };
  auto line = std::make_shared<TimeLine>(id, 0, 0, std::numeric_limits<int64_t>::max(), useRealTime, false,
                                         std::move(cb));
  Register(line);
  // Set after registering because the setter calls the callback at once, and by then GetTimerLine
  // can find the line.
  line->set_CallbackInterval(interval);
  return id;
}

std::shared_ptr<TimeLine> TimerManager::GetTimerLine(uint64_t lineId) {
  TimerManager* tm = Singleton();
  if (!tm) return nullptr;
  for (auto& line : tm->m_TimeLines)
    if (line && line->LineId() == lineId) return line;
  return nullptr;
}

void TimerManager::UnRegister(const std::shared_ptr<TimeLine>& timeLine) { UnRegister(timeLine.get()); }

// The pointer is only compared with list entries, never dereferenced, so one that is not in the
// list has no effect.
void TimerManager::UnRegister(const TimeLine* timeLine) {
  TimerManager* tm = Singleton();
  if (!tm || !timeLine) return;
  for (auto& line : tm->m_TimeLines) {
    if (line.get() == timeLine) {
      // Erasing is left to Update, so a callback can unregister lines without shifting the list
      // during the walk.
      line->set_Destroyed(true);
      return;
    }
  }
}

void TimerManager::UnRegister(uint64_t lineId) {
  if (auto line = GetTimerLine(lineId)) line->set_Destroyed(true);
}

uint64_t TimerManager::NewLineId() { return Tools::GetGuidUI64(); }
