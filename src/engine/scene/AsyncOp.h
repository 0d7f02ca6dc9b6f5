#pragma once
// The state of an asynchronous operation (scene load, package open, web request),
// shared between the worker that completes it and those that wait on it.

#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct AsyncOpStateBase {
  bool done = false;
  float progress = 0;
  std::vector<std::function<void()>> onCompleted;
  virtual ~AsyncOpStateBase() = default;
};

template <class T = std::monostate>
class AsyncOp {
 public:
  struct State : AsyncOpStateBase {
    T result{};
  };

  AsyncOp() : st_(std::make_shared<State>()) {}

  bool isDone() const { return st_->done; }
  float progress() const { return st_->done ? 1.0f : st_->progress; }
  const T& result() const { return st_->result; }
  T& result() { return st_->result; }

  // Runs fn when the operation completes (at once when it already has). Main thread only.
  void OnCompleted(std::function<void()> fn) const {
    if (st_->done) fn();
    else st_->onCompleted.push_back(std::move(fn));
  }

  // Completer side (main thread).
  void SetProgress(float p) const { st_->progress = p; }
  void Complete(T value = T{}) const {
    if (st_->done) return;
    st_->result = std::move(value);
    st_->done = true;
    st_->progress = 1.0f;
    auto callbacks = std::move(st_->onCompleted);
    st_->onCompleted.clear();
    for (auto& c : callbacks) c();
  }
  static AsyncOp Completed(T value = T{}) {
    AsyncOp op;
    op.Complete(std::move(value));
    return op;
  }

  std::shared_ptr<AsyncOpStateBase> state() const { return st_; }

 private:
  std::shared_ptr<State> st_;
};

}  // namespace engine
