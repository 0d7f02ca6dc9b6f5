#pragma once
// The storage service's URL-safe Base64: standard Base64 with "+" written as
// "-" and "/" as "_", "=" padding kept.

#include <cstdint>
#include <string>
#include <vector>

namespace QiNiuTools {

class Base64 {
 public:
  // Of the text's UTF-8 bytes.
  static std::string UrlSafeBase64Encode(const std::string& text);
  static std::string UrlSafeBase64Encode(const std::vector<uint8_t>& bytes);
  // Of bucket + ":" + key.
  static std::string UrlSafeBase64Encode(const std::string& bucket, const std::string& key);
  // Throws std::runtime_error for a text that is not URL-safe (or standard) Base64.
  static std::vector<uint8_t> UrlsafeBase64Decode(const std::string& text);
};

}  // namespace QiNiuTools
