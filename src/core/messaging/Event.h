#pragma once
// A multicast event whose handler list is immutable and replaced whole: adding
// or removing a handler builds a new list from the current one and installs it
// with a compare-and-swap, retried until no other change came in between.
// Raising calls the handlers of the list as it was when the raise began, in
// the order in which they were attached.

#include <atomic>
#include <memory>
#include <vector>

#include "core/messaging/Delegate.h"

namespace Client {

template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;
  using HandlerList = std::vector<Handler>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Add(const Handler& handler) {
    if (!handler) return;
    Update([&](HandlerList& list) {
      list.push_back(handler);
      return true;
    });
  }

  // Removes the last attached handler equal to `handler`.
  void Remove(const Handler& handler) {
    Update([&](HandlerList& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == handler) {
          list.erase(std::next(it).base());
          return true;
        }
      }
      return false;
    });
  }

  void Clear() { m_Handlers.store(nullptr); }

  Event& operator+=(const Handler& handler) {
    Add(handler);
    return *this;
  }
  Event& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }

  std::shared_ptr<const HandlerList> Snapshot() const { return m_Handlers.load(); }

  size_t HandlerCount() const {
    auto list = m_Handlers.load();
    return list ? list->size() : 0;
  }
  bool HasHandlers() const { return HandlerCount() > 0; }

  template <class... A>
  void Raise(A&&... args) const {
    auto list = m_Handlers.load();
    if (!list) return;
    for (const Handler& h : *list) h(args...);
  }

 private:
  template <class Change>
  void Update(Change change) {
    auto current = m_Handlers.load();
    while (true) {
      auto next = current ? std::make_shared<HandlerList>(*current) : std::make_shared<HandlerList>();
      if (!change(*next)) return;
      std::shared_ptr<const HandlerList> installed = next->empty() ? nullptr : std::move(next);
      if (m_Handlers.compare_exchange_weak(current, installed)) return;
    }
  }

  std::atomic<std::shared_ptr<const HandlerList>> m_Handlers;
};

}  // namespace Client
