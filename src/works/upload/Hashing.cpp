/*
 * Keeps two independent routes to a digest: CalcSHA1 and CalcMD5 go through Client::Digest, while
 * CalcMD5X gives a LabMD5 of its own to each call, so no state carries over.
 */
#include "works/upload/Hashing.h"

#include "core/utils/Digest.h"
#include "works/upload/LabMD5.h"

namespace QiNiuTools {

std::vector<uint8_t> Hashing::CalcSHA1(const std::vector<uint8_t>& data) {
  const Client::Digest::Sha1Bytes d = Client::Digest::Sha1(data.data(), data.size());
  return std::vector<uint8_t>(d.begin(), d.end());
}

std::string Hashing::CalcMD5(const std::string& str) { return Client::Digest::ToHex(Client::Digest::Md5(str), false); }

std::string Hashing::CalcMD5X(const std::string& str) {
  LabMD5 md5;
  return md5.ComputeHash(std::vector<uint8_t>(str.begin(), str.end()));
}

}  // namespace QiNiuTools
