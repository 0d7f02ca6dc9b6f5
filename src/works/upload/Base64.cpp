/*
 * Converts between bytes and URL-safe text by running the shared standard Base64 codec and
 * swapping two characters of its alphabet after encoding or before decoding.
 */
#include "works/upload/Base64.h"

#include <algorithm>
#include <stdexcept>

#include "core/utils/Digest.h"

namespace QiNiuTools {

namespace {
// Each swap is one character for one, so length and padding stay: the bytes FB FF encode to "+/8="
// and leave here as "-_8=".
std::string ToUrlSafe(std::string text) {
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}
}  // namespace

std::string Base64::UrlSafeBase64Encode(const std::string& text) {
  return ToUrlSafe(Client::Digest::Base64Encode(text));
}

std::string Base64::UrlSafeBase64Encode(const std::vector<uint8_t>& bytes) {
  return ToUrlSafe(Client::Digest::Base64Encode(bytes.data(), bytes.size()));
}

std::string Base64::UrlSafeBase64Encode(const std::string& bucket, const std::string& key) {
  return UrlSafeBase64Encode(bucket + ":" + key);
}

std::vector<uint8_t> Base64::UrlsafeBase64Decode(const std::string& text) {
  // Text already in the standard alphabet has nothing to swap and is decoded as it stands.
  std::string standard = text;
  std::replace(standard.begin(), standard.end(), '-', '+');
  std::replace(standard.begin(), standard.end(), '_', '/');
  auto decoded = Client::Digest::Base64Decode(standard);
  if (!decoded) throw std::runtime_error("not URL-safe Base64");
  return std::vector<uint8_t>(decoded->begin(), decoded->end());
}

}  // namespace QiNiuTools
