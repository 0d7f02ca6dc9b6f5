#pragma once
// The message bus: posters name a string key and hand over a payload; every
// live subscription of that key on the bus of the payload's exact type
// receives it (an enumeration has its own bus, apart from int). Subscriptions
// are held weakly: one whose owners released it stops receiving. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "core/messaging/Errors.h"
#include "core/messaging/MessageSubscription.h"
#include "core/messaging/TypedMessageBus.h"

namespace Client::Messaging::Bus {

class MessageBusManager {
 public:
  template <class T>
  using SubscriptionPtr = std::shared_ptr<MessageSubscription<T>>;

  // Posts; nothing is kept when the key has no list.
  template <class T>
  static void AddMessage(const std::string& messageKey, const T& message) {
    auto* bus = GetBus<T>(false);
    if (!bus || bus->MessageSubscriptions.empty()) return;
    auto it = bus->MessageSubscriptions.find(messageKey);
    if (it == bus->MessageSubscriptions.end()) return;
    if (!it->second) {
      bus->MessageSubscriptions.erase(it);
      return;
    }
    it->second->AddMessage(messageKey, message);
  }
  // A text literal is posted on the bus of std::string.
  static void AddMessage(const std::string& messageKey, const char* message) {
    AddMessage<std::string>(messageKey, std::string(message ? message : ""));
  }

  // Subscribes an existing subscription to a key; fails with ArgumentNullError
  // ("subscription") for a null subscription. Subscribing twice keeps one entry.
  template <class T>
  static void Subscribe(const SubscriptionPtr<T>& subscription, const std::string& messageKey) {
    if (!subscription) throw ArgumentNullError("subscription", "Parameter subscription cannot be null");
    auto* bus = GetBus<T>(true);
    EnsureSubscriptionList(*bus, messageKey);
    bus->MessageSubscriptions[messageKey]->AddSubscription(subscription);
  }

  // A new subscription subscribed to the key. The caller must hold it.
  template <class T>
  [[nodiscard]] static SubscriptionPtr<T> Subscribe(const std::string& messageKey) {
    auto subscription = CreateSubscription<T>();
    Subscribe<T>(subscription, messageKey);
    return subscription;
  }

  template <class T>
  [[nodiscard]] static SubscriptionPtr<T> CreateSubscription() {
    return std::make_shared<MessageSubscription<T>>();
  }

  template <class T>
  static void Unsubscribe(const SubscriptionPtr<T>& subscription, const std::string& messageKey) {
    Unsubscribe<T>(subscription.get(), messageKey);
  }
  template <class T>
  static void Unsubscribe(const MessageSubscription<T>* subscription, const std::string& messageKey) {
    if (!subscription) return;
    auto* bus = GetBus<T>(false);
    if (!bus) return;
    auto it = bus->MessageSubscriptions.find(messageKey);
    if (it == bus->MessageSubscriptions.end() || !it->second) return;
    it->second->RemoveSubscription(subscription);
  }

  template <class T>
  static void UnsubscribeFromAllKeys(const MessageSubscription<T>* subscription) {
    if (!subscription) return;
    auto* bus = GetBus<T>(false);
    if (bus) bus->RemoveSubscription(subscription);
  }
  template <class T>
  static void UnsubscribeFromAllKeys(const SubscriptionPtr<T>& subscription) {
    UnsubscribeFromAllKeys<T>(subscription.get());
  }
  // The same without knowing the payload type.
  static void UnsubscribeFromAllKeys(const Base::IMessageSubscription* subscription);

  // Subscriptions of the key whose owners still hold them (inactive included).
  template <class T>
  static int64_t SubscriberCount(const std::string& messageKey) {
    auto* bus = GetBus<T>(false);
    if (!bus || bus->MessageSubscriptions.empty()) return 0;
    auto it = bus->MessageSubscriptions.find(messageKey);
    if (it == bus->MessageSubscriptions.end() || !it->second) return 0;
    return it->second->SubscriptionCount();
  }

  // True when the bus of T has a list for the key, even an empty one.
  template <class T>
  static bool MessageKeyHasSubscribers(const std::string& messageKey) {
    auto* bus = GetBus<T>(false);
    return bus && bus->MessageSubscriptions.count(messageKey) != 0;
  }

  // Empties the key's list; the list stays.
  template <class T>
  static void RemoveSubscribers(const std::string& messageKey) {
    auto* bus = GetBus<T>(false);
    if (!bus) return;
    auto it = bus->MessageSubscriptions.find(messageKey);
    if (it != bus->MessageSubscriptions.end() && it->second) it->second->ClearSubscriptions();
  }

  // Empties every list of the bus of T and removes the bus.
  template <class T>
  static void RemoveSubscriptionType() {
    auto* bus = GetBus<T>(false);
    if (!bus) return;
    bus->ClearSubscriptions();
    Buses().erase(std::type_index(typeid(T)));
  }

  static void ClearSubscriptionService();

  // Number of payload types that have a bus.
  static size_t BusCount();

 private:
  using BusMap = std::unordered_map<std::type_index, std::unique_ptr<Base::IMessageBus>>;
  static BusMap& Buses();
  // False once the bus table has been torn down at process exit.
  static bool Alive();

  template <class T>
  static TypedMessageBus<T>* GetBus(bool createIfNotExists) {
    static_assert(std::is_same_v<T, std::decay_t<T>>, "payload types are plain value types");
    if (!Alive()) return nullptr;
    auto& buses = Buses();
    auto it = buses.find(std::type_index(typeid(T)));
    if (it != buses.end()) return static_cast<TypedMessageBus<T>*>(it->second.get());
    return createIfNotExists ? RegisterBus<T>() : nullptr;
  }

  template <class T>
  static void EnsureSubscriptionList(TypedMessageBus<T>& bus, const std::string& messageKey) {
    auto& slot = bus.MessageSubscriptions[messageKey];
    if (!slot) slot = std::make_unique<SubscriptionList<T>>();
  }

  template <class T>
  static TypedMessageBus<T>* RegisterBus() {
    auto& slot = Buses()[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<TypedMessageBus<T>>();
    return static_cast<TypedMessageBus<T>*>(slot.get());
  }
};

}  // namespace Client::Messaging::Bus
