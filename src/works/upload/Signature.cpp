/*
 * Builds the colon-joined strings that sign requests and tokens. Every signing method here ends in
 * the byte form of encodedSign, the one place that uses SecretKey; the text forms only turn
 * characters into bytes. SignRequest first cuts the URL down with PathAndQuery, so the scheme and
 * host are not part of what is signed.
 */
#include "works/upload/Signature.h"

#include "core/utils/Digest.h"
#include "works/upload/Base64.h"

namespace QiNiuTools {

namespace {
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
}  // namespace

std::string Signature::encodedSign(const std::vector<uint8_t>& data) const {
  const Client::Digest::Sha1Bytes digest = Client::Digest::HmacSha1(mac.SecretKey, data.data(), data.size());
  return Base64::UrlSafeBase64Encode(std::vector<uint8_t>(digest.begin(), digest.end()));
}

std::string Signature::encodedSign(const std::string& str) const { return encodedSign(Bytes(str)); }

std::string Signature::Sign(const std::vector<uint8_t>& data) const { return mac.AccessKey + ":" + encodedSign(data); }

std::string Signature::Sign(const std::string& str) const { return Sign(Bytes(str)); }

std::string Signature::SignWithData(const std::vector<uint8_t>& data) const {
  const std::string encoded = Base64::UrlSafeBase64Encode(data);
  // The signature covers the encoded text, not the raw data, so changing the encoding would change
  // the signature too. The encoded data comes third, which is where UpToken looks for the policy.
  return mac.AccessKey + ":" + encodedSign(encoded) + ":" + encoded;
}

std::string Signature::SignWithData(const std::string& str) const { return SignWithData(Bytes(str)); }

std::string Signature::PathAndQuery(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t path = url.find('/', hostStart);
  if (path == std::string::npos) {
    // A query straight after the host still belongs to the signed part.
    const size_t query = url.find('?', hostStart);
    return query == std::string::npos ? std::string() : url.substr(query);
  }
  return url.substr(path);
}

std::string Signature::SignRequest(const std::string& url, const std::vector<uint8_t>& body) const {
  std::vector<uint8_t> data = Bytes(PathAndQuery(url));
  // Byte 10 is the line feed. It is added for an empty body too, so path "/a" without a body signs
  // as "/a" plus the line feed.
  data.push_back(10);
  data.insert(data.end(), body.begin(), body.end());
  return Sign(data);
}

std::string Signature::SignRequest(const std::string& url, const std::string& body) const {
  return SignRequest(url, Bytes(body));
}

}  // namespace QiNiuTools
