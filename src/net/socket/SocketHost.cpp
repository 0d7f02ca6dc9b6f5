/*
 * Splits the host text into a literal address or a name, and resolves it in a second step, so that
 * the blocking lookup can run on a thread the caller chooses.
 */
#include "net/socket/SocketHost.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>

#include "base/LogUtils.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::optional<SocketHost> SocketHost::Parse(const std::string& text) {
  SocketHost host;
  // The system calls read up to a zero byte: a text holding one is not what it shows.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  for (const char* scheme : {"http://", "https://"}) {
    if (!StartsWith(text, scheme)) continue;
    host.name_ = text.substr(std::char_traits<char>::length(scheme));
    // An empty name must be refused, because isName tells the two kinds apart by it.
    if (host.name_.empty()) return std::nullopt;
    return host;
  }
  if (inet_pton(AF_INET, text.c_str(), &host.address_) != 1) return std::nullopt;
  return host;
}

std::optional<in_addr> SocketHost::Resolve() const {
  if (!isName()) return address_;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int rc = getaddrinfo(name_.c_str(), nullptr, &hints, &found);
  if (rc != 0) {
    LogUtils::LogException("SocketClient: cannot look up " + name_ + ": " + gai_strerror(rc));
    return std::nullopt;
  }
  std::optional<in_addr> address;
  // Stops at the first usable IPv4 entry; an answer without one leaves address empty.
  for (addrinfo* a = found; a && !address; a = a->ai_next) {
    if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in)) continue;
    sockaddr_in in{};
    std::memcpy(&in, a->ai_addr, sizeof in);
    address = in.sin_addr;
  }
  // The address was copied out above, so the list can be released before the return.
  freeaddrinfo(found);
  return address;
}
