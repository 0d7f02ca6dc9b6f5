#pragma once
// One receiver of payloads of type T, subscribed to any number of keys of the
// bus of T. While a handler is attached, posted messages are handed to the
// handlers inside the post; otherwise they wait in the queue for the owner.

#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <typeindex>
#include <utility>

#include "core/messaging/Errors.h"
#include "core/messaging/Event.h"
#include "core/messaging/MessageSubscriptionBase.h"

namespace Client::Messaging::Bus {

template <class T>
struct Message {
  std::string MessageKey;
  T MessageObject;
};

template <class T>
struct MessageReceivedEventArgs {
  std::string MessageKey;
  T Message;
};

template <class T>
class MessageSubscription : public Base::SubscriptionBase {
 public:
  using MessageReceivedEventHandler = Delegate<const std::string&, const T&>;

  // Receives one posted message (see the class comment).
  void AddMessage(const std::string& messageKey, const T& message) {
    if (!_active) return;
    auto handlers = OnMessageReceived.Snapshot();
    if (handlers && !handlers->empty()) {
      while (!Messages.empty()) {
        Message<T> queued = std::move(Messages.front());
        Messages.pop_front();
        OnMessageReceived.Raise(queued.MessageKey, queued.MessageObject);
      }
      OnMessageReceived.Raise(messageKey, message);
      return;
    }
    Messages.push_back(Message<T>{messageKey, message});
    while (static_cast<int64_t>(Messages.size()) > _maxMessages) Messages.pop_front();
  }

  // Removes and gives the oldest queued message; fails on an empty queue.
  Message<T> GetNextMessage() {
    if (Messages.empty()) throw InvalidOperationError("Queue empty.");
    Message<T> m = std::move(Messages.front());
    Messages.pop_front();
    return m;
  }

  bool HasMessages() const override { return !Messages.empty(); }
  int64_t MessageCount() const { return static_cast<int64_t>(Messages.size()); }
  void ClearMessages() override { Messages.clear(); }

  int64_t MaxMessages() const { return _maxMessages; }
  void set_MaxMessages(int64_t value) { ChangeCapacity(value); }

  // The limit becomes the larger of capacity and 1; the oldest messages are
  // dropped until at most that many remain.
  void ChangeCapacity(int64_t capacity) {
    _maxMessages = capacity < 1 ? 1 : capacity;
    while (static_cast<int64_t>(Messages.size()) > _maxMessages) Messages.pop_front();
    Messages.shrink_to_fit();
  }

  std::type_index MessageType() const override { return typeid(T); }

  Event<const std::string&, const T&> OnMessageReceived;

 private:
  int64_t _maxMessages = std::numeric_limits<int64_t>::max();
  std::deque<Message<T>> Messages;
};

}  // namespace Client::Messaging::Bus
