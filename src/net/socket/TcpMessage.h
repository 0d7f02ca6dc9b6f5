#pragma once
// One message of the socket connection: its id and its body (none for the heartbeat).

#include <cstdint>
#include <memory>
#include <string>

#include "net/socket/SocketMessages.h"

class TcpMessage {
 public:
  enum class MessageId : int32_t { AUTH = 1, COMMAND = 2, HEART_BEAT = 3, PUSH = 4, SCCOMMONMESSAGE = 5 };

  TcpMessage(MessageId messageId, std::shared_ptr<ProtoMessage> message)
      : messageId(messageId), message(std::move(message)) {}

  // "messageId:" + the id's name + "\n" + "message:\n" + the body's text (nothing without a body).
  std::string ToString() const;
  // The id's name; an id outside the list gives its number.
  static std::string IdName(MessageId id);

  MessageId messageId;
  std::shared_ptr<ProtoMessage> message;
};
