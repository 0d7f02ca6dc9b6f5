#pragma once
// The storage service's request signatures: HMAC-SHA1 keyed with the secret
// key, URL-safe Base64, prefixed with the access key. The keys are held here
// and never logged.

#include <cstdint>
#include <string>
#include <vector>

namespace QiNiuTools {

class Mac {
 public:
  Mac(std::string accessKey, std::string secretKey) : AccessKey(std::move(accessKey)), SecretKey(std::move(secretKey)) {}
  std::string AccessKey;
  std::string SecretKey;
};

class Signature {
 public:
  explicit Signature(Mac m) : mac(std::move(m)) {}

  // URL-safe Base64 of HMAC-SHA1(data).
  std::string encodedSign(const std::vector<uint8_t>& data) const;
  std::string encodedSign(const std::string& str) const;
  // AccessKey + ":" + encodedSign(data).
  std::string Sign(const std::vector<uint8_t>& data) const;
  std::string Sign(const std::string& str) const;
  // E = URL-safe Base64 of data: AccessKey + ":" + encodedSign(E) + ":" + E.
  std::string SignWithData(const std::vector<uint8_t>& data) const;
  std::string SignWithData(const std::string& str) const;
  // Over the URL's path and query, a line feed and the body (when not empty).
  std::string SignRequest(const std::string& url, const std::vector<uint8_t>& body) const;
  std::string SignRequest(const std::string& url, const std::string& body) const;

  // The part of an absolute URL from the first "/" after its host (query
  // included); "" for a URL without a path.
  static std::string PathAndQuery(const std::string& url);

  Mac mac;
};

}  // namespace QiNiuTools
