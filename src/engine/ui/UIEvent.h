#pragma once
// The event of a control (a click, a changed value). Listeners bound in a
// template (persistent) and listeners added by code are kept apart:
// RemoveAllListeners removes the code ones only. Invoke calls the persistent
// listeners first, then the code ones, each in the order they were added; a
// listener that throws is logged and the others still run.

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Fn = std::function<void(Args...)>;

  // A code listener; `owner` (optional) lets RemoveListeners(owner) find it again.
  int AddListener(Fn fn, const void* owner = nullptr) { return Add(code_, std::move(fn), owner); }
  void RemoveListener(int id) { Remove(code_, id); }
  void RemoveListeners(const void* owner) {
    std::erase_if(code_, [&](const Entry& e) { return owner && e.owner == owner; });
  }
  void RemoveAllListeners() { code_.clear(); }
  // A template-bound listener (kept by RemoveAllListeners and copied with the template).
  int AddPersistentListener(Fn fn, std::string description = {}) {
    int id = Add(persistent_, std::move(fn), nullptr);
    persistent_.back().description = std::move(description);
    return id;
  }
  void RemovePersistentListener(int id) { Remove(persistent_, id); }
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  int GetListenerCount() const { return static_cast<int>(code_.size()); }
  bool empty() const { return code_.empty() && persistent_.empty(); }

  void Invoke(Args... args) const {
    // Copies, so that listeners may add or remove listeners while being called.
    const std::vector<Entry> all = [&] {
      std::vector<Entry> v = persistent_;
      v.insert(v.end(), code_.begin(), code_.end());
      return v;
    }();
    for (const Entry& e : all) {
      if (!e.fn) continue;
      try {
        e.fn(args...);
      } catch (const std::exception& ex) {
        Log::Exception(ex, "UIEvent listener");
      }
    }
  }

 private:
  struct Entry {
    int id = 0;
    Fn fn;
    const void* owner = nullptr;
    std::string description;
  };
  int Add(std::vector<Entry>& list, Fn fn, const void* owner) {
    list.push_back(Entry{++nextId_, std::move(fn), owner, {}});
    return nextId_;
  }
  void Remove(std::vector<Entry>& list, int id) {
    std::erase_if(list, [&](const Entry& e) { return e.id == id; });
  }
  std::vector<Entry> persistent_;
  std::vector<Entry> code_;
  int nextId_ = 0;
};

}  // namespace engine
