#pragma once
// The peer's storage: one SQLite connection under one mutex. Every module keeps
// its tables in its own file and migrates them through Migrate, which records
// one version per module in the "schema" table. A writing request runs in one
// transaction (Transaction). Values are bound, never pasted into SQL.
//
//   db.Migrate("sessions", 1, "CREATE TABLE session(token TEXT PRIMARY KEY, ...)");
//   auto rows = db.Query("SELECT value FROM setting WHERE key = ?", {key});

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace peer {

using DbValue = std::variant<std::nullptr_t, int64_t, double, std::string>;
using DbRow = std::map<std::string, DbValue>;

class Database {
 public:
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Statements separated by ';', no parameters. Throws std::runtime_error on failure.
  void Exec(const std::string& sql);
  // One statement with '?' parameters; the rows it gives.
  std::vector<DbRow> Query(const std::string& sql, const std::vector<DbValue>& params = {});
  // The id of the last inserted row.
  int64_t LastInsertId();

  // Runs the migration script when the module's recorded version is below `version`.
  void Migrate(const std::string& module, int version, const std::string& sql);
  int SchemaVersion(const std::string& module);
  // True when no module has stored anything yet (the seed is read then).
  bool IsEmpty();

  // Peer settings (key, text value).
  std::optional<std::string> Setting(const std::string& key);
  std::string Setting(const std::string& key, const std::string& fallback);
  int64_t SettingInt(const std::string& key, int64_t fallback);
  void SetSetting(const std::string& key, const std::string& value);

  // One transaction; rolled back unless Commit ran. Holds the connection's
  // lock. Inside another transaction it joins that one.
  class Transaction {
   public:
    explicit Transaction(Database& db);
    ~Transaction();
    void Commit();

   private:
    Database& db_;
    std::unique_lock<std::recursive_mutex> lock_;
    bool done_ = false;
    bool nested_ = false;
  };

  static std::string Text(const DbValue& v);
  static int64_t Int(const DbValue& v);

 private:
  std::recursive_mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace peer
