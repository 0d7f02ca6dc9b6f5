/*
 * Parses JSON text into a node tree and converts single nodes into C++ values. ToObject checks the
 * nesting on the raw text before it builds the tree, and reports the library's errors as
 * JsonError. The numeric conversions share one path: no value gives the fall-back, a string is
 * parsed as text, and a number must be of an accepted kind or WrongKind throws. A counter per
 * thread, raised by StrictNumbers, decides whether unreadable text is logged or thrown.
 */
#include "base/UJson.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "base/LogManager.h"
#include "engine/base/Json.h"
#include "base/JsonTreeBuilder.h"

namespace Client::Framework {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Whole-text decimal parse (surrounding blanks and a leading '+' allowed).
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  T value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // std::from_chars stops at the first character it cannot use, so the end test is what refuses
  // "12abc". The result is stored only on full success, which leaves out untouched on failure.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    // std::from_chars also reads texts such as "inf" and "nan"; they are turned away here.
    if (!std::isfinite(value)) return false;
  }
  out = value;
  return true;
}

// The noreturn mark lets value-returning conversions end with this call and no return statement.
[[noreturn]] void WrongKind(const char* conversion, const JsonNode& node) {
  throw JsonError(std::string(conversion) + ": a JSON " + UJson::KindName(node) + " cannot be converted");
}

// A counter rather than a flag, so that leaving an inner strict scope keeps the outer one in
// force.
thread_local int strictNumbers = 0;

// A text that is not a number: a debug line, or an error in a strict scope.
void NotANumber(const char* conversion, const std::string& text) {
  if (strictNumbers > 0) throw JsonError(std::string(conversion) + ": the text \"" + text + "\" is not a number");
  LogManager::Log(std::string(conversion) + " error. jd = " + text);
}


}  // namespace

bool UJson::JsonDataContainsKey(const JsonNode* jd, const std::string& key) {
  // No node, a node that is not an object and an absent key all give false; a key holding null
  // gives true.
  return jd && jd->is_object() && jd->contains(key);
}

bool UJson::IsInt32(const JsonNode& node) {
  // Unsigned values are handled first because is_number_integer() is true for them as well, and a
  // very large one read as int64_t would come out negative.
  if (node.is_number_unsigned())
    return node.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  if (node.is_number_integer()) {
    const int64_t v = node.get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
  }
  return false;
}

bool UJson::IsInt64(const JsonNode& node) {
  if (node.is_number_unsigned())
    return node.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  return node.is_number_integer();
}

int32_t UJson::AsInt32(const JsonNode& node) {
  if (!IsInt32(node)) WrongKind("ToInt", node);
  return static_cast<int32_t>(node.get<int64_t>());
}

const char* UJson::KindName(const JsonNode& node) {
  // The narrowest kind is tested first, since whatever passes IsInt32 passes IsInt64 too. 5 is a
  // "32-bit integer", 3000000000 a "64-bit integer" and 10000000000000000000 an "unsigned
  // integer".
  if (IsInt32(node)) return "32-bit integer";
  if (IsInt64(node)) return "64-bit integer";
  if (node.is_number_integer()) return "unsigned integer";
  return node.type_name();
}

const JsonNode& UJson::RequireArray(const JsonNode& node) {
  if (!node.is_array()) throw JsonError(std::string("expected a JSON array, found a ") + KindName(node));
  return node;
}

