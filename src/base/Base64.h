#pragma once
// Base64 (RFC 4648, standard alphabet with '=' fill), without libcrypto.
// Stateless; any thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Client::Digest {

std::string Base64Encode(const void* data, size_t size);
inline std::string Base64Encode(std::string_view bytes) { return Base64Encode(bytes.data(), bytes.size()); }
// Strict decoding: characters outside the alphabet, a wrong length or a
// misplaced fill give nothing. White space between characters is skipped.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace Client::Digest
