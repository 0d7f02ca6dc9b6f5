#pragma once
// The socket messages (generated from SocketMessages.proto) and what the client
// adds to them: the message interface's name, the storage of fields a class
// does not know, and the text forms for logs.

#include <string>

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "net/socket/SocketMessages.pb.h"

using ProtoMessage = google::protobuf::Message;

// The fields a decoded message did not know, kept as they came. Without
// createIfMissing, null while there are none.
google::protobuf::UnknownFieldSet* GetExtensionObject(ProtoMessage& message, bool createIfMissing);

// "code:" + code + "\n" + "msg:" + msg + "\n" + "data" + data; an empty msg or
// data adds nothing.
std::string ToString(const SCCommonMessage& message);
// "SCPushMessage:" + "\n" + "jsonStr:" + jsonStr.
std::string ToString(const SCPushMessage& message);
// The two forms above for their classes; the class name for any other.
std::string MessageText(const ProtoMessage& message);