std::string UJson::Dump(const JsonNode& node) {
  return node.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

JsonNode UJson::ToObject(const std::string& text) { return ToObject(text, MAX_DEPTH); }

JsonNode UJson::ToObject(const std::string& text, int maxDepth) {
  if (text.empty()) return JsonNode();
  // Measured on the text, so a document that is too deep is refused before any tree is built.
  if (engine::JsonNestingDepth(text) > static_cast<size_t>(maxDepth))
    throw JsonError("JSON text nested deeper than " + std::to_string(maxDepth) + " levels");
  // The library's own parse errors leave as the JsonError this function promises.
  try {
    // A stream keeps its position after the first value, which the look at the following text
    // below depends on.
    std::istringstream in(text);
    JsonNode value = ReadJsonValue(in);  // the first value only; comments are refused
    if (!value.is_object() && !value.is_array())
      throw JsonError(std::string("JSON text must start with an object or an array, found a ") + KindName(value));
    // Text after a non-empty value is not examined here. "{} {"a":1}" gives the second object,
    // while "{}" followed only by blanks gives the empty one.
    if (value.empty()) {
      in >> std::ws;
      if (in.peek() != std::char_traits<char>::eof()) {
        return ReadJsonValue(in);
      }
    }
    return value;
  } catch (const nlohmann::json::exception& e) {
    throw JsonError(std::string("not JSON: ") + e.what());
  }
}

int32_t UJson::ToInt(const JsonNode* value) {
  if (!value || value->is_null()) return -1;
  // The texts "42" and " +42 " give 42; "4.0" gives -1 outside a strict scope because ".0" stays
  // unread. The JSON number 4.0 is no string and throws in AsInt32.
  if (value->is_string()) {
    const std::string& s = value->get_ref<const std::string&>();
    int32_t out = -1;
    if (ParseNumber(s, out)) return out;
    NotANumber("ToInt", s);
    return -1;
  }
  return AsInt32(*value);
}

int64_t UJson::ToLong(const JsonNode* value) {
  if (!value || value->is_null()) return -1;
  // Text is parsed at 64 bits, so "3000000000" is read here although ToInt finds it out of range.
  if (value->is_string()) {
    const std::string& s = value->get_ref<const std::string&>();
    int64_t out = -1;
    if (ParseNumber(s, out)) return out;
    NotANumber("ToLong", s);
    return -1;
  }
  if (!IsInt64(*value)) WrongKind("ToLong", *value);
  return value->get<int64_t>();
}

float UJson::ToFloat(const JsonNode* value) {
  if (!value || value->is_null()) return -1.0f;
  if (value->is_string()) {
    const std::string& s = value->get_ref<const std::string&>();
    float out = -1.0f;
    if (ParseNumber(s, out)) return out;
    NotANumber("ToFloat", s);
    return -1.0f;
  }
  // Integers are accepted only within 32 bits: 5 gives 5.0f, while 3000000000 is neither an int32
  // nor a JSON float and throws.
  if (IsInt32(*value)) return static_cast<float>(value->get<int64_t>());
  if (value->is_number_float()) return static_cast<float>(value->get<double>());
  WrongKind("ToFloat", *value);
}

double UJson::ToDouble(const JsonNode* value) {
  if (!value || value->is_null()) return -1.0;
  if (value->is_string()) {
    const std::string& s = value->get_ref<const std::string&>();
    double out = -1.0;
    if (ParseNumber(s, out)) return out;
    NotANumber("ToDouble", s);
    return -1.0;
  }
  // Accepts the same kinds as ToFloat, so 3000000000 throws and 3000000000.0 is taken.
  if (IsInt32(*value)) return static_cast<double>(value->get<int64_t>());
  if (value->is_number_float()) return value->get<double>();
  WrongKind("ToDouble", *value);
}

bool UJson::ToBool(const JsonNode* value) {
  if (!value || value->is_null()) return false;
  if (value->is_string()) {
    // Strings are never parsed for booleans: even "true" and "1" give false, or throw in a strict
    // scope.
    NotANumber("ToBool", value->get_ref<const std::string&>());
    return false;
  }
  // Only the integer 1 counts as true; 0, 2 and -1 are all false.
  if (IsInt32(*value)) return value->get<int64_t>() == 1;
  if (value->is_boolean()) return value->get<bool>();
  WrongKind("ToBool", *value);
}

std::string UJson::ToString(const JsonNode* value) {
  if (!value || value->is_null()) return std::string();
  if (value->is_string()) return value->get<std::string>();
  // Numbers, booleans and arrays are not turned into text; they fall through to WrongKind.
  if (value->is_object()) return Dump(*value);
  WrongKind("ToString", *value);
}

std::vector<uint8_t> UJson::ToBytes(const JsonNode* value) {
  if (!value || !value->is_string()) return {};
  const std::string& s = value->get_ref<const std::string&>();
  return std::vector<uint8_t>(s.begin(), s.end());
}

// The counter belongs to the thread, so a scope must end on the thread that opened it, or both
// counts go wrong.
UJson::StrictNumbers::StrictNumbers() { ++strictNumbers; }
UJson::StrictNumbers::~StrictNumbers() { --strictNumbers; }

}  // namespace Client::Framework
