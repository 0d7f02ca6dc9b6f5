/*
 * Setters overwrite the table entry whatever kind it held, and getters go through prefs::Read,
 * which falls back to the default for a missing key or another kind. Nothing stands behind the
 * table, so Save has no data to write and succeeds each time.
 */
#pragma once
// A preference store that lives only in memory (tests, and the default before
// the file store is installed). Save counts calls.

#include "engine/device/IPrefsStore.h"
#include "engine/device/PrefsValues.h"

namespace engine {

class MemoryPrefsStore final : public IPrefsStore {
 public:
  // The last kind written wins: after SetInt("a", 1) and SetFloat("a", 2), GetInt("a", 7) gives 7.
  void SetInt(const std::string& key, int32_t value) override { table_[key] = value; }
  int32_t GetInt(const std::string& key, int32_t d = 0) const override { return prefs::Read(table_, key, d); }
  void SetFloat(const std::string& key, float value) override { table_[key] = value; }
  float GetFloat(const std::string& key, float d = 0.0f) const override { return prefs::Read(table_, key, d); }
  void SetString(const std::string& key, const std::string& value) override { table_[key] = value; }
  std::string GetString(const std::string& key, const std::string& d = {}) const override {
    return prefs::Read(table_, key, d);
  }
  bool HasKey(const std::string& key) const override { return table_.count(key) > 0; }
  void DeleteKey(const std::string& key) override { table_.erase(key); }
  void DeleteAll() override { table_.clear(); }
  bool Save() override {
    ++saves_;
    return true;
  }
  int saveCount() const { return saves_; }

 private:
  prefs::Table table_;
  int saves_ = 0;
};

}  // namespace engine
