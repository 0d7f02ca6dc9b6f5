/*
 * Writes and reads the policy JSON that an upload token carries. ToJsonString may set the deadline
 * of the object it is called on, while FromJson answers malformed input with nullopt instead of an
 * exception.
 */
#include "works/upload/PutPolicy.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "works/upload/UnixTimestamp.h"

namespace QiNiuTools {

namespace {
int32_t ClampToInt(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
}  // namespace

// The sum is made in 64 bits and then clamped, so a time past 2147483647 stays at that value
// instead of wrapping to a negative deadline.
void PutPolicy::SetExpires(int32_t expireInSeconds) { deadline = ClampToInt(UnixTimestamp::GetUnixTimestamp(expireInSeconds)); }

std::string PutPolicy::ToJsonString() {
  if (deadline == 0) SetExpires(3600);
  nlohmann::ordered_json j;
  j["scope"] = scope;
  j["deadline"] = deadline;
  // Bytes of scope that are not valid UTF-8 are written as the replacement character; the
  // library's default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PutPolicy> PutPolicy::FromJson(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto s = j.find("scope");
  if (s == j.end() || !s->is_string()) return std::nullopt;
  PutPolicy policy;
  policy.scope = s->get<std::string>();
  auto d = j.find("deadline");
  if (d != j.end() && !d->is_null()) {
    if (!d->is_number_integer()) return std::nullopt;
    // Unsigned values are tested as uint64_t first: 18446744073709551615 would read as -1 through
    // int64_t and pass the range test below.
    if (d->is_number_unsigned()) {
      if (d->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    } else {
      const int64_t v = d->get<int64_t>();
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    policy.deadline = static_cast<int32_t>(d->get<int64_t>());
  }
  return policy;
}

}  // namespace QiNiuTools
