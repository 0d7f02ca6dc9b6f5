/*
 * Renders bytes as hexadecimal text through a digit table, and hashes a text in one OpenSSL call
 * whose reported length decides how many bytes are rendered.
 */
#include "peer/Md5Hex.h"

#include <openssl/evp.h>

namespace peer {

std::string Hex(const unsigned char* bytes, size_t n) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    // The byte 0xAF splits into 10 and 15 and gives "af".
    out += hex[bytes[i] >> 4];
    out += hex[bytes[i] & 15];
  }
  return out;
}

std::string Md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  return Hex(digest, length);
}

}  // namespace peer
