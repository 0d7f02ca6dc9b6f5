#pragma once
// The embedded test peer of mirvex, kept in a module of its own
// ("libmirvex_embedded_peer.so", next to the executable) and opened only when a
// run needs it: the peer's HTTP server, TLS, compression and database libraries
// are loaded by a run against the embedded peer, never by a level run or a run
// against another server.

#include <cstddef>
#include <string>

// The module's entry points (C names, looked up by dlsym).
extern "C" {
// Starts a peer on free loopback ports with its database and data folder; null,
// with the reason in `error` (cut to `errorSize`), when it cannot start.
void* mirvex_embedded_peer_start(const char* dbPath, const char* dataDir, char* error, size_t errorSize);
// "http://127.0.0.1:P".
const char* mirvex_embedded_peer_root(const void* peer);
// Stops and frees a started peer.
void mirvex_embedded_peer_stop(void* peer);
}

// A started peer; stopped when destroyed. The module is opened once and never closed.
class EmbeddedPeer {
 public:
  // Throws std::runtime_error when the module cannot be opened or the peer cannot start.
  EmbeddedPeer(const std::string& dbPath, const std::string& dataDir);
  ~EmbeddedPeer();
  EmbeddedPeer(const EmbeddedPeer&) = delete;
  EmbeddedPeer& operator=(const EmbeddedPeer&) = delete;

  const std::string& root() const { return m_Root; }

 private:
  void* m_Peer = nullptr;
  decltype(&mirvex_embedded_peer_stop) m_Stop = nullptr;
  std::string m_Root;
};
