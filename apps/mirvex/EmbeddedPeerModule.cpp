// The embedded test peer as a loadable module of mirvex (see EmbeddedPeer.h).

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include <sqlite3.h>

#include "EmbeddedPeer.h"
#include "peer/Peer.h"

namespace {

// Why the database at path cannot be used ("" when it can, or when there is none yet).
std::string DamageOf(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return {};  // not a question of damage (permissions, ...): the peer reports it itself
  }
  std::string damage;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr) != SQLITE_OK) {
    const int rc = sqlite3_errcode(db) & 0xff;
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) damage = sqlite3_errmsg(db);
  } else {
    const int rc = sqlite3_step(st);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    if (text && std::string(reinterpret_cast<const char*>(text)) != "ok") damage = reinterpret_cast<const char*>(text);
    else if (!text && ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT)) damage = sqlite3_errmsg(db);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return damage;
}

// Moves the database and its journals to "<path>.corrupt-<UTC time>"; the name moved to.
std::string MoveAside(const std::string& path) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::error_code ec;
  std::string aside = path + ".corrupt-" + stamp;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  std::filesystem::rename(path, aside, ec);
  if (ec) return {};
  for (const char* suffix : {"-journal", "-wal", "-shm"}) std::filesystem::rename(path + suffix, aside + suffix, ec);
  return aside;
}

std::unique_ptr<peer::Peer> StartPeer(const char* dbPath, const char* dataDir) {
  peer::PeerOptions options;
  options.dbPath = dbPath;
  options.dataDir = dataDir;
  options.sampleWorks = true;
  auto p = std::make_unique<peer::Peer>(std::move(options));
  p->Start();
  return p;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* mirvex_embedded_peer_start(const char* dbPath, const char* dataDir,
                                                                         char* error, size_t errorSize) {
  try {
    // A damaged database (a file that is not one, pages that do not hold
    // together) is kept aside for inspection and the peer seeds a new one: the
    // player's local progress is lost either way, but the client starts.
    if (const std::string damage = DamageOf(dbPath); !damage.empty()) {
      const std::string aside = MoveAside(dbPath);
      if (aside.empty()) throw std::runtime_error(std::string("peer database: ") + dbPath + " is damaged (" + damage +
                                                  ") and cannot be moved aside");
      std::fprintf(stderr,
                   "mirvex: the local server's database %s was damaged (%s); it is kept as %s and a new one is "
                   "started\n",
                   dbPath, damage.c_str(), aside.c_str());
    }
    return StartPeer(dbPath, dataDir).release();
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
