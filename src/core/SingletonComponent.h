#pragma once
// The base of managers that live on a scene object (for their frame pass,
// routines or platform components): found or made on first use, kept across
// scene loads. Derive as `class AudioManager : public SingletonComponent<AudioManager>`.
//
// Singleton(): the first live component of T (the other components' objects
// are destroyed); else a copy of the template "Kelmarks/Singleton/<T>"; else a
// new object named after T with a T component. After the registered component
// was destroyed other than by ForceDestroy, null with the warning
// "[SingletonPattern] <full type name> instance is already destroyed.".

#include <string>

#include "core/SingletonComponentBase.h"
#include "core/messaging/MessageBusManager.h"

namespace Client {

template <class T>
class SingletonComponent : public detail::SingletonComponentCore<T, true> {
 public:
  // Put the object under the current window root at Init (keeping local values).
  bool useForUI = false;

  // 1. useForUI: under the window root; 2-4. registration.
  void Init() override {
    if (useForUI) ParentUnderWindowRoot(this->transform());
    this->InitRegistration();
  }

  // Posts message under messageKey on the message bus.
  template <class K>
  static void AddMessage(const std::string& messageKey, const K& message) {
    Messaging::Bus::MessageBusManager::AddMessage<K>(messageKey, message);
  }

 private:
  static void ParentUnderWindowRoot(engine::Transform& transform);
};

namespace detail {
void ParentUnderCurrentWindowRoot(engine::Transform& transform);
}

template <class T>
void SingletonComponent<T>::ParentUnderWindowRoot(engine::Transform& transform) {
  detail::ParentUnderCurrentWindowRoot(transform);
}

}  // namespace Client
