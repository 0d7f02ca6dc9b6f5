#pragma once
// A quick reader for the JSON our files hold: objects, arrays, numbers, texts
// (UTF-8, with the short escapes and \u escapes), true, false and null. What
// it gives is what the general parser gives for the same text, to each
// number's kind; any text it is not sure of (long whole numbers, odd escapes,
// anything that is not JSON) gives nothing, and the general parser then reads
// it and reports what is wrong. ParseJson tries it first.

#include <optional>
#include <string_view>

#include "engine/base/Json.h"

namespace engine {

// Documents nested deeper than this (objects and arrays) are left to the general parser.
inline constexpr size_t kMaxQuickJsonDepth = 64;

std::optional<Json> ReadJsonQuick(std::string_view text);

}  // namespace engine
