#pragma once
// Message bodies to bytes and back. A failure is logged through the launch
// layer's error log and gives none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/socket/SocketMessages.h"

namespace PacketSocket {

class PacketSerializer {
 public:
  // The encoding of model; empty for no model; none after an error ("Serialize Failed: ").
  static std::optional<std::vector<uint8_t>> Serialize(const ProtoMessage* model);

  // One T decoded from all of msg; none after an error ("DeSerialize Failed: ").
  template <class T>
  static std::unique_ptr<T> DeSerialize(const std::vector<uint8_t>& msg) {
    return DeSerialize<T>(msg.data(), msg.size());
  }
  template <class T>
  static std::unique_ptr<T> DeSerialize(const uint8_t* bytes, size_t count) {
    auto message = std::make_unique<T>();
    if (!Parse(*message, bytes, count)) return nullptr;
    return message;
  }

 private:
  static bool Parse(ProtoMessage& message, const uint8_t* bytes, size_t count);
};

}  // namespace PacketSocket
