/*
 * Makes, prints and parses 16-byte identifiers. Bytes are kept in text order, so byte 0 gives the
 * first two hex digits, and Parse accepts what ToString writes in either form.
 */
#include "engine/base/Guid.h"

#include <cctype>
#include <mutex>
#include <random>

namespace engine {

Guid Guid::NewGuid() {
  static std::mutex mutex;
  // Two 32-bit draws fill the low and high halves of the 64-bit seed.
  static std::mt19937_64 rng{std::random_device{}() ^ (static_cast<uint64_t>(std::random_device{}()) << 32)};
  Guid g;
  {
    // Callers share one generator and a draw changes its state, so both draws happen under the
    // lock.
    std::lock_guard lock(mutex);
    for (int i = 0; i < 16; i += 8) {
      uint64_t v = rng();
      for (int k = 0; k < 8; ++k) g.bytes[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
  }
  g.bytes[6] = static_cast<uint8_t>((g.bytes[6] & 0x0F) | 0x40);  // version 4
  g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return g;
}

std::string Guid::ToString(char format) const {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where Parse
    // expects them.
    if (format != 'N' && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
    out += hex[bytes[i] >> 4];
    out += hex[bytes[i] & 15];
  }
  return out;
}

std::optional<Guid> Guid::Parse(const std::string& text) {
  std::string digits;
  if (text.size() == 36) {
    for (size_t i = 0; i < text.size(); ++i) {
      bool dash = i == 8 || i == 13 || i == 18 || i == 23;
      // Refuses a missing hyphen as well as one standing where a digit belongs.
      if (dash != (text[i] == '-')) return std::nullopt;
      if (!dash) digits += text[i];
    }
  } else if (text.size() == 32) {
    digits = text;
  } else {
    return std::nullopt;
  }
  Guid g;
  for (int i = 0; i < 16; ++i) {
    auto val = [](char c) -> int {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return -1;
      return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    };
    int hi = val(digits[2 * i]), lo = val(digits[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    g.bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return g;
}

}  // namespace engine
