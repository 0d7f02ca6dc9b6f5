/*
 * Pads a message, runs it block by block through 64 mixing steps and prints the resulting state as
 * hex. ComputeHash drives the rest: Reset, one Transform per 64-byte block in message order, then
 * WordHex on A to D. The state and X are members, so one object can hash several messages in turn,
 * but not two at the same time.
 */
#include "works/upload/LabMD5.h"

#include <cmath>

namespace QiNiuTools {

namespace {
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must lie between 1 and 31, because a shift by 32 is undefined; the table above holds 4 to 23.
uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

std::string WordHex(uint32_t word) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 4; ++i) {
    const uint8_t b = static_cast<uint8_t>(word >> (8 * i));
    out += digits[b >> 4];
    out += digits[b & 0x0F];
  }
  return out;
}
}  // namespace

const std::array<uint32_t, 64>& LabMD5::T() {
  static const std::array<uint32_t, 64> table = [] {
    std::array<uint32_t, 64> t{};
    // The angle is i + 1 in radians, so entry 0 is floor(0.84147... * 2^32) = 0xD76AA478. The
    // sine's size stays below 1, so the product fits in 32 bits.
    for (int i = 0; i < 64; ++i) t[i] = static_cast<uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
    return t;
  }();
  return table;
}

void LabMD5::Reset() {
  A = 0x67452301u;
  B = 0xEFCDAB89u;
  C = 0x98BADCFEu;
  D = 0x10325476u;
}

void LabMD5::Transform(const uint8_t* block) {
  for (int i = 0; i < 16; ++i)
    X[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
           uint32_t(block[4 * i + 3]) << 24;
  uint32_t a = A, b = B, c = C, d = D;
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    const uint32_t next = b + RotateLeft(a + f + T()[i] + X[g], kShift[i]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  A += a;
  B += b;
  C += c;
  D += d;
}

std::string LabMD5::ComputeHash(const std::vector<uint8_t>& bytes) {
  Reset();
  std::vector<uint8_t> message(bytes);
  const uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
  // The 0x80 byte is added even to an empty message, then zeros until 8 bytes remain for the bit
  // count. A 3-byte message fills one block of 64; a 56-byte one no longer fits and grows to 128.
  message.push_back(0x80);
  while (message.size() % 64 != 56) message.push_back(0);
  for (int i = 0; i < 8; ++i) message.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  for (size_t at = 0; at < message.size(); at += 64) Transform(message.data() + at);
  return WordHex(A) + WordHex(B) + WordHex(C) + WordHex(D);
}

}  // namespace QiNiuTools
