#pragma once
// The base of plain managers: one process-wide instance, made on first use
// through T's private parameterless constructor (T declares
// `friend class Client::TSingleton<T>;`). Safe from any thread: the first
// creation runs under a lock with a second test inside it, so exactly one
// instance is made and every caller gets it fully constructed. The instance
// lives to the end of the process: the instances made are destroyed when it
// ends, the last made first. One never made costs nothing, at the start or at
// the end (no static object of its own to construct or destroy). An instance
// asked for after its destruction, by another one's destructor, is made again.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "core/messaging/MessageBusManager.h"

namespace Client {

namespace detail {
// One instance to destroy when the process ends: a link of the list of made instances.
struct SingletonEnd {
  void (*destroy)() = nullptr;
  SingletonEnd* next = nullptr;
};
// Puts end first on the list that the end of the process runs (TSingleton.cpp).
void DestroyAtExit(SingletonEnd& end);
}  // namespace detail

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
      std::unique_ptr<T> made(new T());
      instance = made.release();
      s_Instance.store(instance, std::memory_order_release);
      detail::DestroyAtExit(s_End);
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
  // Run when the process ends: the instance goes, and a later call makes a new one.
  static void Destroy() { std::unique_ptr<T> gone(s_Instance.exchange(nullptr, std::memory_order_acq_rel)); }

  // All constant-initialised and trivially destroyed: nothing runs for them at
  // the start or at the end of the process.
  inline static std::mutex SyncRoot;
  inline static std::atomic<T*> s_Instance{nullptr};
  inline static detail::SingletonEnd s_End{&TSingleton::Destroy, nullptr};
};

}  // namespace Client
