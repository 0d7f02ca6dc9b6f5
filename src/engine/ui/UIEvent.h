#pragma once
// The event of a control (a click, a changed value). Three kinds of listeners:
//  - bound listeners, set by templates (a target and a registered method name),
//    copied with the template (see engine::EventBase);
//  - persistent code listeners, which RemoveAllListeners keeps;
//  - code listeners, which RemoveAllListeners removes.
// Invoke calls them in that order, each in the order they were added; a listener
// that throws is logged and the others still run.

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/TypeRegistry.h"
#include "engine/scene/Log.h"

namespace engine {

template <class... Args>
class UIEvent : public EventBase {
 public:
  using Fn = std::function<void(Args...)>;

  // A code listener; `owner` (optional) lets RemoveListeners(owner) find it again.
  int AddListener(Fn fn, const void* owner = nullptr) { return Add(code_, std::move(fn), owner); }
  void RemoveListener(int id) { Remove(code_, id); }
  void RemoveListeners(const void* owner) {
    std::erase_if(code_, [&](const Entry& e) { return owner && e.owner == owner; });
  }
  void RemoveAllListeners() { code_.clear(); }
  // A listener kept by RemoveAllListeners (as template-bound ones are).
  int AddPersistentListener(Fn fn, std::string description = {}) {
    int id = Add(persistent_, std::move(fn), nullptr);
    persistent_.back().description = std::move(description);
    return id;
  }
  void RemovePersistentListener(int id) { Remove(persistent_, id); }
  int GetPersistentEventCount() const {
    return static_cast<int>(persistent_.size()) + EventBase::GetPersistentEventCount();
  }
  int GetListenerCount() const { return static_cast<int>(code_.size()); }
  bool empty() const { return code_.empty() && persistent_.empty() && boundListeners().empty(); }

  void Invoke(Args... args) const {
    try {
      if constexpr (sizeof...(Args) == 0) {
        InvokeBound(Json());
      } else {
        InvokeBound(detail::EventArgToJson(std::get<0>(std::tie(args...))));
      }
    } catch (const std::exception& ex) {
      Log::Exception(ex, "UIEvent bound listener");
    }
    // Copies, so that listeners may add or remove listeners while being called.
    std::vector<Entry> all = persistent_;
    all.insert(all.end(), code_.begin(), code_.end());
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

// Templates bind listeners to control events as to any engine event.
template <class... A>
struct FieldCodec<UIEvent<A...>> {
  static bool Read(const Json& j, UIEvent<A...>& ev, FieldContext& ctx) { return detail::ReadListeners(j, ev, ctx); }
  static void Copy(const UIEvent<A...>& s, UIEvent<A...>& d, FieldContext& ctx) { detail::CopyListeners(s, d, ctx); }
};

}  // namespace engine
