/*
 * Loads the peer's shared library at run time and drives it through three C functions found by
 * name. Constructing an EmbeddedPeer opens the library if needed, looks up the functions, starts a
 * peer and copies its root address; failures on the way become exceptions.
 */
#include "EmbeddedPeer.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

constexpr const char* kModuleName = "libmirvex_embedded_peer.so";

// The module beside the running executable, opened on the first call.
void* Module() {
  // Initialised once, even with several threads calling; if the lambda throws, the next call tries
  // again.
  static void* const module = [] {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string path = ec ? std::string(kModuleName) : (exe.parent_path() / kModuleName).string();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      throw std::runtime_error("cannot open " + path + ": " + (why ? why : "not found"));
    }
    return handle;
  }();
  return module;
}

template <class F>
F Entry(const char* name) {
  auto f = reinterpret_cast<F>(dlsym(Module(), name));
  if (!f) throw std::runtime_error(std::string(kModuleName) + " has no " + name);
  return f;
}

}  // namespace

EmbeddedPeer::EmbeddedPeer(const std::string& dbPath, const std::string& dataDir) {
  const auto start = Entry<decltype(&mirvex_embedded_peer_start)>("mirvex_embedded_peer_start");
  const auto root = Entry<decltype(&mirvex_embedded_peer_root)>("mirvex_embedded_peer_root");
  // Looked up before the start, so a module lacking it throws while there is no running peer to
  // stop.
  m_Stop = Entry<decltype(&mirvex_embedded_peer_stop)>("mirvex_embedded_peer_stop");
  char error[512] = "";
  m_Peer = start(dbPath.c_str(), dataDir.c_str(), error, sizeof error);
  if (!m_Peer) throw std::runtime_error(error[0] ? error : "the peer did not start");
  m_Root = root(m_Peer);
}

EmbeddedPeer::~EmbeddedPeer() {
  if (m_Peer) m_Stop(m_Peer);
}
