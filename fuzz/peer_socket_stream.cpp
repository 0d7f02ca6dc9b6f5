// fuzz-max-len: 2200000
// The test peer's socket server reading a client's stream as it reads a
// connection: the bytes cut into frames (a bad header ends the stream), each
// frame answered as the server answers it (auth against the session table,
// commands, heartbeats, unknown ids). Nothing may crash, and every answer is
// a common message.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "peer/Database.h"
#include "peer/Sessions.h"
#include "peer/SocketServer.h"
#include "peer/SocketWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static peer::Database db(":memory:");
  static peer::Sessions sessions = [] {
    peer::Sessions::Migrate(db);
    return peer::Sessions(db);
  }();
  size_t at = 0;
  auto readExact = [&](unsigned char* out, size_t n) {
    if (size - at < n) return false;
    std::memcpy(out, data + at, n);
    at += n;
    return true;
  };
  peer::wire::ReadFrames(readExact, [&](int32_t id, std::string body) {
    for (const auto& [answerId, answer] : peer::SocketServer::AnswersTo(sessions, id, body))
      if (answerId != peer::wire::kCommon || answer.empty()) __builtin_trap();
    return true;
  });
  return 0;
}
