#pragma once
// The socket protocol as the peer writes and reads it, from the protocol's own
// description rather than the client's code: frames of a 12-byte big-endian
// header (magic 612517207, message id, body length) and a Protocol Buffers
// (proto2) body, encoded and decoded here by hand.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace peer::wire {

inline constexpr int32_t kMagic = 612517207;
inline constexpr int kHeaderLength = 12;
inline constexpr int32_t kMaxBodyLength = 1 << 20;

enum MessageId : int32_t { kAuth = 1, kCommand = 2, kHeartBeat = 3, kPush = 4, kCommon = 5 };

// A frame with the given header values (the length need not match the body).
std::string Frame(int32_t magic, int32_t id, int32_t length, const std::string& body);
inline std::string Frame(int32_t id, const std::string& body) {
  return Frame(kMagic, id, static_cast<int32_t>(body.size()), body);
}
int32_t ReadInt(const unsigned char* p);

// Reads a stream of frames as the peer's socket server does: readExact fills
// n bytes (false once the stream ends); each whole frame goes to onFrame (its
// id and body), which says whether to read on. A bad magic, or a body length
// below 0 or above kMaxBodyLength, ends the stream unread.
enum class StreamEnd { kEnded, kRefused, kStopped };
StreamEnd ReadFrames(const std::function<bool(unsigned char* out, size_t n)>& readExact,
                     const std::function<bool(int32_t id, std::string body)>& onFrame);

// SCCommonMessage: code (1, uint32), msg (2), data (3); empty texts are left out.
std::string EncodeCommon(uint32_t code, const std::string& msg, const std::string& data);
// SCPushMessage: jsonStr (1).
std::string EncodePush(const std::string& jsonStr);

// CSAuthMessage.
struct Auth {
  int32_t origin = 0;
  std::string token;
  int32_t app = 0;
  int32_t platform = 0;
  uint32_t version = 0;
  std::string deviceId;
};
// CSCommandMessage: cmd and its params (key, val) in order.
struct Command {
  std::string cmd;
  std::vector<std::pair<std::string, std::string>> params;
};
// None for a body that is not a well-formed message; unknown fields are skipped.
std::optional<Auth> DecodeAuth(const std::string& body);
std::optional<Command> DecodeCommand(const std::string& body);

}  // namespace peer::wire
