// fuzz-max-len: 65536
// The host text the script package gives the socket client: any text parses
// or is refused without a lookup; an address it takes is the text itself in
// dotted form, and a name is the text after its scheme.

#include <arpa/inet.h>

#include <cstdint>
#include <string>

#include "net/socket/SocketHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto host = SocketHost::Parse(text);
  if (!host) return 0;
  if (host->isName()) {
    const bool https = text.rfind("https://", 0) == 0;
    if (host->name().empty() || host->name() != text.substr(https ? 8 : 7)) __builtin_trap();
    return 0;
  }
  const auto address = host->Resolve();  // an address: no lookup
  char back[INET_ADDRSTRLEN] = {};
  if (!address || !inet_ntop(AF_INET, &*address, back, sizeof back) || text != back) __builtin_trap();
  return 0;
}
