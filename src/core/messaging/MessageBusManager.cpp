#include "core/messaging/MessageBusManager.h"

namespace Client::Messaging::Bus {

namespace {
bool g_BusTableAlive = false;

}  // namespace

// The table lives in a function-local static; a flag that outlives it tells
// late callers (destructors run at process exit) that it is gone.
MessageBusManager::BusMap& MessageBusManager::Buses() {
  struct Holder {
    BusMap buses;
    Holder() { g_BusTableAlive = true; }
    ~Holder() {
      g_BusTableAlive = false;
      for (auto& [type, bus] : buses) {
        if (bus) bus->ClearSubscriptions();
      }
    }
  };
  static Holder holder;
  return holder.buses;
}

bool MessageBusManager::Alive() {
  static const bool constructed = (Buses(), true);
  (void)constructed;
  return g_BusTableAlive;
}

void MessageBusManager::UnsubscribeFromAllKeys(const Base::IMessageSubscription* subscription) {
  if (!subscription || !Alive()) return;
  auto& buses = Buses();
  auto it = buses.find(subscription->MessageType());
  if (it != buses.end() && it->second) it->second->RemoveSubscription(subscription);
}

void MessageBusManager::ClearSubscriptionService() {
  if (!Alive()) return;
  auto& buses = Buses();
  for (auto& [type, bus] : buses) {
    if (bus) bus->ClearSubscriptions();
  }
  buses.clear();
}

size_t MessageBusManager::BusCount() { return Alive() ? Buses().size() : 0; }

}  // namespace Client::Messaging::Bus
