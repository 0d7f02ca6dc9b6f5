/*
 * Converts text between UTF-8 and UTF-16, and counts or cuts UTF-8 text in UTF-16 units without
 * building the converted string. FromUtf8, Length and Prefix all step through NextCodePoint, so
 * their unit counts agree even on malformed bytes. ToUtf8 goes the other way and joins surrogate
 * pairs itself.
 */
#include "core/utils/Utf16.h"

#include "engine/base/Utf8Codec.h"

namespace Client::Utf16 {
namespace {

// Decodes one code point at `pos` and advances it; malformed input, overlong
// forms and surrogates give U+FFFD and consume one byte.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
  const engine::utf8::Decoded d = engine::utf8::DecodeAt(s, pos, engine::utf8::Rule::kStrict);
  pos += d.length;
  return d.cp;
}

}  // namespace

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  // Enough for any input: no UTF-8 sequence gives more units than it has bytes.
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = NextCodePoint(text, pos);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      // U+1F600 leaves 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      char32_t cp = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      engine::utf8::Append(out, cp);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      engine::utf8::Append(out, 0xFFFD);  // a lone surrogate has no UTF-8 form
    } else {
      engine::utf8::Append(out, u);
    }
  }
  return out;
}

size_t Length(std::string_view text) {
  size_t units = 0;
  size_t pos = 0;
  while (pos < text.size()) units += NextCodePoint(text, pos) >= 0x10000 ? 2 : 1;
  return units;
}

std::string Prefix(std::string_view text, size_t units) {
  size_t pos = 0;
  size_t used = 0;
  while (pos < text.size()) {
    size_t start = pos;
    size_t w = NextCodePoint(text, pos) >= 0x10000 ? 2 : 1;
    // With units 2, "a" followed by U+1F600 has used 1 and needs 2 more, so the cut falls at start
    // and only "a" is returned.
    if (used + w > units) return std::string(text.substr(0, start));
    used += w;
  }
  return std::string(text);
}

}  // namespace Client::Utf16
