#pragma once
// The untyped side of a bus subscription.

#include <typeindex>

#include "core/messaging/IdentifiedObject.h"

namespace Client::Messaging::Bus::Base {

class IMessageSubscription : public Collections::IdentifiedObject {
 public:
  virtual bool Active() const = 0;
  virtual void set_Active(bool value) = 0;
  virtual void ClearMessages() = 0;
  virtual bool HasMessages() const = 0;
  virtual std::type_index MessageType() const = 0;
};

class IMessageBus {
 public:
  virtual ~IMessageBus() = default;
  virtual void ClearSubscriptions() = 0;
  virtual void RemoveSubscription(const IMessageSubscription* subscription) = 0;
};

// A subscription that is not active drops every message posted to it.
class SubscriptionBase : public IMessageSubscription {
 public:
  bool Active() const override { return _active; }
  void set_Active(bool value) override { _active = value; }

 protected:
  bool _active = true;
};

}  // namespace Client::Messaging::Bus::Base
