#pragma once
// The peer's stand-in for the cloud storage service: its test access and
// secret keys, upload tokens signed as the service signs them (access key,
// URL-safe Base64 of HMAC-SHA1 over the encoded policy, the encoded policy,
// joined by ":"), and the check of a token an upload carries.

#include <cstdint>
#include <optional>
#include <string>

namespace peer::cloud {

inline constexpr const char* kAccessKey = "peer-test-access-key";
inline constexpr const char* kSecretKey = "peer-test-secret-key";
inline constexpr const char* kBucket = "mirvex-head";

std::string UrlSafeBase64(const std::string& bytes);
// A token for the scope (a bucket, or bucket ":" key) valid until the deadline
// (Unix seconds). With an end user (the peer's tokens name the account they
// were given to) the files it uploads are that user's: no other token may
// replace them.
std::string MakeUploadToken(const std::string& scope, int64_t deadline, const std::string& accessKey = kAccessKey,
                            const std::string& secretKey = kSecretKey, const std::string& endUser = "");
int64_t NowSeconds();

struct TokenPolicy {
  std::string bucket;
  std::string key;  // empty when the scope names only the bucket
  int64_t deadline = 0;
  std::string endUser;  // empty when the token names none
};
// The policy of a token signed with the test keys; none for any other text.
std::optional<TokenPolicy> CheckUploadToken(const std::string& token);

}  // namespace peer::cloud
