/*
 * Keeps a millisecond tick that Tick advances from the monotonic clock, and runs queued tasks
 * against it. AddTimer stamps a task with a due tick and Tick pops due heads. One lock guards
 * queue, tick, ids and stopwatch start, and is released before each action.
 */
#include "core/TimeTaskManager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/scene/Engine.h"

namespace Client {

int64_t TimeTaskManager::StopwatchMillis() {
  return std::llround(engine::Engine::Get().clock().MonotonicSeconds() * 1000.0);
}

// Takes no lock itself: AddTimer already holds m_queueLock, a non-recursive mutex, and the id
// counter and tick are read under it.
std::shared_ptr<AbstractTimeTask> TimeTaskManager::GetTimeTask(std::shared_ptr<AbstractTimeTask> task, uint32_t start,
                                                               int32_t interval, std::function<void()> action) {
  task->set_Interval(interval);
  task->set_TimeId(++m_uiNextTimeId);
  // Counted from the tick left by the last Tick call: at tick 1000, a start of 50 is due at 1050.
  task->set_NextTick(m_uiTick + start);
  task->set_Action(std::move(action));
  return task;
}

uint32_t TimeTaskManager::AddTimer(uint32_t start, int32_t interval, std::function<void()> action) {
  std::lock_guard lock(m_queueLock);
  auto task = GetTimeTask(std::make_shared<TimeTask>(), start, interval, std::move(action));
  uint32_t id = task->TimeId();
  m_queue.push_back(std::move(task));
  return id;
}

void TimeTaskManager::DelTimer(uint32_t timerID) {
  std::lock_guard lock(m_queueLock);
  auto it = std::find_if(m_queue.begin(), m_queue.end(),
                         [timerID](const std::shared_ptr<AbstractTimeTask>& t) { return t->TimeId() == timerID; });
  if (it != m_queue.end()) m_queue.erase(it);
}

void TimeTaskManager::Tick() {
  // A stopwatch: the device's clock being set forward or back changes nothing.
  int64_t now = StopwatchMillis();
  {
    std::lock_guard lock(m_queueLock);
    // The first Tick, and the first after Reset, only records the start and adds no time.
    if (m_stopWatchStart) {
      int64_t elapsed = now - *m_stopWatchStart;
      if (elapsed > 0) m_uiTick += static_cast<uint64_t>(elapsed);
    }
    m_stopWatchStart = now;
  }
  for (;;) {
    std::shared_ptr<AbstractTimeTask> task;
    {
      std::lock_guard lock(m_queueLock);
      if (m_queue.empty() || m_uiTick < m_queue.front()->NextTick()) return;
      task = std::move(m_queue.front());
      m_queue.pop_front();
      if (task->Interval() >= 1) {
        // Steps from the due time, not from now, so missed runs are caught up: alone in the queue
        // with interval 100, due at 100 and tick 350, it runs three times and is next due at 400.
        task->set_NextTick(task->NextTick() + static_cast<uint64_t>(task->Interval()));
        m_queue.push_back(task);
      }
    }
    // Outside the lock; the local reference keeps the task alive when its own
    // action removes it.
    task->DoAction();
  }
}

uint64_t TimeTaskManager::CurrentTick() {
  std::lock_guard lock(m_queueLock);
  return m_uiTick;
}

size_t TimeTaskManager::TaskCount() {
  std::lock_guard lock(m_queueLock);
  return m_queue.size();
}

void TimeTaskManager::Reset(uint64_t tick) {
  std::lock_guard lock(m_queueLock);
  m_queue.clear();
  m_stopWatchStart.reset();
  m_uiTick = tick;
}

}  // namespace Client
