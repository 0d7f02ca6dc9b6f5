// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// What the cloud-upload client reads from outside: the zone query's answer,
// upload tokens (and the policy inside them) and URL-safe Base64. Each is read
// or refused cleanly; a token that reads back keeps its three-part form.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "works/upload/Base64.h"
#include "works/upload/PutPolicy.h"
#include "works/upload/UpToken.h"
#include "works/upload/ZoneHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)QiNiuTools::ZoneHelper::ZoneOfAnswer(text);
  (void)QiNiuTools::PutPolicy::FromJson(text);
  const auto ak = QiNiuTools::UpToken::GetAccessKeyFromUpToken(text);
  const auto bucket = QiNiuTools::UpToken::GetBucketFromUpToken(text);
  if (bucket && !ak) __builtin_trap();
  // The same bytes as a policy inside a token.
  const std::string token = "ak:sign:" + QiNiuTools::Base64::UrlSafeBase64Encode(text);
  const auto inner = QiNiuTools::UpToken::GetBucketFromUpToken(token);
  if (inner && inner->find(':') != std::string::npos) __builtin_trap();
  try {
    (void)QiNiuTools::Base64::UrlsafeBase64Decode(text);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
