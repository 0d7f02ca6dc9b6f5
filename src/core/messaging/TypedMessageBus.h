#pragma once
// The bus of one payload type: a map from key to the key's subscriptions,
// which it holds only weakly.

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "core/messaging/MessageSubscription.h"
#include "core/messaging/WeakCollection.h"

namespace Client::Messaging::Bus {

template <class T>
class SubscriptionList {
 public:
  std::type_index MessageType() const { return typeid(T); }

  int64_t SubscriptionCount() const { return _subscriptions.ActiveCount(); }
  bool AlreadySubscribed(const MessageSubscription<T>* subscription) const {
    return _subscriptions.Contains(subscription);
  }
  void AddSubscription(const std::shared_ptr<MessageSubscription<T>>& subscription) {
    if (!AlreadySubscribed(subscription.get())) _subscriptions.Add(subscription);
  }
  void RemoveSubscription(const Base::IMessageSubscription* subscription) {
    if (subscription) _subscriptions.Remove(subscription->GetObjectId());
  }
  void ClearSubscriptions() { _subscriptions.Clear(); }

  // Hands the message to every subscription held at this moment, in the
  // order of subscription; changes made during delivery count from the next post.
  void AddMessage(const std::string& messageKey, const T& message) {
    for (const auto& subscription : _subscriptions.Values()) subscription->AddMessage(messageKey, message);
  }

  Collections::WeakCollection<MessageSubscription<T>>& Subscriptions() { return _subscriptions; }

 private:
  Collections::WeakCollection<MessageSubscription<T>> _subscriptions;
};

template <class T>
class TypedMessageBus : public Base::IMessageBus {
 public:
  // Keys compare exactly (case-sensitive).
  std::map<std::string, std::unique_ptr<SubscriptionList<T>>> MessageSubscriptions;

  void ClearSubscriptions() override {
    for (auto& [key, list] : MessageSubscriptions) {
      if (list) list->ClearSubscriptions();
    }
    MessageSubscriptions.clear();
  }

  void RemoveSubscription(const Base::IMessageSubscription* subscription) override {
    if (!subscription) return;
    for (auto& [key, list] : MessageSubscriptions) {
      if (list && list->MessageType() == subscription->MessageType()) list->RemoveSubscription(subscription);
    }
  }
};

}  // namespace Client::Messaging::Bus
