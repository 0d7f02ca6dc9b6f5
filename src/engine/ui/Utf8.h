#pragma once
// UTF-8 helpers used by text layout and input fields.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Utf8Codec.h"

namespace engine::utf8 {

// Decodes one code point starting at `pos` and advances `pos`, by the lenient
// rule (overlong forms and surrogates are taken at their value). Malformed
// bytes decode as U+FFFD and consume one byte, so decoding never stalls.
char32_t Next(std::string_view s, size_t& pos);

// All code points of a text.
std::u32string Decode(std::string_view s);

// Encodes code points back into UTF-8 (one by one: Append of Utf8Codec.h).
std::string Encode(std::u32string_view s);

// Number of code points in a text.
size_t Length(std::string_view s);

// The first `count` code points of a text.
std::string Prefix(std::string_view s, size_t count);

}  // namespace engine::utf8
