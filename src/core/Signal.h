#pragma once
// A synchronous list of listeners that its owner calls in order, with up to
// four arguments. Listeners compare by equality (the same operation on the
// same object). Removing a listener during a call is safe: its slot is
// emptied at once and the list is compacted after the call. Main thread.

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "core/messaging/Delegate.h"

namespace Client {

namespace detail {
// Logs a listener's exception caught by InvokeSafe.
void LogSignalException(const std::exception& e);
// Logs a thrown value that is not a std::exception.
void LogSignalUnknownException();
}  // namespace detail

template <class Listener>
class SignalBase {
 public:
  static constexpr int kDefaultCapacity = 10;

  SignalBase() : SignalBase(kDefaultCapacity) {}
  explicit SignalBase(int capacity)
      : _methods(std::make_shared<Slots>(static_cast<size_t>(capacity < 1 ? 1 : capacity))) {}

  void AddListener(const Listener& del, bool bInsertAtFirst = false) {
    if (!del) return;
    if (!bInsertAtFirst) {
      for (int i = 0; i < _methodCount; ++i) {
        if ((*_methods)[i] && *(*_methods)[i] == del) return;
      }
      if (static_cast<size_t>(_methodCount) + 1 > _methods->size()) {
        auto grown = std::make_shared<Slots>(_methods->size() * 2);
        std::copy(_methods->begin(), _methods->end(), grown->begin());
        _methods = std::move(grown);
      }
      (*_methods)[_methodCount++] = std::make_shared<const Listener>(del);
      return;
    }
    if (_methodCount > 0 && (*_methods)[0] && *(*_methods)[0] == del) return;
    const bool full = static_cast<size_t>(_methodCount) + 1 > _methods->size();
    auto next = std::make_shared<Slots>(full ? _methods->size() * 2 : _methods->size());
    (*next)[0] = std::make_shared<const Listener>(del);
    int write = 1;
    bool leftOut = false;
    for (int i = 0; i < _methodCount; ++i) {
      const auto& slot = (*_methods)[i];
      if (!leftOut && slot && *slot == del) {
        leftOut = true;
        continue;
      }
      (*next)[write++] = slot;
    }
    if (!leftOut) ++_methodCount;
    _methods = std::move(next);
  }

  void RemoveListener(const Listener& del) {
    for (int i = 0; i < _methodCount; ++i) {
      auto& slot = (*_methods)[i];
      if (slot && *slot == del) {
        slot.reset();
        _needClean = true;
        return;
      }
    }
  }

  void RemoveAllListeners() {
    for (int i = 0; i < _methodCount; ++i) (*_methods)[i].reset();
    _methodCount = 0;
  }

  // Slots in use, emptied ones included until the next compaction.
  int GetListenerCount() const { return _methodCount; }
  // Length of the slot array.
  int GetCapacity() const { return static_cast<int>(_methods->size()); }

 protected:
  using Slots = std::vector<std::shared_ptr<const Listener>>;

  template <class... A>
  void InvokeListeners(A&... args) {
    auto methods = _methods;  // the array as the call begins
    const int count = _methodCount;
    for (int i = 0; i < count; ++i) {
      std::shared_ptr<const Listener> listener = (*methods)[i];
      if (listener) (*listener)(args...);
    }
  }

  void TryClean() {
    if (!_needClean) return;
    _needClean = false;
    auto& slots = *_methods;
    for (int i = _methodCount - 1; i >= 0; --i) {
      if (slots[i]) continue;
      for (int j = i; j + 1 < _methodCount; ++j) slots[j] = std::move(slots[j + 1]);
      slots[_methodCount - 1].reset();
      --_methodCount;
    }
  }

 private:
  int _methodCount = 0;
  std::shared_ptr<Slots> _methods;
  bool _needClean = false;
};

template <class... Args>
class Signal : public SignalBase<Delegate<Args...>> {
  static_assert(sizeof...(Args) <= 4, "a signal takes up to four arguments");
  using Base = SignalBase<Delegate<Args...>>;

 public:
  using Listener = Delegate<Args...>;
  using Base::Base;

  void Invoke(Args... args) {
    this->InvokeListeners(args...);
    this->TryClean();
  }

  // As Invoke; a listener's exception is logged and ends this pass.
  void InvokeSafe(Args... args) {
    try {
      this->InvokeListeners(args...);
      this->TryClean();
    } catch (const std::exception& e) {
      detail::LogSignalException(e);
    } catch (...) {
      detail::LogSignalUnknownException();
    }
  }

  Signal& operator+=(const Listener& a) {
    this->AddListener(a, false);
    return *this;
  }
  Signal& operator-=(const Listener& a) {
    this->RemoveListener(a);
    return *this;
  }
  friend Signal& operator+(Signal& s, const Listener& a) { return s += a; }
  friend Signal& operator-(Signal& s, const Listener& a) { return s -= a; }
};

}  // namespace Client
