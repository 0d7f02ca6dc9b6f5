#pragma once
// The socket connection's frame: a 12-byte header of three big-endian 32-bit
// integers (magic, message id, body length N) and N body bytes; frames follow
// each other on the stream with nothing between them.
//
// FrameReader takes the stream in pieces of any size and gives its frames in
// order:
//   - ids 4 and 5 are decoded into their messages (a body that does not decode
//     gives a message without body object);
//   - any other id is logged and its body skipped;
//   - a wrong magic, or a body length below 0 or above 1 MiB, is logged and
//     ends the stream: nothing after it can be trusted.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "net/socket/TcpMessage.h"

namespace SocketFrame {

inline constexpr int32_t kMagic = 612517207;  // bytes 24 82 45 57
inline constexpr int kHeaderLength = 12;
inline constexpr int32_t kMaxBodyLength = 1 << 20;

// The frame of message; none when its body does not encode.
std::optional<std::vector<uint8_t>> Build(const TcpMessage& message);

}  // namespace SocketFrame

class FrameReader {
 public:
  enum class Result {
    NeedMore,  // no whole frame waits
    Message,   // a received message
    Skipped,   // a frame of an id the client does not read, dropped
    Lost,      // the stream is broken; every later call gives Lost again
  };

  void Append(const uint8_t* bytes, size_t count);
  // The next frame's result; out is set for Message only.
  Result Next(std::unique_ptr<TcpMessage>& out);

  // Bytes received but not yet taken as frames.
  size_t pending() const { return buffer_.size() - start_; }

 private:
  std::vector<uint8_t> buffer_;
  size_t start_ = 0;
  bool lost_ = false;
};
