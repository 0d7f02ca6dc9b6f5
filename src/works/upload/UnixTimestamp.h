#pragma once
// Unix time as the storage service counts it, through the engine clock: now
// plus some seconds, and conversions from and to local date-times counted
// from dtBase (1970-01-01 00:00 UTC as local time).

#include <cstdint>
#include <string>

#include "core/utils/LocalDateTime.h"

namespace QiNiuTools {

class UnixTimestamp {
 public:
  static constexpr int64_t TICK_BASE = 10000000;
  static Client::LocalDateTime dtBase();

  // Unix seconds of now + secondsAfterNow.
  static int64_t GetUnixTimestamp(int64_t secondsAfterNow);
  // Whole seconds from dtBase to the local date-time.
  static int64_t ConvertToTimestamp(Client::LocalDateTime dateTime);
  // dtBase plus that many seconds; the text form throws Client::FormatError
  // for a text that is not a 64-bit decimal integer.
  static Client::LocalDateTime ConvertToDateTime(const std::string& timestamp);
  static Client::LocalDateTime ConvertToDateTime(int64_t timestamp);
  // False for 0; else whether expiredAt comes before now + 1 day.
  static bool IsContextExpired(int64_t expiredAt);
};

}  // namespace QiNiuTools
