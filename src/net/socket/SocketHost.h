#pragma once
// The host text given to the socket client: a dotted IPv4 address is used as
// it is; "http://" or "https://" followed by a name is a name to look up (the
// first IPv4 address of the answer). Anything else cannot be used.

#include <netinet/in.h>

#include <optional>
#include <string>

class SocketHost {
 public:
  // None for a text that is neither an address nor "http(s)://" + a name.
  static std::optional<SocketHost> Parse(const std::string& text);

  // The address; for a name, looked up now (blocking). None when the lookup
  // fails (logged) or gives no IPv4 address.
  std::optional<in_addr> Resolve() const;

  bool isName() const { return !name_.empty(); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  in_addr address_{};
};
