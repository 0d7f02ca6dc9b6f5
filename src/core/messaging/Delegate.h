#pragma once
// A callable with an identity: two delegates are equal when they call the same
// operation on the same object (or are copies of one callable). Used by the
// handler lists of the message bus and by signals, whose listeners are removed
// by equality.

#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Client {

namespace detail {

struct DelegateKey {
  const void* object = nullptr;
  const std::type_info* kind = nullptr;
  std::array<unsigned char, 32> bytes{};

  bool operator==(const DelegateKey& o) const {
    if (object != o.object || bytes != o.bytes) return false;
    if (kind == o.kind) return true;
    return kind && o.kind && *kind == *o.kind;
  }
};

struct UniqueCallableTag {};

inline uint64_t NextCallableId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

template <class P>
DelegateKey KeyOf(const void* object, const P& pointer) {
  static_assert(sizeof(P) <= sizeof(DelegateKey::bytes), "pointer too large for a delegate key");
  DelegateKey key;
  key.object = object;
  key.kind = &typeid(P);
  std::memcpy(key.bytes.data(), &pointer, sizeof(P));
  return key;
}

}  // namespace detail

template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  // A member operation on an object: equal to every delegate of the same
  // operation on the same object.
  template <class O>
  Delegate(O* object, void (O::*method)(Args...))
      : m_Fn([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }),
        m_Key(detail::KeyOf(object, method)) {}

  template <class O>
  Delegate(const O* object, void (O::*method)(Args...) const)
      : m_Fn([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }),
        m_Key(detail::KeyOf(object, method)) {}

  // A plain function: equal to every delegate of the same function.
  Delegate(void (*function)(Args...)) : m_Fn(function), m_Key(detail::KeyOf(nullptr, function)) {
    if (!function) m_Key = {};
  }

  // Any other callable (a lambda): equal only to its own copies.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_v<F&, Args...>)
  Delegate(F&& f) : m_Fn(std::forward<F>(f)) {
    m_Key.kind = &typeid(detail::UniqueCallableTag);
    const uint64_t id = detail::NextCallableId();
    std::memcpy(m_Key.bytes.data(), &id, sizeof(id));
  }

  void operator()(Args... args) const {
    if (m_Fn) m_Fn(std::forward<Args>(args)...);
  }

  explicit operator bool() const { return static_cast<bool>(m_Fn); }

  friend bool operator==(const Delegate& a, const Delegate& b) { return a.m_Key == b.m_Key; }

 private:
  std::function<void(Args...)> m_Fn;
  detail::DelegateKey m_Key;
};

}  // namespace Client
