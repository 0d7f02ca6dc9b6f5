#include "core/messaging/GcNotification.h"

#include <mutex>

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

namespace Client::Messaging {

std::shared_ptr<GcNotification::Storage> GcNotification::SharedStorage() {
  static const std::shared_ptr<Storage> storage = std::make_shared<Storage>();
  return storage;
}

void GcNotification::AddGcDone(const Handler& handler) {
  ArmWithEngine();
  SharedStorage()->Add(handler);
}

void GcNotification::RemoveGcDone(const Handler& handler) { SharedStorage()->Remove(handler); }

size_t GcNotification::GcDoneHandlerCount() { return SharedStorage()->HandlerCount(); }

void GcNotification::RaiseGcDone(int generation) { SharedStorage()->Raise(generation); }

// The engine keeps the listener, and the listener keeps a token: once the
// engine is gone, so is the token, and the next arming hooks the new engine.
void GcNotification::ArmWithEngine() {
  static std::weak_ptr<int> armed;
  if (!engine::Engine::Exists() || !engine::IsMainThread() || !armed.expired()) return;
  auto token = std::make_shared<int>(0);
  armed = token;
  engine::Engine::Get().AddCollectionListener([token] { RaiseGcDone(2); });
}

}  // namespace Client::Messaging
