#include "engine/base/Json.h"

#include <algorithm>

#include "engine/base/FileRead.h"
#include "engine/base/JsonQuick.h"

namespace engine {

size_t JsonNestingDepth(const std::string& text) {
  size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is passed over, so an escaped quote does not end the
      // string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Surplus closing brackets are ignored, because the unsigned depth would wrap around below
      // zero.
      --depth;
    }
  }
  return deepest;
}

std::optional<Json> ParseJson(const std::string& text, std::string* error) {
  // The quick reader takes the files of ours (it reads nothing nested deeper than
  // kMaxQuickJsonDepth, well inside the limit below); what it leaves, the general parser reads.
  static_assert(kMaxQuickJsonDepth <= kMaxJsonDepth);
  try {
    if (auto quick = ReadJsonQuick(text)) return quick;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  // The JSON value copies, compares and prints itself recursively: a value
  // nested deeper than any file of ours would run the stack out.
  if (JsonNestingDepth(text) > kMaxJsonDepth) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<Json> ReadJsonFile(const std::string& path, std::string* error) {
  const auto text = ReadFileText(path);
  if (!text) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  std::string err;
  auto j = ParseJson(*text, &err);
  if (!j && error) *error = path + ": " + err;
  return j;
}

std::string JsonKind(const Json& j) { return j.type_name(); }

}  // namespace engine
