#pragma once
// Base of every engine-owned object (scene objects, components, assets) and the
// weak handle everyone else holds.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
// Shared between an object and every handle to it; cleared when the object dies.
struct Liveness {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique among live objects (a monotonic counter: never reused in a run).
  int32_t GetInstanceID() const { return instanceId_; }
  // False once the object has been destroyed (or is being torn down).
  bool alive() const { return life_->alive; }
  const std::shared_ptr<detail::Liveness>& liveness() const { return life_; }

 protected:
  // Called by the owner as the first step of destruction: handles read null from now on.
  void MarkDead() { life_->alive = false; }

 private:
  int32_t instanceId_;
  std::shared_ptr<detail::Liveness> life_;
};

// A weak handle to an engine object: reads null once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = static_cast<const Object*>(p)->liveness();
  }
  Ref(T& p) : Ref(&p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : life_(o.life_), ptr_(o.ptr_) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<detail::Liveness> life_;
  T* ptr_ = nullptr;
};

// Downcast of a handle; null when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace engine
