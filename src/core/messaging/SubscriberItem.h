#pragma once
// A subscriber item: the one bus subscription of a scene object for one
// payload type. It owns the subscription (the bus holds it weakly, so it
// lives exactly as long as the item) and delivers its messages either inside
// the post (OnDemand) or in one of its component's per-frame passes (Bulk).

#include <memory>
#include <string>

#include "core/messaging/Event.h"
#include "core/messaging/MessageSubscription.h"

class MessageBusSubscriber;

namespace Client::Messaging::Extensions {

namespace Types {

enum class ProcessingType { Bulk = 10, OnDemand = 20 };

enum class UpdateInterval { PhysicsStepPass = 10, LatePass = 20, FramePass = 30 };

struct SubscriberItemOptions {
  bool ClearMessagesOnDeactivate = true;
  bool ClearMessagesOnSuspend = true;
  bool DisableOnDeactivate = true;
  bool EnableOnActivate = true;
};

}  // namespace Types

class SubscriberItemBase {
 public:
  SubscriberItemBase() = default;
  explicit SubscriberItemBase(MessageBusSubscriber* subscriber) : m_Subscriber(subscriber) {}
  virtual ~SubscriberItemBase() = default;
  SubscriberItemBase(const SubscriberItemBase&) = delete;
  SubscriberItemBase& operator=(const SubscriberItemBase&) = delete;

  MessageBusSubscriber* Subscriber() const { return m_Subscriber; }
  Types::UpdateInterval UpdateInterval() const { return _updateInterval; }
  void set_UpdateInterval(Types::UpdateInterval value) { _updateInterval = value; }
  Types::SubscriberItemOptions& Options() { return _options; }
  const Types::SubscriberItemOptions& Options() const { return _options; }

  virtual Types::ProcessingType ProcessingType() const = 0;
  virtual void set_ProcessingType(Types::ProcessingType value) = 0;
  virtual bool Active() const = 0;
  virtual void set_Active(bool value) = 0;
  virtual void ClearMessages() = 0;
  virtual void ProcessMessages(MessageBusSubscriber* subscriber) = 0;
  virtual Bus::Base::IMessageSubscription* GetSubscriptionAsInterface() = 0;
  virtual bool HasMessages() const = 0;

 private:
  Types::SubscriberItemOptions _options;
  Types::UpdateInterval _updateInterval = Types::UpdateInterval::FramePass;
  MessageBusSubscriber* m_Subscriber = nullptr;
};

template <class T>
class SubscriberItem : public SubscriberItemBase {
 public:
  using MessageReceivedEventHandler = Delegate<const std::string&, const T&>;

  SubscriberItem() : SubscriberItem(nullptr) {}
  explicit SubscriberItem(MessageBusSubscriber* subscriber)
      : SubscriberItemBase(subscriber), _subscription(std::make_shared<Bus::MessageSubscription<T>>()) {}

  ~SubscriberItem() override {
    // A post that already holds the subscription must not reach this item.
    _subscription->OnMessageReceived.Remove(OnDemandHandler());
    _subscription->set_Active(false);
  }

  const std::shared_ptr<Bus::MessageSubscription<T>>& Subscription() const { return _subscription; }

  Types::ProcessingType ProcessingType() const override { return _processingType; }
  void set_ProcessingType(Types::ProcessingType value) override {
    _subscription->OnMessageReceived.Remove(OnDemandHandler());
    if (value != Types::ProcessingType::Bulk) _subscription->OnMessageReceived.Add(OnDemandHandler());
    _processingType = value;
  }

  bool Active() const override { return _subscription->Active(); }
  void set_Active(bool value) override { _subscription->set_Active(value); }
  void ClearMessages() override { _subscription->ClearMessages(); }
  bool HasMessages() const override { return _subscription->HasMessages(); }

  // Drains the queue, oldest first; a message taken while no handler is
  // attached is dropped. The argument is not looked at.
  void ProcessMessages(MessageBusSubscriber* /*subscriber*/) override {
    while (_subscription->HasMessages()) {
      auto message = _subscription->GetNextMessage();
      OnMessagesReceived.Raise(message.MessageKey, message.MessageObject);
    }
  }
  void ProcessMessages() { ProcessMessages(nullptr); }

  Bus::Base::IMessageSubscription* GetSubscriptionAsInterface() override { return _subscription.get(); }

  Event<const std::string&, const T&> OnMessagesReceived;

 private:
  void ProcessMessageOnDemand(const std::string& messageKey, const T& message) {
    OnMessagesReceived.Raise(messageKey, message);
  }
  MessageReceivedEventHandler OnDemandHandler() {
    return MessageReceivedEventHandler(this, &SubscriberItem::ProcessMessageOnDemand);
  }

  std::shared_ptr<Bus::MessageSubscription<T>> _subscription;
  Types::ProcessingType _processingType = Types::ProcessingType::Bulk;
};

}  // namespace Client::Messaging::Extensions
