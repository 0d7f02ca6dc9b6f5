// fuzz-max-len: 2200000
// The socket connection's received stream: bytes from the server cut into frames
// and bodies decoded into messages. The first input byte chooses the size of the
// pieces the stream arrives in; every piece size must give the same frames. A
// broken stream ends in Lost; nothing may crash, and a decoded message encodes again.

#include "support/FuzzHost.h"
#include "net/socket/PacketSerializer.h"
#include "net/socket/SocketFrame.h"

namespace {

// The results of reading stream in pieces of the given size.
std::vector<std::string> Read(const uint8_t* stream, size_t size, size_t piece) {
  FrameReader reader;
  std::vector<std::string> results;
  for (size_t at = 0; at < size; at += piece) {
    reader.Append(stream + at, std::min(piece, size - at));
    std::unique_ptr<TcpMessage> message;
    FrameReader::Result result;
    while ((result = reader.Next(message)) != FrameReader::Result::NeedMore) {
      results.push_back(message ? message->ToString() : std::to_string(static_cast<int>(result)));
      if (message && message->message) PacketSocket::PacketSerializer::Serialize(message->message.get());
      if (result == FrameReader::Result::Lost) return results;
    }
  }
  return results;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  if (size == 0) return 0;
  const size_t piece = size_t{data[0]} % 32 + 1;
  const uint8_t* stream = data + 1;
  const size_t length = size - 1;
  if (Read(stream, length, piece) != Read(stream, length, length + 1)) __builtin_trap();

  // The stream taken as one body of each kind the client reads.
  PacketSocket::PacketSerializer::DeSerialize<SCCommonMessage>(stream, length);
  PacketSocket::PacketSerializer::DeSerialize<SCPushMessage>(stream, length);
  return 0;
}
