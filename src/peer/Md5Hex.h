#pragma once
// The MD5 digest of a text as 32 lower-case hexadecimal digits (the signatures
// of the dot-log upload and of the payment requests).

#include <string>

namespace peer {

std::string Md5Hex(const std::string& text);

}  // namespace peer
