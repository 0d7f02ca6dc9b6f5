#pragma once
// MD5 (RFC 1321), SHA-1 (FIPS 180-4) and HMAC-SHA1 (RFC 2104) over OpenSSL, and
// Base64 (core/utils/Base64.h). Stateless; any thread.

#include "base/Base64.h"

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::Digest {

using Md5Bytes = std::array<uint8_t, 16>;
using Sha1Bytes = std::array<uint8_t, 20>;

Md5Bytes Md5(const void* data, size_t size);
inline Md5Bytes Md5(std::string_view bytes) { return Md5(bytes.data(), bytes.size()); }
inline Md5Bytes Md5(const std::vector<uint8_t>& bytes) { return Md5(bytes.data(), bytes.size()); }
// Digest of a stream from its current position to its end. Throws
// std::runtime_error when the stream fails while reading.
Md5Bytes Md5(std::istream& in);

// Throw std::runtime_error when libcrypto fails.
Sha1Bytes Sha1(const void* data, size_t size);
inline Sha1Bytes Sha1(std::string_view bytes) { return Sha1(bytes.data(), bytes.size()); }
Sha1Bytes HmacSha1(std::string_view key, const void* data, size_t size);
inline Sha1Bytes HmacSha1(std::string_view key, std::string_view bytes) {
  return HmacSha1(key, bytes.data(), bytes.size());
}

// Two digits per byte, high nibble first, no separators.
std::string ToHex(const uint8_t* bytes, size_t size, bool upper);
inline std::string ToHex(const Md5Bytes& d, bool upper) { return ToHex(d.data(), d.size(), upper); }

}  // namespace Client::Digest
