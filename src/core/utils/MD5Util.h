#pragma once
// Lower-case MD5 digests of texts, as the analytics upload signs its lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Client {

class MD5Util {
 public:
  MD5Util() = default;

  static const char* const hexDigits[16];

  // MD5 of the UTF-8 bytes in lower-case hex; "" for the empty text. A failing
  // digest is logged and gives the input back.
  static std::string encode(std::string_view str);
  static std::string byteArrayToHexString(const std::vector<uint8_t>& aBytes);
  static std::string byteToHexString(uint8_t aByte);
};

}  // namespace Client
