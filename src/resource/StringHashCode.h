#pragma once
// The fixed 32-bit hash of a text that names everything found by URL: picture
// cache files, shared-object cache keys and head-picture keys. It must give the
// same value on every run and in every version:
//   h1 = h2 = 5381; the text's UTF-16 units are taken in pairs, the first of a
//   pair into h1 = (h1 * 33) ^ u, the second into h2 = (h2 * 33) ^ v, stopping at
//   the end or at a unit of value 0; the result is h1 + h2 * 1566083941, all
//   modulo 2^32, read as signed.

#include <cstdint>
#include <string>
#include <string_view>

namespace Client {

// The text is UTF-8 (malformed bytes count as U+FFFD).
int32_t StringHashCode(std::string_view text);
int32_t StringHashCode(std::u16string_view text);

}  // namespace Client
