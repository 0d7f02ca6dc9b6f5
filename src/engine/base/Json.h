#pragma once
// The engine's JSON value (key order kept) and small helpers for reading files.

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused by ParseJson.
inline constexpr size_t kMaxJsonDepth = 512;

// The deepest nesting of arrays and objects in a JSON text (strings skipped).
// A rough count for text that is not JSON; the parser reports those.
size_t JsonNestingDepth(const std::string& text);

// Parses text; on failure gives nullopt and sets *error (when given) to a
// message with the parser's position.
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);
// Reads and parses a file; *error names the problem (missing file or bad JSON).
std::optional<Json> ReadJsonFile(const std::string& path, std::string* error = nullptr);

// Short text of a value's kind for messages ("string", "number", ...).
std::string JsonKind(const Json& j);

}  // namespace engine
