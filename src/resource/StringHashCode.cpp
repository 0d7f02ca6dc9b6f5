#include "resource/StringHashCode.h"

#include "core/utils/Utf16.h"

namespace Client {

namespace {

struct HashState {
  uint32_t h1 = 5381, h2 = 5381;
  bool second = false;
  // False once a unit of value 0 ends the walk.
  bool Add(uint32_t unit) {
    if (unit == 0) return false;
    uint32_t& h = second ? h2 : h1;
    h = (h * 33u) ^ unit;
    second = !second;
    return true;
  }
  int32_t Result() const { return static_cast<int32_t>(h1 + h2 * 1566083941u); }
};

}  // namespace

int32_t StringHashCode(std::u16string_view text) {
  HashState s;
  for (char16_t u : text)
    if (!s.Add(u)) break;
  return s.Result();
}

int32_t StringHashCode(std::string_view text) {
  // URLs are nearly always ASCII: hash the bytes directly while they are.
  HashState s;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) break;
    if (!s.Add(c)) return s.Result();
  }
  if (i == text.size()) return s.Result();
  for (char16_t u : Utf16::FromUtf8(text.substr(i)))
    if (!s.Add(u)) break;
  return s.Result();
}

}  // namespace Client
