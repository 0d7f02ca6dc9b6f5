#pragma once
// Typed access to the engine's preference store: a default for a missing key,
// a flag on each write that saves the store at once, and arrays kept as one
// key per element (key + index in decimal, no count stored). Main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/utils/TSingleton.h"
#include "engine/device/IPrefsStore.h"

namespace Client {

class PrefsSystem : public TSingleton<PrefsSystem> {
 public:
  void SetInt(const std::string& key, int32_t value, bool isSaveImmediately) { _SetValue(key, value, isSaveImmediately); }
  int32_t GetInt(const std::string& key, int32_t defaultValue) { return _GetValue(key, defaultValue); }
  void SetFloat(const std::string& key, float value, bool isSaveImmediately) { _SetValue(key, value, isSaveImmediately); }
  float GetFloat(const std::string& key, float defaultValue) { return _GetValue(key, defaultValue); }
  void SetString(const std::string& key, const std::string& value, bool isSaveImmediately) {
    _SetValue(key, value, isSaveImmediately);
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) { return _GetValue(key, defaultValue); }

  // A null list writes nothing and does not save; an empty one only saves (when asked).
  void SetValueList(const std::string& key, const std::vector<int32_t>* value, bool isSaveImmediately) {
    _SetValueArray(key, value, isSaveImmediately);
  }
  void SetValueList(const std::string& key, const std::vector<float>* value, bool isSaveImmediately) {
    _SetValueArray(key, value, isSaveImmediately);
  }
  void SetValueList(const std::string& key, const std::vector<std::string>* value, bool isSaveImmediately) {
    _SetValueArray(key, value, isSaveImmediately);
  }
  // No list for a count of 0 or less; missing elements take the default.
  std::optional<std::vector<int32_t>> GetValueList(const std::string& key, int count, int32_t defaultValue) {
    return _GetValueArray(key, count, defaultValue);
  }
  std::optional<std::vector<float>> GetValueList(const std::string& key, int count, float defaultValue) {
    return _GetValueArray(key, count, defaultValue);
  }
  std::optional<std::vector<std::string>> GetValueList(const std::string& key, int count,
                                                       const std::string& defaultValue) {
    return _GetValueArray(key, count, defaultValue);
  }

  bool HasPref(const std::string& key) { return Store().HasKey(key); }
  void DeletePref(const std::string& key) { Store().DeleteKey(key); }
  void Clear() { Store().DeleteAll(); }
  void Save() { Store().Save(); }

 private:
  friend class TSingleton<PrefsSystem>;
  PrefsSystem() = default;

  static engine::IPrefsStore& Store() { return engine::Prefs::Get(); }

  template <class T>
  void _SetValue(const std::string& key, const T& value, bool isSaveImmediately) {
    if constexpr (std::is_same_v<T, int32_t>)
      Store().SetInt(key, value);
    else if constexpr (std::is_same_v<T, float>)
      Store().SetFloat(key, value);
    else if constexpr (std::is_same_v<T, std::string>)
      Store().SetString(key, value);
    if (isSaveImmediately) Save();
  }

  template <class T>
  T _GetValue(const std::string& key, const T& defaultValue) {
    if constexpr (std::is_same_v<T, int32_t>)
      return Store().GetInt(key, defaultValue);
    else if constexpr (std::is_same_v<T, float>)
      return Store().GetFloat(key, defaultValue);
    else if constexpr (std::is_same_v<T, std::string>)
      return Store().GetString(key, defaultValue);
    else
      return defaultValue;
  }

  template <class T>
  void _SetValueArray(const std::string& key, const std::vector<T>* value, bool isSaveImmediately) {
    if (!value) return;
    for (size_t i = 0; i < value->size(); ++i) _SetValue(key + std::to_string(i), (*value)[i], false);
    if (isSaveImmediately) Save();
  }

  template <class T>
  std::optional<std::vector<T>> _GetValueArray(const std::string& key, int count, const T& defaultValue) {
    if (count <= 0) return std::nullopt;
    std::vector<T> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(_GetValue(key + std::to_string(i), defaultValue));
    return out;
  }
};

// The base of managers that keep whole records as texts under a key.
template <class T>
class TRecord : public TSingleton<T> {
 protected:
  // The stored text; the empty text for a missing key.
  std::string Load(const std::string& key) { return PrefsSystem::Singleton().GetString(key, ""); }
  // Every record write is saved to persistent storage at once.
  void Save(const std::string& sKey, const std::string& sValue) {
    PrefsSystem::Singleton().SetString(sKey, sValue, true);
  }
};

}  // namespace Client
