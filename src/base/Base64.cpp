/*
 * Turns bytes into Base64 text and back, three bytes to four characters by way of a 24-bit number.
 * The decoder strips white space first, then checks group by group and gives nothing at the first
 * breach.
 */
#include "base/Base64.h"

#include <cstdint>

namespace Client::Digest {
namespace {

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Base64Encode(const void* data, size_t size) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const auto* p = static_cast<const uint8_t*>(data);
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters, fill included.
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    uint32_t v = (uint32_t(p[i]) << 16) | (uint32_t(p[i + 1]) << 8) | p[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // A single byte left over spreads its 8 bits over two characters: 'M' (77) gives the values 19
  // and 16, hence "TQ==".
  if (size - i == 1) {
    uint32_t v = uint32_t(p[i]) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (size - i == 2) {
    uint32_t v = (uint32_t(p[i]) << 16) | (uint32_t(p[i + 1]) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view input) {
  // White space between the characters is ignored, as the server's line-wrapped texts need.
  std::string text;
  text.reserve(input.size());
  for (char c : input)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text += c;
  // Counted without the white space. Empty text passes and decodes to an empty string, not to
  // nothing.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int v[4];
    int fill = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      if (c == '=') {
        // Fill can stand only third or fourth in the last group, since even one byte needs two
        // characters.
        if (!last || k < 2) return std::nullopt;
        v[k] = 0;
        ++fill;
      } else {
        if (fill > 0) return std::nullopt;  // data after a fill character
        v[k] = Base64Value(c);
        if (v[k] < 0) return std::nullopt;
      }
    }
    uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    out += static_cast<char>((n >> 16) & 0xFF);
    // Each fill character takes one byte off the output: "TQ==" has a fill of 2 and gives just
    // 'M'.
    if (fill < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (fill < 1) out += static_cast<char>(n & 0xFF);
  }
  return out;
}

}  // namespace Client::Digest
