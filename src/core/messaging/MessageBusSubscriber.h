#pragma once
// The component through which code on a scene object (every window, panel and
// list cell) holds its bus subscriptions: one subscriber item per payload
// type. Items follow the object's activity (inactive while it is inactive, so
// messages posted meanwhile are missed), are drained in the component's frame,
// late and physics-step passes, and leave the bus when the object is destroyed.

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/messaging/MessageBusManager.h"
#include "core/messaging/SubscriberItem.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"

class MessageBusSubscriber : public engine::SceneBehaviour {
 public:
  template <class T>
  using Item = Client::Messaging::Extensions::SubscriberItem<T>;
  using ItemBase = Client::Messaging::Extensions::SubscriberItemBase;

  bool IsSuspended() const { return Suspended; }

  // Adds a new component to the object, without looking for an existing one.
  static MessageBusSubscriber* CreateSubscriber(engine::SceneObject& go);

  void EnableSubscriptions();
  void SuspendSubscriptions();

  // Subscribes the item of T (made when absent) to the key.
  template <class T>
  void Subcribe(const std::string& messageKey) {
    auto* item = GetSubscriberItem<T>(true);
    Client::Messaging::Bus::MessageBusManager::Subscribe<T>(item->Subscription(), messageKey);
  }

  // Takes the item of T off one key; the item and its handlers stay.
  template <class T>
  void Unsubscribe(const std::string& messageKey) {
    if (auto* item = GetSubscriberItem<T>(false))
      Client::Messaging::Bus::MessageBusManager::Unsubscribe<T>(item->Subscription(), messageKey);
  }

  // Takes the item of T off every key; with destroySubscription also drops its
  // queued messages and removes the item.
  template <class T>
  void UnsubscribeFromAllKeys(bool destroySubscription) {
    auto* item = GetSubscriberItem<T>(false);
    if (!item) return;
    Client::Messaging::Bus::MessageBusManager::UnsubscribeFromAllKeys<T>(item->Subscription());
    if (destroySubscription) {
      item->ClearMessages();
      RemoveItem(typeid(T));
    }
  }

  template <class T>
  void ClearMessages() {
    if (auto* item = GetSubscriberItem<T>(false)) item->ClearMessages();
  }

  template <class T>
  Item<T>* GetSubscriberItem(bool createIfNotExists = false) {
    for (auto& [type, item] : Subscriptions)
      if (type == std::type_index(typeid(T))) return static_cast<Item<T>*>(item.get());
    if (!createIfNotExists) return nullptr;
    auto item = std::make_shared<Item<T>>(this);
    Item<T>* raw = item.get();
    Subscriptions.emplace_back(std::type_index(typeid(T)), std::move(item));
    return raw;
  }

  size_t ItemCount() const { return Subscriptions.size(); }

  // Editor reset: items drop their queued messages.
  void Reset();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnPhysicsStep() override;

  ~MessageBusSubscriber() override;

 private:
  void RunPass(Client::Messaging::Extensions::Types::UpdateInterval interval);
  void RemoveItem(std::type_index type);
  void ReleaseItems();

  // One item per payload type, in the order they were made.
  std::vector<std::pair<std::type_index, std::shared_ptr<ItemBase>>> Subscriptions;
  bool Suspended = false;
};

// Operations on a scene object.
class MessageBusSceneObjectExtensions {
 public:
  // The object's component (added when missing), subscribed to the key.
  template <class T>
  static MessageBusSubscriber* SubcribeToMessage(engine::SceneObject& sceneObject, const std::string& messageKey) {
    MessageBusSubscriber* subscriber = CreateSubscriber(sceneObject);
    subscriber->Subcribe<T>(messageKey);
    return subscriber;
  }
  // The object's component, added when missing.
  static MessageBusSubscriber* CreateSubscriber(engine::SceneObject& sceneObject);
  // The object's component, or null.
  static MessageBusSubscriber* GetSubscriber(engine::SceneObject& sceneObject);
};
