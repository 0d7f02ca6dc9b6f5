// fuzz-max-len: 1048576
// The test peer's reading of socket message bodies (what a client sends it):
// any bytes decode as an auth and as a command message without crashing; a
// command the client's own Protocol Buffers classes encode reads back to the
// same command and params; and the answer the peer encodes reads back in the
// client's classes to the same code, msg and data.

#include <cstdint>
#include <string>
#include <vector>

#include "net/socket/SocketMessages.h"
#include "peer/SocketWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  peer::wire::DecodeAuth(bytes);
  peer::wire::DecodeCommand(bytes);

  // The bytes cut at each zero byte: the command, then keys and values.
  std::vector<std::string> parts(1);
  for (char c : bytes) {
    if (c == '\0') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  CSCommandMessage command;
  command.set_cmd(parts[0]);
  for (size_t i = 1; i + 1 < parts.size(); i += 2) {
    Param* p = command.add_param();
    p->set_key(parts[i]);
    p->set_val(parts[i + 1]);
  }
  std::string encoded;
  if (!command.SerializeToString(&encoded)) __builtin_trap();
  const auto decoded = peer::wire::DecodeCommand(encoded);
  if (!decoded || decoded->cmd != command.cmd() || decoded->params.size() != static_cast<size_t>(command.param_size()))
    __builtin_trap();
  for (size_t i = 0; i < decoded->params.size(); ++i) {
    const Param& p = command.param(static_cast<int>(i));
    if (decoded->params[i].first != p.key() || decoded->params[i].second != p.val()) __builtin_trap();
  }

  SCCommonMessage common;
  const auto code = static_cast<uint32_t>(size * 2654435761u);
  if (!common.ParseFromString(peer::wire::EncodeCommon(code, parts[0], bytes)) || common.code() != code ||
      common.msg() != parts[0] || common.data() != bytes)
    __builtin_trap();
  return 0;
}
