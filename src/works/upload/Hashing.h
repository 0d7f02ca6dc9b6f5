#pragma once
// The digests of the upload client: SHA-1 of bytes, and the MD5 of a text's
// UTF-8 bytes as 32 lowercase hexadecimal digits, once over the crypto library
// and once over the self-contained LabMD5 (the two agree).

#include <cstdint>
#include <string>
#include <vector>

namespace QiNiuTools {

class Hashing {
 public:
  // The 20-byte digest; throws std::runtime_error when the crypto library fails.
  static std::vector<uint8_t> CalcSHA1(const std::vector<uint8_t>& data);
  static std::string CalcMD5(const std::string& str);
  static std::string CalcMD5X(const std::string& str);
};

}  // namespace QiNiuTools
