#pragma once
// A self-contained MD5 (RFC 1321): the 64-entry sine table T, the 16-word
// block X and the four digest words A, B, C, D. The hex digest writes each
// word byte-reversed (its little-endian bytes), which is the standard order.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace QiNiuTools {

class LabMD5 {
 public:
  // 32 lowercase hexadecimal digits.
  std::string ComputeHash(const std::vector<uint8_t>& bytes);

  static const std::array<uint32_t, 64>& T();

 private:
  void Reset();
  void Transform(const uint8_t* block);

  std::array<uint32_t, 16> X{};
  uint32_t A = 0, B = 0, C = 0, D = 0;
};

}  // namespace QiNiuTools
