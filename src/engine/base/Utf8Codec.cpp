/*
 * Converts between UTF-8 bytes and code points, one sequence at a time. DecodeAt reports how many
 * bytes it read, and IsValid walks a text by adding that length to its position. No state is kept
 * between calls.
 */
#include "engine/base/Utf8Codec.h"

namespace engine::utf8 {

namespace {
// The length of 1 lets a caller step past the bad byte and try the next.
constexpr Decoded kMalformed{0xFFFD, 1, false};
}  // namespace

Decoded DecodeAt(std::string_view s, size_t pos, Rule rule) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  if (lead < 0x80) return {lead, 1, true};
  size_t more = 0;
  char32_t cp = 0;
  char32_t least = 0;  // the smallest value a sequence of this length may carry
  if ((lead & 0xE0) == 0xC0) {
    more = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return kMalformed;
  }
  // With lead E2 and two bytes left, 2 <= 2 stops the loop from reading past the end.
  if (s.size() - pos <= more) return kMalformed;
  for (size_t i = 1; i <= more; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + i]);
    if ((next & 0xC0) != 0x80) return kMalformed;
    cp = (cp << 6) | (next & 0x3F);
  }
  // C0 80 carries 0, below its least of 0x80, so only the strict rule refuses it.
  if (rule == Rule::kStrict && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) return kMalformed;
  return {cp, more + 1, true};
}

bool IsValid(std::string_view s) {
  for (size_t pos = 0; pos < s.size();) {
    const Decoded d = DecodeAt(s, pos, Rule::kStrict);
    if (!d.ok) return false;
    pos += d.length;
  }
  return true;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Holds up to 0x1FFFFF; 0x200000 would give the lead F8, which DecodeAt takes as malformed.
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine::utf8
