#pragma once
// A few threads that draw the bands of a frame beside the thread that asks:
// Run(count, job) calls job(0) .. job(count - 1), each once, spread over the
// helpers and the caller, and returns when every call has returned. Which
// thread does which band is not fixed; the jobs must write apart (each band its
// own pixels), so that the result is the same whoever draws what.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
 public:
  // `helpers`: threads besides the caller (0: the caller does every job).
  explicit BandWorkers(int helpers);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  // From one thread at a time.
  void Run(int count, const std::function<void(int)>& job);
  int helpers() const { return static_cast<int>(threads_.size()); }

 private:
  void Serve();
  // Takes jobs of the current round until none is left (the lock held between them).
  void Work(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;  // a new round, or the end
  std::condition_variable done_;  // every job of the round returned
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  int next_ = 0;      // the next job to take
  int finished_ = 0;  // jobs returned this round
  uint64_t round_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
