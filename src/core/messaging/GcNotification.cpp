#include "core/messaging/GcNotification.h"

namespace Client::Messaging {

std::shared_ptr<GcNotification::Storage> GcNotification::SharedStorage() {
  static const std::shared_ptr<Storage> storage = std::make_shared<Storage>();
  return storage;
}

void GcNotification::AddGcDone(const Handler& handler) { SharedStorage()->Add(handler); }

void GcNotification::RemoveGcDone(const Handler& handler) { SharedStorage()->Remove(handler); }

size_t GcNotification::GcDoneHandlerCount() { return SharedStorage()->HandlerCount(); }

void GcNotification::RaiseGcDone(int generation) { SharedStorage()->Raise(generation); }

}  // namespace Client::Messaging
