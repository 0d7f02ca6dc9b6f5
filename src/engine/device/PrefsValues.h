#pragma once
// The in-memory table shared by the preference stores.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine::prefs {

using Value = std::variant<int32_t, float, std::string>;
using Table = std::map<std::string, Value>;

template <class T>
T Read(const Table& table, const std::string& key, T fallback) {
  auto it = table.find(key);
  if (it == table.end()) return fallback;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}

}  // namespace engine::prefs
