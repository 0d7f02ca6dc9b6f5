/*
 * Converts between Unix seconds and local date-times, and tests expiry against the engine clock.
 * Both directions measure from dtBase and must keep sharing it, or a round trip would shift.
 */
#include "works/upload/UnixTimestamp.h"

#include <charconv>

#include "core/utils/FormatError.h"

namespace QiNiuTools {

Client::LocalDateTime UnixTimestamp::dtBase() { return Client::LocalTime::FromUtc(0); }

int64_t UnixTimestamp::GetUnixTimestamp(int64_t secondsAfterNow) {
  return Client::LocalTime::NowUtcMillis() / 1000 + secondsAfterNow;
}

int64_t UnixTimestamp::ConvertToTimestamp(Client::LocalDateTime dateTime) {
  // Integer division drops the fraction toward zero: 1999 ms after the base gives 1, and 1999 ms
  // before it gives -1.
  return (dateTime.localMillis - dtBase().localMillis) / 1000;
}

Client::LocalDateTime UnixTimestamp::ConvertToDateTime(const std::string& timestamp) {
  int64_t value = 0;
  const char* end = timestamp.data() + timestamp.size();
  auto [at, ec] = std::from_chars(timestamp.data(), end, value);
  // The whole text must be used up: "12x" stops at the x, while " 12" and "+12" are refused at
  // once.
  if (timestamp.empty() || ec != std::errc() || at != end)
    throw Client::FormatError("not a 64-bit integer: " + timestamp);
  return ConvertToDateTime(value);
}

Client::LocalDateTime UnixTimestamp::ConvertToDateTime(int64_t timestamp) {
  // Seconds past what a millisecond count holds are clamped, not wrapped.
  constexpr int64_t kMaxSeconds = INT64_MAX / 1000 / 2;
  // The bound is half of what fits, which leaves room for dtBase to be added after the
  // multiplication.
  if (timestamp > kMaxSeconds) timestamp = kMaxSeconds;
  if (timestamp < -kMaxSeconds) timestamp = -kMaxSeconds;
  return dtBase().AddMilliseconds(timestamp * 1000);
}

bool UnixTimestamp::IsContextExpired(int64_t expiredAt) {
  if (expiredAt == 0) return false;
  return expiredAt < GetUnixTimestamp(24 * 3600);
}

}  // namespace QiNiuTools
