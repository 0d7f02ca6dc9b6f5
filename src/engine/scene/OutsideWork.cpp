/*
 * Counts open tickets and lets a thread sleep until a result is posted or some work ends. All
 * state sits in one gate under one mutex: tickets and MarkPosted change it, and Wait reads its
 * counters to decide whether to sleep.
 */
#include "engine/scene/OutsideWork.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

namespace {

struct Gate {
  std::mutex mutex;
  std::condition_variable cv;
  int open = 0;
  bool posted = false;
  // Every open and close, every close; the changes at the last wait that gave up.
  unsigned long changes = 0;
  unsigned long closes = 0;
  // The largest value differs from the initial 0 of changes, so the first Wait is not taken for a
  // stalled one.
  unsigned long stalledAt = ~0ul;
};

// Never destroyed: workers may close their tickets while the process's statics go.
Gate& TheGate() {
  static Gate& gate = *std::make_unique<Gate>().release();
  return gate;
}

}  // namespace

OutsideWork::Ticket::Ticket(Opening) : open_(true) {
  Gate& g = TheGate();
  std::lock_guard lock(g.mutex);
  ++g.open;
  ++g.changes;
}

OutsideWork::Ticket& OutsideWork::Ticket::operator=(Ticket&& other) noexcept {
  if (this != &other) {
    Close();
    open_ = other.open_;
    other.open_ = false;
  }
  return *this;
}

void OutsideWork::Ticket::Close() {
  if (!open_) return;
  open_ = false;
  Gate& g = TheGate();
  {
    std::lock_guard lock(g.mutex);
    if (g.open > 0) --g.open;
    ++g.changes;
    ++g.closes;
  }
  g.cv.notify_all();
}

int OutsideWork::openCount() {
  Gate& g = TheGate();
  std::lock_guard lock(g.mutex);
  return g.open;
}

void OutsideWork::MarkPosted(bool posted) {
  Gate& g = TheGate();
  {
    std::lock_guard lock(g.mutex);
    if (g.posted == posted) return;
    g.posted = posted;
  }
  if (posted) g.cv.notify_all();
}

bool OutsideWork::Wait(double maxSeconds) {
  Gate& g = TheGate();
  std::unique_lock lock(g.mutex);
  if (g.changes == g.stalledAt) return g.posted || g.open == 0;
  // Closes are compared, not the open count: with two tickets open, closing one ends the wait
  // although one remains.
  const unsigned long closes = g.closes;
  if (g.cv.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                    [&g, closes] { return g.posted || g.open == 0 || g.closes != closes; }))
    return true;
  // Remembers the state that timed out. If changes is 7 here, later waits return at once until an
  // open or close makes it 8.
  g.stalledAt = g.changes;
  return false;
}

}  // namespace engine
