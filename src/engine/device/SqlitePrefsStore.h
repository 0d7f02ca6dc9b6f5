#pragma once
// The preference store in one SQLite file (owner-only permissions). Every Save
// writes the changes since the last one in a single transaction, so a process
// killed in the middle of a save leaves the previous state; the destructor saves.
// A damaged file (not a database, or one whose check fails) is moved aside as
// "<path>.corrupt-<time>", kept for inspection, and a fresh store is started;
// this is logged and said on standard error. A file that cannot be opened for
// another reason (no permission, a full disk) is logged and left untouched; the
// store then works in memory only and Save reports false.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/device/IPrefsStore.h"
#include "engine/device/PrefsValues.h"

struct sqlite3;

namespace engine {

class SqlitePrefsStore final : public IPrefsStore {
 public:
  explicit SqlitePrefsStore(std::string path);
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  // The usual place: "<writable folder>/prefs.db".
  static std::string DefaultPath();

  const std::string& path() const { return path_; }
  bool isOpen() const { return db_ != nullptr; }

  void SetInt(const std::string& key, int32_t value) override { Put(key, value); }
  int32_t GetInt(const std::string& key, int32_t d = 0) const override { return prefs::Read(table_, key, d); }
  void SetFloat(const std::string& key, float value) override { Put(key, value); }
  float GetFloat(const std::string& key, float d = 0.0f) const override { return prefs::Read(table_, key, d); }
  void SetString(const std::string& key, const std::string& value) override { Put(key, value); }
  std::string GetString(const std::string& key, const std::string& d = {}) const override {
    return prefs::Read(table_, key, d);
  }
  bool HasKey(const std::string& key) const override { return table_.count(key) > 0; }
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;

 private:
  void Put(const std::string& key, prefs::Value v);
  bool Open();
  bool Check();
  bool Load();
  bool Exec(const char* sql);
  void NoteDamage(int rc);
  void Close();

  std::string path_;
  sqlite3* db_ = nullptr;
  prefs::Table table_;
  std::set<std::string> dirty_;  // keys changed or deleted since the last save
  bool clearAll_ = false;
  bool damaged_ = false;  // the last open failed on a damaged file
};

}  // namespace engine
