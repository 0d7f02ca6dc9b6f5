#include "peer/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>

namespace peer {

namespace {

// Finalizes the statement on each way out of Query, exceptions included; finalizing null does
// nothing.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// Call it with the mutex held: the message belongs to the connection and the next call on it may
// replace it.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw std::runtime_error("peer database: " + what + ": " + sqlite3_errmsg(db));
}

}  // namespace

namespace {

bool InMemory(const std::string& path) { return path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0; }

// A new database file is the owner's alone: it holds the sessions and the
// children's data. SQLite gives its journal files the same mode.
void CreatePrivate(const std::string& path) {
  // O_EXCL leaves an existing file and its mode alone. Other failures are ignored here because
  // sqlite3_open reports them, and SQLite takes the zero-length file as an empty database.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

}  // namespace

Database::Database(const std::string& path) {
  const bool inMemory = InMemory(path);
  if (!inMemory) CreatePrivate(path);
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // A failed open can still leave a handle, so the message is copied before the close. The
    // destructor does not run when a constructor throws.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("peer database: cannot open " + path + ": " + msg);
  }
  // Waits up to five seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  Exec("PRAGMA foreign_keys = ON");
  // Write-ahead logging: readers do not wait for a writer, and a commit is
  // one append (synced at checkpoints: a killed process loses no commit).
  if (!inMemory) Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
  Exec("CREATE TABLE IF NOT EXISTS schema(module TEXT PRIMARY KEY, version INTEGER NOT NULL)");
  Exec("CREATE TABLE IF NOT EXISTS setting(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

Database::~Database() { sqlite3_close(db_); }

void Database::Exec(const std::string& sql) {
  std::lock_guard lock(mutex_);
  char* err = nullptr;
  // Statements run in order up to the first failure; outside a transaction the earlier ones stay
  // applied.
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw std::runtime_error("peer database: " + msg);
  }
}

std::vector<DbRow> Database::Query(const std::string& sql, const std::vector<DbValue>& params) {
  std::lock_guard lock(mutex_);
  Statement s;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) Fail(db_, "prepare");
  for (size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers parameters from 1, so params[0] binds to the first '?'.
    int at = static_cast<int>(i + 1);
    const DbValue& v = params[i];
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(v)) rc = sqlite3_bind_null(s.stmt, at);
    else if (auto* n = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(s.stmt, at, *n);
    else if (auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(s.stmt, at, *d);
    else {
      const std::string& t = std::get<std::string>(v);
      // SQLITE_TRANSIENT makes SQLite copy the text, and the explicit length keeps embedded NUL
      // bytes.
      rc = sqlite3_bind_text(s.stmt, at, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail(db_, "bind");
  }
  std::vector<DbRow> rows;
  for (;;) {
    int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) Fail(db_, "step");
    DbRow row;
    for (int c = 0; c < sqlite3_column_count(s.stmt); ++c) {
      // Columns sharing a name overwrite each other in the row, so expressions and joins need
      // distinct aliases.
      std::string name = sqlite3_column_name(s.stmt, c);
      switch (sqlite3_column_type(s.stmt, c)) {
        case SQLITE_INTEGER: row[name] = static_cast<int64_t>(sqlite3_column_int64(s.stmt, c)); break;
        case SQLITE_FLOAT: row[name] = sqlite3_column_double(s.stmt, c); break;
        case SQLITE_NULL: row[name] = nullptr; break;
        default: {
          // Text and blobs both come here. The pointer is fetched before the size, because
          // sqlite3_column_text may convert the value and change its byte count.
          auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, c));
          row[name] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, c)));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

int64_t Database::LastInsertId() {
  // The id is per connection: hold a Transaction across the insert and this call, or another
  // thread's insert may come between.
  std::lock_guard lock(mutex_);
  return sqlite3_last_insert_rowid(db_);
}

int Database::SchemaVersion(const std::string& module) {
  auto rows = Query("SELECT version FROM schema WHERE module = ?", {module});
  return rows.empty() ? 0 : static_cast<int>(Int(rows[0]["version"]));
}

// The version check, script and new version share one transaction, so a failed script leaves no
// trace in either. With version 2, a recorded 0 or 1 runs the whole script, while 2 returns early.
void Database::Migrate(const std::string& module, int version, const std::string& sql) {
  Transaction t(*this);
  if (SchemaVersion(module) >= version) return;
  Exec(sql);
  Query("INSERT INTO schema(module, version) VALUES(?, ?) ON CONFLICT(module) DO UPDATE SET version = excluded.version",
        {module, static_cast<int64_t>(version)});
  t.Commit();
}

// Depends only on the 'seeded' setting, not on what other tables hold.
bool Database::IsEmpty() {
  auto rows = Query("SELECT COUNT(*) AS n FROM setting WHERE key = 'seeded'");
  return Int(rows[0]["n"]) == 0;
}

std::optional<std::string> Database::Setting(const std::string& key) {
  auto rows = Query("SELECT value FROM setting WHERE key = ?", {key});
  if (rows.empty()) return std::nullopt;
  return Text(rows[0]["value"]);
}

std::string Database::Setting(const std::string& key, const std::string& fallback) {
  return Setting(key).value_or(fallback);
}

int64_t Database::SettingInt(const std::string& key, int64_t fallback) {
  auto v = Setting(key);
  if (!v) return fallback;
  try {
    size_t used = 0;
    int64_t n = std::stoll(*v, &used);
    // "12" gives 12, but "12ab" uses two of four characters and gives the fallback.
    return used == v->size() ? n : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

void Database::SetSetting(const std::string& key, const std::string& value) {
  Query("INSERT INTO setting(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        {key, value});
}

std::string Database::Text(const DbValue& v) {
  if (auto* t = std::get_if<std::string>(&v)) return *t;
  if (auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  return {};
}

// Fractions are cut (2.9 gives 2) and text may have a tail ("12ab" gives 12), unlike in
// SettingInt. Null and unreadable text give 0.
int64_t Database::Int(const DbValue& v) {
  if (auto* n = std::get_if<int64_t>(&v)) return *n;
  if (auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
  if (auto* t = std::get_if<std::string>(&v)) {
    try {
      return std::stoll(*t);
    } catch (const std::exception&) {
    }
  }
  return 0;
}

Database::Transaction::Transaction(Database& db) : db_(db), lock_(db.mutex_) {
  nested_ = sqlite3_get_autocommit(db_.db_) == 0;  // inside an outer transaction: that one decides
  // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not at the
  // first write.
  if (!nested_) db_.Exec("BEGIN IMMEDIATE");
}

// The body runs before lock_ is released, so the rollback is still under the mutex. Exceptions
// stop here because one leaving a destructor ends the program.
Database::Transaction::~Transaction() {
  if (done_ || nested_) return;
  try {
    db_.Exec("ROLLBACK");
  } catch (const std::exception&) {
  }
}

void Database::Transaction::Commit() {
  // If COMMIT throws, done_ stays false and the destructor rolls back.
  if (!nested_ && !done_) db_.Exec("COMMIT");
  done_ = true;
}

}  // namespace peer
