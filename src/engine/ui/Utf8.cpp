/*
 * Decode, Length and Prefix all step through Next, so they agree on code point boundaries even in
 * malformed text.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

char32_t Next(std::string_view s, size_t& pos) {
  const Decoded d = DecodeAt(s, pos, Rule::kLenient);
  pos += d.length;
  return d.cp;
}

std::u32string Decode(std::string_view s) {
  std::u32string out;
  // Each code point takes at least one byte, so this bounds the count.
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) out.push_back(Next(s, pos));
  return out;
}

std::string Encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t cp : s) Append(out, cp);
  return out;
}

size_t Length(std::string_view s) {
  size_t n = 0, pos = 0;
  while (pos < s.size()) {
    Next(s, pos);
    ++n;
  }
  return n;
}

std::string Prefix(std::string_view s, size_t count) {
  size_t pos = 0;
  // Stops early when the text is shorter; count 1 of "éa" keeps two bytes.
  for (size_t i = 0; i < count && pos < s.size(); ++i) Next(s, pos);
  return std::string(s.substr(0, pos));
}

}  // namespace engine::utf8
