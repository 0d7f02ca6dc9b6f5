#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning
// `Routine` that suspends with co_await on one of the waits below:
//
//   Routine Blink(Ref<SceneObject> o) {
//     co_await Seconds(0.3);          // scaled game time
//     co_await RealSeconds(1);        // real time, whatever the time scale
//     co_await NextFrame();
//     co_await Until([&] { return ready; });
//     co_await EndOfFrame();
//     co_await someAsyncOp;           // an AsyncOp<T>
//     co_await Other();               // another routine, started on the same host
//   }
//
// A routine is started on a host behaviour (SceneBehaviour::StartRoutine); its
// first step runs inside the start call. It ends when it returns, when it is
// stopped, or when the host's object is deactivated or destroyed.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/AsyncOp.h"

namespace engine {

class SceneBehaviour;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, AsyncOp, Routine };

namespace detail {
struct RoutineState;
}

// A handle to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : st_(std::move(s)) {}
  // True while the routine has not ended (nor been stopped).
  bool running() const;
  explicit operator bool() const { return running(); }
  const std::shared_ptr<detail::RoutineState>& state() const { return st_; }

 private:
  std::shared_ptr<detail::RoutineState> st_;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOpStateBase> op;
  };

  struct promise_type {
    Wait wait;
    std::shared_ptr<detail::RoutineState> nested;  // routine awaited by this one
    std::unique_ptr<Routine> pendingChild;          // set by co_await Routine, started by the scheduler
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  Handle handle() const { return h_; }
  Handle release() {
    auto h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a routine starts it on the awaiting routine's host and waits for its end.
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> awaiting) {
    auto& p = awaiting.promise();
    p.wait = Wait{WaitKind::Routine, 0, {}, {}};
    p.pendingChild = std::make_unique<Routine>(std::move(*this));
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

namespace detail {
// Awaitable that records a wait in the awaiting routine's promise.
struct WaitAwaiter {
  Routine::Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}, {}}}; }
inline detail::WaitAwaiter Seconds(double s) { return {{WaitKind::GameSeconds, s, {}, {}}}; }
inline detail::WaitAwaiter RealSeconds(double s) { return {{WaitKind::RealSeconds, s, {}, {}}}; }
inline detail::WaitAwaiter Until(std::function<bool()> pred) { return {{WaitKind::Until, 0, std::move(pred), {}}}; }
// The negation of Until.
inline detail::WaitAwaiter While(std::function<bool()> pred) {
  return {{WaitKind::Until, 0, [p = std::move(pred)] { return !p(); }, {}}};
}
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}, {}}}; }
template <class T>
detail::WaitAwaiter Await(const AsyncOp<T>& op) {
  return {{WaitKind::AsyncOp, 0, {}, op.state()}};
}

// `co_await op` for an AsyncOp<T> works too.
template <class T>
detail::WaitAwaiter operator co_await(const AsyncOp<T>& op) {
  return Await(op);
}

}  // namespace engine
