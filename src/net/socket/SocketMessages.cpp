/*
 * Picks the log text of a socket message at run time: MessageText tries dynamic_cast to each class
 * that has a ToString of its own, and a message matching neither cast gives just its type name.
 */
#include "net/socket/SocketMessages.h"

std::string ToString(const SCCommonMessage& message) {
  std::string text = "code:" + std::to_string(message.code()) + "\n";
  if (!message.msg().empty()) text += "msg:" + message.msg();
  text += "\n";
  if (!message.data().empty()) text += "data" + message.data();
  return text;
}

std::string ToString(const SCPushMessage& message) { return "SCPushMessage:\njsonStr:" + message.jsonstr(); }

std::string MessageText(const ProtoMessage& message) {
  if (const auto* common = dynamic_cast<const SCCommonMessage*>(&message)) return ToString(*common);
  if (const auto* push = dynamic_cast<const SCPushMessage*>(&message)) return ToString(*push);
  return message.GetTypeName();
}
