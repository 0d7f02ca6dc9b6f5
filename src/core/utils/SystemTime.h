#pragma once
// The client's clock service: the server's time kept as an offset against the
// local clock, a run-time counter summed from the frame times, the moment the
// clock was made, and date arithmetic on millisecond timestamps (UTC instants)
// read in the device's local time zone. Zone offsets are those of the instant
// in question, so dates in zones with daylight saving come out right.
// Main thread.

#include <cstdint>
#include <string>

#include "core/utils/LocalDateTime.h"
#include "core/utils/TSingleton.h"

namespace Client {

class SystemTime : public TSingleton<SystemTime> {
 public:
  static constexpr int64_t DAYS_PER_WEEK = 7;
  static constexpr int64_t MAX_DAYS_PER_MONTH = 31;
  static constexpr int64_t SECONDS_PER_MIN = 60;
  static constexpr int64_t SECONDS_PER_HOUR = 3600;
  static constexpr int64_t SECONDS_PER_DAY = 86400;
  static constexpr int64_t SECONDS_PER_WEEK = 604800;
  static constexpr int64_t MILLISECONDS_PER_SECOND = 1000;
  static constexpr int64_t MICROSECONDS_PER_SECOND = 1000000;
  static constexpr int64_t TICKS_PER_SECOND = 10000000;

  // 0 until set; then the set value moved on with the local clock.
  int64_t ServerTime() const;
  void set_ServerTime(int64_t value);

  void Tick(int64_t deltaTimeInMillisecond) { m_CurrentRunTime += deltaTimeInMillisecond; }
  int64_t GetCurrentRunTime() const { return m_CurrentRunTime; }
  int32_t GetCurrentRunTimeSeconds() const { return static_cast<int32_t>(m_CurrentRunTime / 1000); }
  // Whole milli- and microseconds since the clock was made.
  int64_t GetMilliSeconds() const;
  int64_t GetMicroSeconds() const;

  static int64_t ConvertDateTimeToUTC(LocalDateTime time);
  static LocalDateTime ConvertUTCDatetime(int64_t utc);
  // year x 10000 + month x 100 + day of the local date.
  int32_t GetDateInt(int64_t utc) const;
  bool IsTheSameDay(int64_t first, int64_t second) const;
  bool IsTheSameDay(int64_t first, int64_t second, int64_t delta) const;
  // utc less the local hours, minutes and seconds (the milliseconds stay).
  int64_t GetZeroTime(int64_t utc) const;
  int32_t GetCurrentDateInt() const { return GetDateInt(ServerTime()); }
  // 1 Monday .. 7 Sunday.
  int32_t GetDayOfWeek(int64_t utc) const;
  int32_t DaysInMonth(int64_t utc) const;
  int32_t BetweenDaysWithCurrent(int64_t utc) const;
  // Week of the month, weeks starting on Monday; the days before the first
  // Monday are week 1.
  int32_t GetWeekOfMonth(int64_t utc) const;

  static std::string GetTimeFormat(int64_t time);
  static std::string GetTimeMinFormat(int64_t time);
  std::string GetDateByFormat(int64_t utc, const std::string& format) const;
  // A 10-character stamp is seconds, any other milliseconds. A stamp that is
  // not decimal digits is a FormatError.
  std::string GetStrByFormat(const std::string& timeStamp, const std::string& format) const;
  // A server date and time text as a server-time instant; "", "-1" give -1, a
  // time of day alone is dated on the server's current day. FormatError when
  // unreadable.
  int64_t ParseDate(const std::string& date) const;
  int64_t ParseDate(const char* date) const { return date ? ParseDate(std::string(date)) : -1; }

 private:
  friend class TSingleton<SystemTime>;
  SystemTime();

  static int64_t LocalNowMillis();
  // Local time in microseconds (the wall clock plus the zone's offset).
  static int64_t LocalNowMicros();

  int64_t m_ServerTime = 0;
  int64_t m_ClientTime = 0;
  LocalDateTime m_BeginTime;
  int64_t m_BeginMicros = 0;  // m_BeginTime in local microseconds
  int64_t m_CurrentRunTime = 0;
};

// "{0:D2}": at least two digits, the minus sign before them.
std::string FormatD2(int64_t value);

}  // namespace Client
