/*
 * Wraps the Protocol Buffers array calls, whose lengths are ints, so both directions check the
 * size_t length before narrowing it; failures are logged here and passed back as nullopt or false.
 */
#include "net/socket/PacketSerializer.h"

#include <limits>

#include "base/LogUtils.h"

namespace PacketSocket {

std::optional<std::vector<uint8_t>> PacketSerializer::Serialize(const ProtoMessage* model) {
  // An empty vector is a valid result, distinct from nullopt: a heartbeat has no model and is
  // still framed, with body length 0.
  if (model == nullptr) return std::vector<uint8_t>();
  const size_t size = model->ByteSizeLong();
  if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
    LogUtils::LogError("Serialize Failed: " + model->GetTypeName() + " is " + std::to_string(size) + " bytes");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(size);
  if (!model->SerializeToArray(bytes.data(), static_cast<int>(size))) {
    LogUtils::LogError("Serialize Failed: " + model->GetTypeName() + " could not be encoded");
    return std::nullopt;
  }
  return bytes;
}

bool PacketSerializer::Parse(ProtoMessage& message, const uint8_t* bytes, size_t count) {
  // The length test comes first, so a count that an int cannot hold never reaches the cast.
  if (count > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      !message.ParseFromArray(bytes, static_cast<int>(count))) {
    LogUtils::LogError("DeSerialize Failed: " + std::to_string(count) + " bytes are no " + message.GetTypeName());
    return false;
  }
  return true;
}

}  // namespace PacketSocket
