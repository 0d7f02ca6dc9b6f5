#pragma once
// The socket messages (generated from SocketMessages.proto) and what the client
// adds to them: the message interface's name, the storage of fields a class
// does not know, and the text forms for logs.

#include <string>

#include <google/protobuf/message_lite.h>

#include "net/socket/SocketMessages.pb.h"

using ProtoMessage = google::protobuf::MessageLite;

// The fields a decoded message did not know, kept as they came: their encoding,
// written back after the known fields when the message is encoded. Without
// createIfMissing, null while there are none.
template <class Message>
std::string* GetExtensionObject(Message& message, bool createIfMissing) {
  if (!createIfMissing && message.unknown_fields().empty()) return nullptr;
  return message.mutable_unknown_fields();
}

// "code:" + code + "\n" + "msg:" + msg + "\n" + "data" + data; an empty msg or
// data adds nothing.
std::string ToString(const SCCommonMessage& message);
// "SCPushMessage:" + "\n" + "jsonStr:" + jsonStr.
std::string ToString(const SCPushMessage& message);
// The two forms above for their classes; the class name for any other.
std::string MessageText(const ProtoMessage& message);
