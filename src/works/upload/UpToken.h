#pragma once
// Reading an upload token (access key, sign and encoded policy joined by
// ":"): anything but three parts gives none for both reads.

#include <optional>
#include <string>

namespace QiNiuTools {

class UpToken {
 public:
  static std::optional<std::string> GetAccessKeyFromUpToken(const std::string& upToken);
  // The policy's scope up to its first ":"; none when the policy cannot be decoded or read.
  static std::optional<std::string> GetBucketFromUpToken(const std::string& upToken);
};

}  // namespace QiNiuTools
