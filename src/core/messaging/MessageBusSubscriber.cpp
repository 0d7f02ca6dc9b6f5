/*
 * Ties a scene object's bus subscriptions to its lifecycle and delivers their queued messages. The
 * enable, disable and suspend calls switch the items' active flags and, depending on each item's
 * options, clear their queues. The three frame callbacks each run a pass that drains the items set
 * to that interval. The Suspended flag outlasts deactivation, so OnEnabled can respect an earlier
 * suspension.
 */
#include "core/messaging/MessageBusSubscriber.h"

using Client::Messaging::Bus::MessageBusManager;
using Client::Messaging::Extensions::Types::UpdateInterval;

MessageBusSubscriber* MessageBusSubscriber::CreateSubscriber(engine::SceneObject& go) {
  return &go.AddComponent<MessageBusSubscriber>();
}

void MessageBusSubscriber::EnableSubscriptions() {
  Suspended = false;
  for (auto& [type, item] : Subscriptions) item->set_Active(true);
}

void MessageBusSubscriber::SuspendSubscriptions() {
  Suspended = true;
  for (auto& [type, item] : Subscriptions) {
    item->set_Active(false);
    // With the option off, messages queued earlier stay, and the next matching pass still delivers
    // them because RunPass ignores the active flag.
    if (item->Options().ClearMessagesOnSuspend) item->ClearMessages();
  }
}

void MessageBusSubscriber::Reset() {
  for (auto& [type, item] : Subscriptions)
    if (item->HasMessages()) item->ClearMessages();
}

void MessageBusSubscriber::OnEnabled() {
  for (auto& [type, item] : Subscriptions)
    if (item->Options().EnableOnActivate) item->set_Active(!Suspended);
}

void MessageBusSubscriber::OnDisabled() {
  for (auto& [type, item] : Subscriptions) {
    if (item->Options().DisableOnDeactivate) item->set_Active(false);
    if (item->Options().ClearMessagesOnDeactivate) item->ClearMessages();
  }
}

// Runs from both OnDestroyed and the destructor; a second run finds the list empty and does
// nothing.
void MessageBusSubscriber::ReleaseItems() {
  for (auto& [type, item] : Subscriptions) {
    // Must precede the clear below, since the item owns the subscription behind this raw pointer.
    MessageBusManager::UnsubscribeFromAllKeys(item->GetSubscriptionAsInterface());
    item->ClearMessages();
  }
  Subscriptions.clear();
}

void MessageBusSubscriber::OnDestroyed() { ReleaseItems(); }

MessageBusSubscriber::~MessageBusSubscriber() { ReleaseItems(); }

void MessageBusSubscriber::OnFrame() { RunPass(UpdateInterval::FramePass); }
void MessageBusSubscriber::OnLateFrame() { RunPass(UpdateInterval::LatePass); }
void MessageBusSubscriber::OnPhysicsStep() { RunPass(UpdateInterval::PhysicsStepPass); }

void MessageBusSubscriber::RunPass(UpdateInterval interval) {
  // The items as the pass begins; one added meanwhile waits for the next pass,
  // one removed meanwhile stays alive until it has been visited.
  std::vector<std::shared_ptr<ItemBase>> items;
  items.reserve(Subscriptions.size());
  // Handlers may add or remove items, which would invalidate iterators into Subscriptions.
  for (auto& [type, item] : Subscriptions) items.push_back(item);
  for (auto& item : items)
    if (item->UpdateInterval() == interval) item->ProcessMessages(this);
}

void MessageBusSubscriber::RemoveItem(std::type_index type) {
  for (auto it = Subscriptions.begin(); it != Subscriptions.end(); ++it) {
    if (it->first == type) {
      Subscriptions.erase(it);
      return;
    }
  }
}

MessageBusSubscriber* MessageBusSceneObjectExtensions::CreateSubscriber(engine::SceneObject& sceneObject) {
  // Reuse matters: a second component would have its own items and receive the same posts again.
  if (auto* existing = sceneObject.GetComponent<MessageBusSubscriber>()) return existing;
  return MessageBusSubscriber::CreateSubscriber(sceneObject);
}

MessageBusSubscriber* MessageBusSceneObjectExtensions::GetSubscriber(engine::SceneObject& sceneObject) {
  return sceneObject.GetComponent<MessageBusSubscriber>();
}
