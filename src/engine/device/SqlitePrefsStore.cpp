/*
 * Keeps preferences in a memory table backed by one SQLite file. The constructor opens and checks
 * the file and loads its rows; Put and the deletes then change only the table and note what
 * changed in dirty_ and clearAll_. Save writes those changes in one transaction and forgets them
 * only after the commit. Result codes that mean damage set damaged_, which makes the constructor
 * move the file aside and open a new one. When that fails too, db_ is null and Save gives false.
 */
#include "engine/device/SqlitePrefsStore.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/device/Folders.h"
#include "engine/scene/Log.h"

namespace engine {

namespace {

// These numbers are stored in the file, so changing one would misread existing rows.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// A failed prepare leaves s null, which sqlite3_finalize accepts. Statements must go before
// sqlite3_close, which refuses while one is open.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};

// Creates the file owner-only before SQLite sees it, and tightens an existing one.
// SQLite gives its journal the same permissions as the database file.
bool PrepareFile(const std::string& path) {
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The mode given to open applies only to a new file, so an existing one is set here.
  bool ok = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  return ok;
}

// A damaged store is said on standard error too: without --log the console
// shows no log line, and the user should know their settings started afresh.
void Tell(const std::string& message) {
  Log::Error(message);
  if (!Log::consoleEnabled()) std::fprintf(stderr, "mirvex: %s\n", message.c_str());
}

// "<path>.corrupt-<UTC time>", numbered when that name is taken.
std::string AsideName(const std::string& path) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string name = path + ".corrupt-" + stamp;
  std::error_code ec;
  // The first clash gets "-2", the next "-3".
  for (int n = 2; std::filesystem::exists(name, ec); ++n) name = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  return name;
}

}  // namespace

std::string SqlitePrefsStore::DefaultPath() { return Folders::persistentDataPath() + "/prefs.db"; }

SqlitePrefsStore::SqlitePrefsStore(std::string path) : path_(std::move(path)) {
  bool opened = Open();
  // A store that fails for another reason, such as a lock or a missing permission, is not moved:
  // its content may be whole.
  if (!opened && damaged_) {
    // Keep the damaged file for inspection and start a fresh store: otherwise
    // every later start would lose the settings again.
    Close();
    const std::string aside = AsideName(path_);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    // A journal left behind could be applied to the new database of the same name. These files are
    // often absent, so errors are ignored.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
      std::filesystem::rename(path_ + suffix, aside + suffix, ec);
    // ec now holds the result of the last side file, so the path itself shows whether the main
    // rename worked.
    if (!std::filesystem::exists(path_)) {
      Tell("Preferences: the store " + path_ + " was damaged; it is kept as " + aside + " and a new one is started");
      damaged_ = false;
      // Load may have read some rows before it met the damage.
      table_.clear();
      opened = Open();
    }
  }
  if (!opened) {
    Log::Error("Preferences: cannot open the store " + path_ + "; changes are kept in memory only");
    Close();
  }
}

void SqlitePrefsStore::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

SqlitePrefsStore::~SqlitePrefsStore() {
  if (db_) {
    if (!dirty_.empty() || clearAll_) Save();
    sqlite3_close(db_);
  }
}

bool SqlitePrefsStore::Exec(const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    NoteDamage(rc);
    Log::Error(std::string("Preferences: ") + (err ? err : sqlite3_errstr(rc)) + " in " + path_);
    sqlite3_free(err);
    return false;
  }
  return true;
}

// Each step runs only if the one before succeeded. PrepareFile has made the file, so SQLite gets
// no create flag, and an empty file counts as a new database. The check comes before the table is
// created, so a damaged file is not written to by that statement.
bool SqlitePrefsStore::Open() {
  if (!PrepareFile(path_)) return false;
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK)
    return false;
  // Waits up to two seconds for another connection's lock before giving up.
  sqlite3_busy_timeout(db_, 2000);
  return Exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;") && Check() &&
         Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") &&
         Load();
}

void SqlitePrefsStore::NoteDamage(int rc) {
  // Extended codes carry the primary one in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) damaged_ = true;
}

