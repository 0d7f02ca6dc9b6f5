#pragma once
// A quick reader for the JSON our files hold: objects, arrays, numbers, texts
// (UTF-8, with the short escapes and \u escapes), true, false and null. What
// it gives is what the general parser gives for the same text, to each
// number's kind; any text it is not sure of (long whole numbers, odd escapes,
// anything that is not JSON) gives nothing, and the general parser then reads
// it and reports what is wrong. ParseJson tries it first.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/Json.h"

namespace engine {

// Documents nested deeper than this (objects and arrays) are left to the general parser.
inline constexpr size_t kMaxQuickJsonDepth = 64;

std::optional<Json> ReadJsonQuick(std::string_view text);

// A number as the general parser keeps it: a whole number without sign as
// unsigned, a negative one as signed, anything with a fraction or an exponent as
// a double. For the quick readers in front of the general parser.
struct QuickJsonNumber {
  enum class Kind : uint8_t { kUnsigned, kSigned, kDouble };
  Kind kind = Kind::kUnsigned;
  union {
    uint64_t u;
    int64_t i;
    double d;
  } value{0};
};
// Reads the number at `p` (before `end`) and moves `p` past it. False where the
// text there is no number, or one the general parser may keep otherwise (a whole
// number of more than 18 characters, a double out of range): left to it.
bool ReadQuickJsonNumber(const char*& p, const char* end, QuickJsonNumber& out);

}  // namespace engine
