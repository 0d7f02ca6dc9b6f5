/*
 * Computes MD5 digests over a content followed by a key, one as hex text and one as raw bytes.
 */
#include "net/answers/NMessage.h"

#include <algorithm>

#include "core/utils/Digest.h"

namespace Client::Framework {

using Digest::Md5;
using Digest::Md5Bytes;
using Digest::ToHex;

// The parentheses matter: braces would make a string of two characters instead of 32 or 16 zeros.
NMessage::NMessage() : m_Signature32(32, '0'), m_Signature16(16, '0') {}

std::string NMessage::Encrypto(const std::string& text, const std::string& textKey) {
  return ToHex(Md5(text + textKey), false);
}

std::array<uint8_t, 16> NMessage::Encrypto(uint8_t status, uint16_t subStatus, const std::string& data,
                                           const std::string& dataKey) {
  std::string bytes;
  bytes += static_cast<char>(status);
  bytes += static_cast<char>(subStatus >> 8);
  bytes += static_cast<char>(subStatus & 0xFF);
  bytes += data;
  // Only the bytes become hex; the key follows as plain text. Status 1, subStatus 0x0203 and data
  // "A" give "01020341" + dataKey.
  std::string text = ToHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false) + dataKey;
  Md5Bytes d = Md5(text);
  std::array<uint8_t, 16> out{};
  std::copy(d.begin(), d.end(), out.begin());
  return out;
}

}  // namespace Client::Framework
