#pragma once
// Strict readers of the stored record texts: a key that is missing keeps the
// field; a value of the wrong JSON kind throws RecordJsonError, which the
// record's Deserialize turns into its defaults.

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"

namespace Client::RecordJson {

using Json = nlohmann::ordered_json;

class RecordJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The JSON value of a stored text. Text that is not JSON, or that nests deeper
// than the engine's JSON limit (the value copies itself recursively, and a deep
// value before a later key would run the stack out), throws RecordJsonError.
inline Json Parse(const std::string& text) {
  std::string error;
  std::optional<Json> json = engine::ParseJson(text, &error);
  if (!json) throw RecordJsonError("the record text is not readable JSON: " + error);
  return std::move(*json);
}

inline const Json* Find(const Json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

inline void Read(const Json& obj, const char* key, std::string& field) {
  const Json* v = Find(obj, key);
  if (!v) return;
  if (v->is_null()) field.clear();
  else if (v->is_string()) field = v->get<std::string>();
  else throw RecordJsonError(std::string("\"") + key + "\" is not a text");
}

inline void Read(const Json& obj, const char* key, std::optional<std::string>& field) {
  const Json* v = Find(obj, key);
  if (!v) return;
  if (v->is_null()) field.reset();
  else if (v->is_string()) field = v->get<std::string>();
  else throw RecordJsonError(std::string("\"") + key + "\" is not a text");
}

inline void Read(const Json& obj, const char* key, int32_t& field) {
  const Json* v = Find(obj, key);
  if (!v) return;
  if (v->is_number_integer()) {
    if (v->is_number_unsigned()) {
      auto u = v->get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        field = static_cast<int32_t>(u);
        return;
      }
    } else {
      auto i = v->get<int64_t>();
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) {
        field = static_cast<int32_t>(i);
        return;
      }
    }
  }
  throw RecordJsonError(std::string("\"") + key + "\" is not a 32-bit integer");
}

inline void Read(const Json& obj, const char* key, bool& field) {
  const Json* v = Find(obj, key);
  if (!v) return;
  if (!v->is_boolean()) throw RecordJsonError(std::string("\"") + key + "\" is not a boolean");
  field = v->get<bool>();
}

inline Json Text(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

// Compact text; invalid UTF-8 is replaced rather than refused.
inline std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace Client::RecordJson
