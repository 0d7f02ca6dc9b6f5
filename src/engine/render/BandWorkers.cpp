/*
 * Hands out the job indices of one round at a time under a single mutex, which is released only
 * while a job runs.
 */
#include "engine/render/BandWorkers.h"

namespace engine {

BandWorkers::BandWorkers(int helpers) {
  for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Serve(); });
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void BandWorkers::Work(std::unique_lock<std::mutex>& lock) {
  while (next_ < count_) {
    const int i = next_++;
    // The reference outlives the unlock because Run waits for this job before it clears job_.
    const std::function<void(int)>& job = *job_;
    lock.unlock();
    job(i);
    lock.lock();
    if (++finished_ == count_) done_.notify_all();
  }
}

void BandWorkers::Serve() {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // Comparing round numbers lets a helper that was busy during notify_all still notice the new
    // round.
    wake_.wait(lock, [&] { return stop_ || round_ != seen; });
    if (stop_) return;
    seen = round_;
    Work(lock);
  }
}

void BandWorkers::Run(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (threads_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  job_ = &job;
  count_ = count;
  next_ = 0;
  finished_ = 0;
  ++round_;
  wake_.notify_all();
  Work(lock);
  done_.wait(lock, [&] { return finished_ == count_; });
  job_ = nullptr;
  // With count_ at 0, a helper that wakes late finds nothing to take and never reads the null
  // job_.
  count_ = 0;
  next_ = 0;
}

}  // namespace engine
