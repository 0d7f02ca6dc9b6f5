// The embedded test peer as a loadable module of mirvex (see EmbeddedPeer.h).

#include <cstdio>
#include <exception>
#include <memory>

#include "EmbeddedPeer.h"
#include "peer/Peer.h"

extern "C" {

__attribute__((visibility("default"))) void* mirvex_embedded_peer_start(const char* dbPath, const char* dataDir,
                                                                         char* error, size_t errorSize) {
  try {
    peer::PeerOptions options;
    options.dbPath = dbPath;
    options.dataDir = dataDir;
    options.sampleWorks = true;
    auto p = std::make_unique<peer::Peer>(std::move(options));
    p->Start();
    return p.release();
  } catch (const std::exception& e) {
    if (error && errorSize > 0) std::snprintf(error, errorSize, "%s", e.what());
    return nullptr;
  }
}

__attribute__((visibility("default"))) const char* mirvex_embedded_peer_root(const void* peer) {
  return static_cast<const peer::Peer*>(peer)->root().c_str();
}

__attribute__((visibility("default"))) void mirvex_embedded_peer_stop(void* peer) {
  std::unique_ptr<peer::Peer> taken(static_cast<peer::Peer*>(peer));  // stopped by its destructor
}

}  // extern "C"
