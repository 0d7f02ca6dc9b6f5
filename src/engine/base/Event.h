#pragma once
// A multicast event with two kinds of listeners:
//  - bound listeners, set by templates (a target object and a registered method
//    name, with an optional fixed argument); copied when an object is copied;
//  - code-added listeners (std::function); never copied, removed by RemoveAllListeners.
// Invoke calls the bound listeners first, then the code-added ones, each over a
// snapshot of the list taken at the start of the call.

#include <functional>
#include <tuple>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Object.h"

namespace engine {

struct BoundListener {
  Ref<Object> target;
  std::string method;
  Json arg;             // the fixed argument when hasArg
  bool hasArg = false;
};

class EventBase {
 public:
  virtual ~EventBase() = default;
  const std::vector<BoundListener>& boundListeners() const { return bound_; }
  std::vector<BoundListener>& mutableBoundListeners() { return bound_; }
  int GetPersistentEventCount() const { return static_cast<int>(bound_.size()); }

 protected:
  // Calls each live bound target's method through the type registry; a listener
  // without a fixed argument receives `dynamicArg` (null for events without one).
  void InvokeBound(const Json& dynamicArg) const;

 private:
  std::vector<BoundListener> bound_;
};

namespace detail {
template <class A>
Json EventArgToJson(const A& a) {
  if constexpr (std::is_same_v<std::decay_t<A>, bool> || std::is_arithmetic_v<std::decay_t<A>> ||
                std::is_convertible_v<const A&, std::string>)
    return Json(a);
  else
    return Json();
}
}  // namespace detail

template <class... Args>
class Event : public EventBase {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // Copies only the bound listeners (code-added listeners belong to the code that added them).
  Event(const Event& o) : EventBase(o) {}
  Event& operator=(const Event& o) {
    if (this != &o) mutableBoundListeners() = o.boundListeners();
    return *this;
  }

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    int id = nextId_++;
    runtime_.emplace_back(id, std::move(fn));
    return id;
  }
  void RemoveListener(int id) {
    for (auto it = runtime_.begin(); it != runtime_.end(); ++it)
      if (it->first == id) {
        runtime_.erase(it);
        return;
      }
  }
  // Removes the code-added listeners; bound ones stay.
  void RemoveAllListeners() { runtime_.clear(); }
  size_t listenerCount() const { return runtime_.size(); }

  void Invoke(Args... args) {
    if constexpr (sizeof...(Args) == 0) {
      InvokeBound(Json());
    } else {
      InvokeBound(detail::EventArgToJson(std::get<0>(std::tie(args...))));
    }
    auto snapshot = runtime_;
    for (auto& [id, fn] : snapshot)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> runtime_;
  int nextId_ = 1;
};

}  // namespace engine
