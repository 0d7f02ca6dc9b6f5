#pragma once
// The local test peer: the client's servers, built from the client's own
// contracts, for tests and offline runs. It answers loopback only unless
// given another address, and never touches the client's engine.
//
//   peer::Peer p(options);
//   p.Start();                       // binds free ports, migrates, seeds
//   p.root();                        // "http://127.0.0.1:P"
//   p.db().SetSetting("Versionnum", "232");
//   p.faults().Add({"/api/base/getVersion", "status", "500", 1});
//   p.Stop();                        // also in the destructor
//
// HTTP: the API prefixes "/api", "/api3" and "/pay" take POST with a
// URL-encoded form or a JSON body (else 405 for another method, 415 for
// another content type, 413 for a body over 1 MiB, 404 for an unknown path);
// modules add further routes (collectors, files). The socket server (the
// frames of the socket protocol, SocketServer) listens beside it.

#include <memory>
#include <string>
#include <thread>

#include "peer/Api.h"
#include "peer/Cdn.h"
#include "peer/Database.h"
#include "peer/Faults.h"
#include "peer/Module.h"
#include "peer/PeerOptions.h"
#include "peer/Sessions.h"
#include "peer/SocketServer.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace peer {

class Peer {
 public:
  static constexpr size_t kMaxBodyBytes = 1u << 20;
  static constexpr int kListenBacklog = 1024;

  explicit Peer(PeerOptions options = {});
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // Throws std::runtime_error when a port cannot be bound or the data cannot be read.
  void Start();
  void Stop();
  bool running() const { return thread_.joinable(); }

  const std::string& root() const { return context_->root; }
  int httpPort() const { return httpPort_; }
  int socketPort() const { return socketPort_; }
  // An SCPushMessage to every socket connection; gives how many got it.
  int Push(const std::string& json) { return socket_ ? socket_->Push(json) : 0; }
  // Null before Start.
  SocketServer* socket() { return socket_.get(); }
  Database& db() { return *db_; }
  Sessions& sessions() { return *sessions_; }
  Faults& faults() { return faults_; }
  RequestJournal& journal() { return journal_; }
  // The content server's files ("/cdn").
  CdnStore& cdn() { return cdn_; }
  ApiRouter& router() { return router_; }
  const PeerOptions& options() const { return options_; }

 private:
  void Seed();
  void InstallRoutes();
  void PublishMethods();
  void ServeApi(const httplib::Request& req, httplib::Response& res, std::string body);

  PeerOptions options_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<Sessions> sessions_;
  std::unique_ptr<PeerContext> context_;
  std::vector<std::unique_ptr<PeerModule>> modules_;
  ApiRouter router_;
  Faults faults_;
  CdnStore cdn_;
  RequestJournal journal_;
  std::unique_ptr<httplib::Server> server_;
  std::unique_ptr<SocketServer> socket_;
  std::thread thread_;
  int httpPort_ = 0;
  int socketPort_ = 0;
};

}  // namespace peer
