/*
 * Turns a text into its MD5 digest as 32 lower-case hex characters: encode hashes it, then
 * byteArrayToHexString appends the two digits that byteToHexString picks from the table for each
 * byte.
 */
#include "core/utils/MD5Util.h"

#include <exception>

#include "base/LogManager.h"
#include "core/utils/Digest.h"

namespace Client {

const char* const MD5Util::hexDigits[16] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                            "8", "9", "a", "b", "c", "d", "e", "f"};

std::string MD5Util::encode(std::string_view str) {
  if (str.empty()) return std::string();
  try {
    Digest::Md5Bytes d = Digest::Md5(str);
    return byteArrayToHexString(std::vector<uint8_t>(d.begin(), d.end()));
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return std::string(str);
  }
}

std::string MD5Util::byteArrayToHexString(const std::vector<uint8_t>& aBytes) {
  std::string out;
  out.reserve(aBytes.size() * 2);
  for (uint8_t b : aBytes) out += byteToHexString(b);
  return out;
}

std::string MD5Util::byteToHexString(uint8_t aByte) {
  // High half first, and a small byte keeps its leading zero: 10 gives "0a", 255 gives "ff".
  return std::string(hexDigits[aByte / 16]) + hexDigits[aByte % 16];
}

}  // namespace Client
