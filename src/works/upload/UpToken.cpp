/*
 * Gets the access key and the bucket back out of an upload token. Each getter splits the token
 * anew and passes over the middle part, the sign.
 */
#include "works/upload/UpToken.h"

#include <exception>
#include <vector>

#include "works/upload/Base64.h"
#include "works/upload/PutPolicy.h"

namespace QiNiuTools {

namespace {
// Empty parts are kept, so the count is the number of colons plus one: "a::b" gives three parts
// and an empty text gives one.
std::vector<std::string> SplitColons(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(':', start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}
}  // namespace

std::optional<std::string> UpToken::GetAccessKeyFromUpToken(const std::string& upToken) {
  const auto parts = SplitColons(upToken);
  if (parts.size() != 3) return std::nullopt;
  return parts[0];
}

std::optional<std::string> UpToken::GetBucketFromUpToken(const std::string& upToken) {
  const auto parts = SplitColons(upToken);
  if (parts.size() != 3) return std::nullopt;
  try {
    const std::vector<uint8_t> json = Base64::UrlsafeBase64Decode(parts[2]);
    const auto policy = PutPolicy::FromJson(std::string(json.begin(), json.end()));
    if (!policy) return std::nullopt;
    // A scope without a colon is returned whole, since substr with npos runs to the end.
    return policy->scope.substr(0, policy->scope.find(':'));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace QiNiuTools
