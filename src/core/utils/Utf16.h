#pragma once
// Texts are UTF-8 in memory; a few rules count and cut them in UTF-16 units
// (display widths, typing speed, cut lengths). These helpers convert and
// count without loss: malformed UTF-8 bytes become U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace Client::Utf16 {

std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);

// Number of UTF-16 units of a UTF-8 text (a character outside the BMP counts 2).
size_t Length(std::string_view text);

// The first `units` UTF-16 units of a text, as UTF-8. A surrogate pair that the
// cut would split is left out whole.
std::string Prefix(std::string_view text, size_t units);

}  // namespace Client::Utf16
