#pragma once
// IHttpTransport over libcurl: worker threads sharing one cookie jar and one
// connection cache (keep-alive), TLS certificate and
// host checks on, connect and total time-outs, and an optional global proxy.
// Completions are posted to the main thread. libcurl (and its TLS stack) is
// initialised and the workers start with the first request: a run that sends
// nothing never pays for them.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/device/IHttpTransport.h"
#include "engine/scene/OutsideWork.h"

namespace engine {

class CurlHttpTransport final : public IHttpTransport {
 public:
  explicit CurlHttpTransport(int workers = 4);
  ~CurlHttpTransport() override;

  int Send(HttpRequest request, Completion done) override;
  void Cancel(int id) override;
  void SetProxy(const std::string& proxy) override;

 private:
  struct Job {
    int id;
    HttpRequest request;
    Completion done;
    // Open until the job's outcome is posted (or the job is dropped).
    OutsideWork::Ticket work;
  };
  struct Shared;
  // libcurl, the share handle and the workers, once.
  void Start();
  void Worker();
  // streamState: set for a streamed request or one that reports progress.
  HttpResponse Perform(void* easy, const Job& job, std::shared_ptr<void>& streamState);
  void Complete(Completion done, HttpResponse r);
  void Complete(Job& job, std::shared_ptr<void> streamState, HttpResponse r);
  // Kept until the destructor has joined the workers.
  void Drop(Completion done);

  const int workers_;
  std::once_flag started_;
  std::unique_ptr<Shared> shared_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Job> queue_;
  std::set<int> cancelled_;
  std::vector<Completion> dropped_;
  std::string proxy_;
  std::atomic<bool> stopping_{false};
  int nextId_ = 1;
  std::vector<std::thread> threads_;
};

}  // namespace engine
