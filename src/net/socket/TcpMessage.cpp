/*
 * Builds a message's log text; the switch has no default, so an id cast from an unlisted number,
 * such as 9, reaches the line that prints it as "9".
 */
#include "net/socket/TcpMessage.h"

std::string TcpMessage::IdName(MessageId id) {
  switch (id) {
    case MessageId::AUTH: return "AUTH";
    case MessageId::COMMAND: return "COMMAND";
    case MessageId::HEART_BEAT: return "HEART_BEAT";
    case MessageId::PUSH: return "PUSH";
    case MessageId::SCCOMMONMESSAGE: return "SCCOMMONMESSAGE";
  }
  return std::to_string(static_cast<int32_t>(id));
}

std::string TcpMessage::ToString() const {
  return "messageId:" + IdName(messageId) + "\nmessage:\n" + (message ? MessageText(*message) : std::string());
}
