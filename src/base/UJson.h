#pragma once
// Tolerant conversions of one JSON value into a typed field, with fixed
// fall-back values. A text that cannot be read as a number gives -1 (false for
// booleans) and a debug line; a node of the wrong kind is an error (JsonError).
// Inside a StrictNumbers scope (this thread only) such a text is an error too:
// tools that check a file (the level command) refuse it instead of reading -1.

#include <cstdint>
#include <string>
#include <vector>

#include "base/JsonNode.h"

namespace Client::Framework {

class UJson {
 public:
  // Documents nested deeper than this are refused by ToObject (the writer and the
  // record readers recurse over the nesting).
  static constexpr int MAX_DEPTH = 512;

  static bool JsonDataContainsKey(const JsonNode* jd, const std::string& key);

  // Parses a text into a node: comments and single-quoted strings are refused.
  // Empty text gives nothing (a null node). When the first value is an empty
  // object or array and more text follows, the next value is read in its place.
  // A lone string, number, boolean or null, text that is not JSON, and nesting
  // deeper than MAX_DEPTH are errors.
  static JsonNode ToObject(const std::string& text);
  // The same with another nesting limit (program texts allow deeper nesting).
  static JsonNode ToObject(const std::string& text, int maxDepth);

  static int32_t ToInt(const JsonNode* value);
  static int64_t ToLong(const JsonNode* value);
  static float ToFloat(const JsonNode* value);
  static double ToDouble(const JsonNode* value);
  static bool ToBool(const JsonNode* value);
  // An object gives its compact JSON text, a string its text, none the empty string.
  static std::string ToString(const JsonNode* value);
  // The UTF-8 bytes of a string; nothing (empty) for anything else.
  static std::vector<uint8_t> ToBytes(const JsonNode* value);

  // Helpers of the readers.
  // The node itself, or null when it holds JSON null.
  static const JsonNode* AsNode(const JsonNode& node) { return node.is_null() ? nullptr : &node; }
  // The array, or a JsonError naming the kind found.
  static const JsonNode& RequireArray(const JsonNode& node);
  // Kind tests as the readers see them: an integer that fits 32 bits, one that
  // needs 64 bits.
  static bool IsInt32(const JsonNode& node);
  static bool IsInt64(const JsonNode& node);
  // The node's value as a 32-bit integer; any other kind is an error.
  static int32_t AsInt32(const JsonNode& node);
  // Compact JSON text (invalid UTF-8 in strings is replaced, never thrown on).
  static std::string Dump(const JsonNode& node);
  static const char* KindName(const JsonNode& node);

  // While one lives, the conversions above refuse a text that is not a number
  // (JsonError) on this thread.
  class StrictNumbers {
   public:
    StrictNumbers();
    ~StrictNumbers();
    StrictNumbers(const StrictNumbers&) = delete;
    StrictNumbers& operator=(const StrictNumbers&) = delete;
  };
};

}  // namespace Client::Framework
