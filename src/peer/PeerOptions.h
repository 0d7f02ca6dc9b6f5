#pragma once
// How a test peer is started (mirvex-peer's command line, or a test's fixture).

#include <cstddef>
#include <string>
#include <vector>

namespace peer {

struct PeerOptions {
  // Loopback only unless an address is given explicitly.
  std::string host = "127.0.0.1";
  int port = 0;        // 0: a free port
  int socketPort = 0;  // 0: a free port
  std::string dbPath = ":memory:";
  // The peer's data folder (seed.json and classhomework.json, files/, cdn-src/); empty: none.
  std::string dataDir;
  // Also the sample works of the data folder (community.json and
  // ownworks.json): a lively community and the children's own works in every
  // state. The client's own peers load them; a test adds them where it needs them.
  bool sampleWorks = false;
  // Both set: HTTPS with this certificate chain and key (PEM files).
  std::string tlsCert;
  std::string tlsKey;
  // Fault specs "match=kind[:arg][xN]", added at start.
  std::vector<std::string> faults;
  // The client version number the version answer names when the database
  // holds no "Versionnum" setting (the client's own by default).
  int clientVersion = 100;
  // The script packages the content server publishes at start, one per
  // sub-folder (the folder's name is the method name; package version "1"),
  // for the client version below. Empty: the client's own method folder;
  // "-": none.
  std::string methodDir;
  std::string methodClientVersion = "1.0.0";
  // How many API requests and socket frames the journals keep for
  // assertions (the newest; the oldest are dropped first).
  size_t journalCapacity = 1000;
  // The HTTP server's worker threads (each serves one connection at a time).
  int httpThreads = 64;
};

}  // namespace peer
