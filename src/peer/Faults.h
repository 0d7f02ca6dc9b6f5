#pragma once
// Fault injection: a rule matches a path prefix (HTTP) or a message id
// (socket) and fires a given number of times (0: every time). Fired faults are
// recorded for assertions. Thread-safe.
//
//   peer.faults().Add({"/api/base/getVersion", "status", "500", 1});
//   --fault '/api/base=delay:1500x2'
//
// HTTP kinds: delay:ms, status:code (the route's body kept), body:text (in
// place of the answer), huge:bytes, drop (the connection closes without an
// answer), partial:bytes (that many bytes of a file, then close),
// redirect:url (302 to the address).
// Socket kinds (see SocketServer.h): badmagic, length:n, unknown-id, partial:n,
// close-after:n, split:n, slow:ms.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace peer {

struct Fault {
  std::string match;
  std::string kind;
  std::string arg;
  int times = 0;  // 0: unlimited
};

class Faults {
 public:
  void Add(Fault fault);
  // Parses "match=kind[:arg][xN]"; false for a malformed spec.
  bool AddSpec(const std::string& spec);
  void Clear();

  // The first live rule whose match is a prefix of `target` (and, when given,
  // of one of the kinds), counted as fired.
  std::optional<Fault> Take(const std::string& target, const std::vector<std::string>& kinds = {});
  std::vector<Fault> fired() const;
  int FiredCount(const std::string& kind) const;

  static std::optional<Fault> Parse(const std::string& spec);

 private:
  mutable std::mutex mutex_;
  std::vector<Fault> rules_;
  std::vector<Fault> fired_;
};

}  // namespace peer
