#pragma once
// The base of plain managers: one process-wide instance, made on first use
// through T's private parameterless constructor (T declares
// `friend class Client::TSingleton<T>;`). Safe from any thread: the first
// creation runs under a lock with a second test inside it, so exactly one
// instance is made and every caller gets it fully constructed. The instance
// lives to the end of the process.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "core/messaging/MessageBusManager.h"

namespace Client {

template <class T>
class TSingleton {
 public:
  static T& Singleton() {
    static_assert(!std::is_default_constructible_v<T>, "class must contain a private constructor");
    T* instance = s_Instance.load(std::memory_order_acquire);
    if (instance) return *instance;
    std::lock_guard lock(SyncRoot);
    instance = s_Instance.load(std::memory_order_relaxed);
    if (!instance) {
      s_Storage.reset(new T());
      instance = s_Storage.get();
      s_Instance.store(instance, std::memory_order_release);
    }
    return *instance;
  }

  // Posts message under messageKey on the message bus.
  template <class K>
  static void AddMessage(const std::string& messageKey, const K& message) {
    Messaging::Bus::MessageBusManager::AddMessage<K>(messageKey, message);
  }

 protected:
  TSingleton() = default;
  ~TSingleton() = default;
  TSingleton(const TSingleton&) = delete;
  TSingleton& operator=(const TSingleton&) = delete;

 private:
  inline static std::mutex SyncRoot;
  inline static std::atomic<T*> s_Instance{nullptr};
  inline static std::unique_ptr<T> s_Storage;
};

}  // namespace Client
