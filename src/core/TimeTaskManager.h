#pragma once
// Runs actions after a delay and, when asked, again at a fixed interval, in
// milliseconds of wall-clock time measured between two ticks. Tasks may be
// added and removed from any thread; they run on the main thread inside Tick,
// outside the queue's lock (an action may add or remove tasks).
//
// The queue keeps the order of arrival and only its head is tested: a due task
// waits behind a head that is not due. A repeating task goes to the tail after
// each run. An exception from an action leaves Tick (the main loop logs it);
// the task that threw has already been taken off or re-queued.
//
// The tick is counted in 64 bits, so due times stay ordered after the 2^32 ms
// (about 49.7 days) at which a 32-bit count would wrap.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/TimeTask.h"

namespace Client {

class TimeTaskManager {
 public:
  TimeTaskManager() = delete;

  // Queues a task due `start` ms after the current tick, repeating every
  // `interval` ms (once when below 1); gives its id (1 for the first).
  static uint32_t AddTimer(uint32_t start, int32_t interval, std::function<void()> action);
  // Removes the first task with that id; the others keep their order.
  static void DelTimer(uint32_t timerID);
  // Adds the wall-clock time since the last tick and runs the due tasks.
  static void Tick();

  // Milliseconds counted by Tick since the first one.
  static uint64_t CurrentTick();
  static size_t TaskCount();
  // Empties the queue, stops the stopwatch and sets the tick (tests and a
  // restart of the client's core); ids keep counting.
  static void Reset(uint64_t tick = 0);

 private:
  static std::shared_ptr<AbstractTimeTask> GetTimeTask(std::shared_ptr<AbstractTimeTask> task, uint32_t start,
                                                       int32_t interval, std::function<void()> action);
  // Milliseconds of the monotonic clock.
  static int64_t StopwatchMillis();

  inline static uint32_t m_uiNextTimeId = 0;
  inline static uint64_t m_uiTick = 0;
  inline static std::deque<std::shared_ptr<AbstractTimeTask>> m_queue;
  inline static std::optional<int64_t> m_stopWatchStart;  // none: stopped
  inline static std::mutex m_queueLock;
};

}  // namespace Client