// A file whose pages do not hold together is damaged even where its first
// statements still run.
bool SqlitePrefsStore::Check() {
  Statement st(db_, "PRAGMA quick_check");
  if (!st) {
    NoteDamage(sqlite3_errcode(db_));
    return false;
  }
  const int rc = sqlite3_step(st.s);
  const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(st.s, 0) : nullptr;
  // A sound file gives the single row "ok"; otherwise the first row describes a problem and goes
  // to the log.
  if (text && std::string(reinterpret_cast<const char*>(text)) == "ok") return true;
  if (rc == SQLITE_ROW) damaged_ = true;
  NoteDamage(rc == SQLITE_ROW ? SQLITE_CORRUPT : sqlite3_errcode(db_));
  Log::Error("Preferences: the check of " + path_ + " failed: " +
             (text ? std::string(reinterpret_cast<const char*>(text)) : std::string(sqlite3_errmsg(db_))));
  return false;
}

bool SqlitePrefsStore::Load() {
  Statement st(db_, "SELECT key, kind, value FROM prefs");
  if (!st) return false;
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st.s, 0);
    if (!k) continue;
    // The byte count keeps text with embedded zero bytes whole.
    std::string key(reinterpret_cast<const char*>(k), sqlite3_column_bytes(st.s, 0));
    switch (sqlite3_column_int(st.s, 1)) {
      case kInt: table_[key] = static_cast<int32_t>(sqlite3_column_int64(st.s, 2)); break;
      case kFloat: table_[key] = static_cast<float>(sqlite3_column_double(st.s, 2)); break;
      case kString: {
        const unsigned char* t = sqlite3_column_text(st.s, 2);
        table_[key] = t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st.s, 2)) : std::string();
        break;
      }
      default: break;  // a kind this version does not know: left in the file untouched
    }
  }
  if (rc != SQLITE_DONE) NoteDamage(rc);
  return rc == SQLITE_DONE;
}

void SqlitePrefsStore::Put(const std::string& key, prefs::Value v) {
  table_[key] = std::move(v);
  // Only the key is noted, so Save writes the latest value however often it was set.
  dirty_.insert(key);
}

void SqlitePrefsStore::DeleteKey(const std::string& key) {
  // A key not in the table leaves nothing to write.
  if (table_.erase(key)) dirty_.insert(key);
}

void SqlitePrefsStore::DeleteAll() {
  table_.clear();
  // Clearing the file covers the earlier changes. Keys set from now on are noted again and written
  // after the clearing.
  dirty_.clear();
  clearAll_ = true;
}

bool SqlitePrefsStore::Save() {
  if (!db_) return false;
  if (dirty_.empty() && !clearAll_) return true;
  // Takes the write lock at once, so a competing writer is met here and not halfway through.
  if (!Exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  if (clearAll_) ok = Exec("DELETE FROM prefs");
  {
    // The enclosing block finalizes both statements before COMMIT or ROLLBACK.
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    ok = ok && upsert && remove;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
      const std::string& key = *it;
      auto found = table_.find(key);
      // A noted key missing from the table was deleted: after setting "a" and "b" and deleting
      // "a", "a" is removed and "b" written.
      sqlite3_stmt* s = found == table_.end() ? remove.s : upsert.s;
      // A statement that has run must be reset before it takes new bindings.
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (found != table_.end()) {
        const prefs::Value& v = found->second;
        if (auto* i = std::get_if<int32_t>(&v)) {
          sqlite3_bind_int(s, 2, kInt);
          sqlite3_bind_int64(s, 3, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
          sqlite3_bind_int(s, 2, kFloat);
          sqlite3_bind_double(s, 3, *f);
        } else {
          const auto& t = std::get<std::string>(v);
          sqlite3_bind_int(s, 2, kString);
          sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
      }
      ok = sqlite3_step(s) == SQLITE_DONE;
    }
  }
  if (ok && Exec("COMMIT")) {
    dirty_.clear();
    clearAll_ = false;
    return true;
  }
  // The message is read before ROLLBACK, which would replace it. dirty_ and clearAll_ stay set, so
  // the next Save tries the same changes again.
  Log::Error("Preferences: saving " + path_ + " failed: " + sqlite3_errmsg(db_) + "; the previous state is kept");
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

}  // namespace engine
