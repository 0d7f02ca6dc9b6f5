#pragma once
// Bytes as lower-case hexadecimal digits, and the MD5 digest of a text as 32
// of them (the signatures of the dot-log upload and of the payment requests).

#include <cstddef>
#include <string>

namespace peer {

// Two digits a byte, the high half first.
std::string Hex(const unsigned char* bytes, size_t n);
std::string Md5Hex(const std::string& text);

}  // namespace peer
