#pragma once
// The upload policy of a token: the scope (a bucket, or bucket ":" key) and
// the deadline in Unix seconds, written as {"scope":...,"deadline":...}.

#include <cstdint>
#include <optional>
#include <string>

namespace QiNiuTools {

class PutPolicy {
 public:
  std::string scope;
  int32_t deadline = 0;

  void SetExpires(int32_t expireInSeconds);
  // A deadline of 0 becomes now + 3600 s first.
  std::string ToJsonString();
  // The policy of a JSON text: "scope" a text; "deadline", when present, an
  // integer in range. None for anything else.
  static std::optional<PutPolicy> FromJson(const std::string& text);
};

}  // namespace QiNiuTools
