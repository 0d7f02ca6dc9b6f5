#pragma once
// Static time texts: durations by a placeholder pattern, rough durations, Unix
// seconds, and how long ago or until a local date and time is.

#include <chrono>
#include <cstdint>
#include <string>

#include "core/utils/LocalDateTime.h"

namespace Client {

class TimeUtils {
 public:
  TimeUtils() = delete;

  static constexpr uint32_t OnDaySecond = 86400;
  static constexpr uint32_t OnHourSecond = 3600;
  static constexpr uint32_t DAY_PER_YEAR = 365;
  static constexpr uint32_t DAY_PER_MONTH = 30;
  static constexpr uint32_t DAY_PER_WEEK = 7;
  // 1970-01-01 08:00:00 as a local date and time.
  static LocalDateTime DateTime_1970_01_01_08_00_00() { return LocalDateTime::FromParts(1970, 1, 1, 8); }

  // Fills "%dd"/"%d", "%hh"/"%h", "%mm"/"%m", "%ss"/"%s" and "%ms" (in this
  // order; the two-letter form wins, with a leading zero for one digit).
  static std::string GetTimeStringV2(const std::string& format, int64_t seconds);
  static std::string GetTimeString(const std::string& format, int64_t seconds) {
    return GetTimeStringV2(format, seconds);
  }

  // Local now less 1970-01-01 08:00 local (the epoch for a device in UTC+8).
  static double GetTotalMilliseconds();
  static double GetTotalSeconds();
  static std::chrono::milliseconds GetTimeSpanSince1970();
  static uint32_t GetUnixTime();
  static uint32_t GetUnixTime(LocalDateTime time);
  static LocalDateTime GetLocalTime(uint32_t timeStamp);

  // "<days>天", "<hours>小时", "<minutes>分钟", and "1分钟" below a minute.
  static std::string FormatShowTime(uint64_t timeInSec);
  static uint64_t getDay(uint64_t seconds) { return seconds / 86400; }
  static uint64_t getHour(uint64_t seconds) { return seconds % 86400 / 3600; }
  static uint64_t getMinute(uint64_t seconds) { return seconds % 3600 / 60; }
  static uint64_t getSecond(uint64_t seconds) { return seconds % 60; }

  // "N年前", "N个月前", "N周前", "N天前", "N小时前", "N分钟前" or "刚才".
  static std::string DateStringFromNow(LocalDateTime dt);
  // "N年后", ... "N分钟后" or "马上".
  static std::string DateStringFromAfter(LocalDateTime dt);
};

}  // namespace Client
