#pragma once
// One module of the peer: its tables (migrated in its own file), its seed
// data and its routes. Modules are listed in Modules.cpp; a new group of
// routes is a new module file plus one line there.

#include <memory>
#include <string>
#include <vector>

#include "peer/Api.h"
#include "peer/Database.h"
#include "peer/Faults.h"
#include "peer/Sessions.h"

namespace httplib {
class Server;
}

namespace peer {

// What a module's routes may use of the running peer.
struct PeerContext {
  Database& db;
  Sessions& sessions;
  // "http://127.0.0.1:P" (https with TLS); set once the port is bound.
  std::string root;
  int clientVersion = 0;
  std::string dataDir;
  // The peer's fault rules, for routes that fire faults of their own (files).
  Faults* faults = nullptr;
};

class PeerModule {
 public:
  virtual ~PeerModule() = default;
  virtual std::string name() const = 0;
  // Creates or upgrades the module's tables (Database::Migrate).
  virtual void Migrate(Database& db) = 0;
  // Reads the module's part of seed.json into an empty database.
  virtual void Seed(Database&, const Json& /*seed*/) {}
  // The same for a module that also reads the shipped data (the data folder's
  // parent holds the client's data); Seed by default.
  virtual void SeedFromData(Database& db, const Json& seed, const std::string& /*dataDir*/) { Seed(db, seed); }
  virtual void AddRoutes(ApiRouter& router, PeerContext& context) = 0;
  // Routes outside the API prefixes (collectors, files); the peer's faults
  // apply to them as well.
  virtual void AddHttpRoutes(httplib::Server&, PeerContext&) {}
};

std::vector<std::unique_ptr<PeerModule>> MakeModules();

}  // namespace peer
