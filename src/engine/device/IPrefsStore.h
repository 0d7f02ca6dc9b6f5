#pragma once
// The key-value preference store: int, float and text values by key. Writes
// are kept in memory until Save, which makes them durable as one unit.
// A key read with another kind than it holds gives the default. Main thread.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class IPrefsStore {
 public:
  virtual ~IPrefsStore() = default;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // False when the store could not be written (logged); the values stay in memory.
  virtual bool Save() = 0;
};

// The process's store. A memory store until the app or the test host installs
// the file store.
class Prefs {
 public:
  static IPrefsStore& Get();
  // nullptr restores a fresh memory store.
  static void Install(std::shared_ptr<IPrefsStore> store);
};

}  // namespace engine
