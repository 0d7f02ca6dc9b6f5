/*
 * Keeps server time as a pair of values, the server's timestamp and the local instant at which it
 * was set, and adds the local time passed since then. Timestamps are UTC milliseconds; the
 * calendar methods turn them into a LocalDateTime first and read its fields.
 * BetweenDaysWithCurrent and ParseDate depend on ServerTime, so set_ServerTime has to come before
 * them.
 */
#include "core/utils/SystemTime.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "core/utils/FormatError.h"
#include "engine/scene/Engine.h"

namespace Client {

namespace {
constexpr int64_t kMsPerDay = 86400000;
}

std::string FormatD2(int64_t value) {
  // Negating in unsigned arithmetic keeps the lowest int64_t defined. The padding counts digits
  // only, so -5 gives "-05" and 123 stays "123".
  uint64_t mag = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(mag);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

SystemTime::SystemTime() {
  m_BeginMicros = LocalNowMicros();
  m_BeginTime = LocalTime::Now();
  m_ClientTime = LocalNowMillis();
}

int64_t SystemTime::LocalNowMicros() {
  engine::IClock& clock = engine::Engine::Get().clock();
  const int64_t utcMicros = clock.WallClockMicros();
  // The offset is looked up by milliseconds, hence the division. It is widened before multiplying:
  // eight hours are 28800 s, or 28800000000 microseconds, too large for 32 bits.
  return utcMicros + int64_t{clock.UtcOffsetSeconds(utcMicros / 1000)} * 1000000;
}

// Despite the name this is a UTC instant, read from the local clock, so it can be set against
// server timestamps.
int64_t SystemTime::LocalNowMillis() { return ConvertDateTimeToUTC(LocalTime::Now()); }

int64_t SystemTime::ServerTime() const {
  if (m_ServerTime < 1) return 0;
  return m_ServerTime + (LocalNowMillis() - m_ClientTime);
}

// Both values must change together, since ServerTime measures from m_ClientTime. Set to 5000 when
// the local clock reads 200, it gives 5300 at 500.
void SystemTime::set_ServerTime(int64_t value) {
  m_ServerTime = value;
  m_ClientTime = LocalNowMillis();
}

int64_t SystemTime::GetMilliSeconds() const { return LocalTime::Now().localMillis - m_BeginTime.localMillis; }

int64_t SystemTime::GetMicroSeconds() const { return LocalNowMicros() - m_BeginMicros; }

int64_t SystemTime::ConvertDateTimeToUTC(LocalDateTime time) {
  constexpr int64_t kLimit = 922337203685477;
  int64_t utc = LocalTime::ToUtc(time);
  if (utc > kLimit) return kLimit;
  if (utc < -kLimit) return -kLimit;
  return utc;
}

LocalDateTime SystemTime::ConvertUTCDatetime(int64_t utc) { return LocalTime::FromUtc(utc); }

int32_t SystemTime::GetDateInt(int64_t utc) const {
  LocalDateTime d = ConvertUTCDatetime(utc);
  return d.Year() * 10000 + d.Month() * 100 + d.Day();
}

bool SystemTime::IsTheSameDay(int64_t first, int64_t second) const { return GetDateInt(first) == GetDateInt(second); }

// A delta moves the day boundary: with minus five hours, 23:00 and the following 04:00 become
// 18:00 and 23:00 and count as one day.
bool SystemTime::IsTheSameDay(int64_t first, int64_t second, int64_t delta) const {
  return IsTheSameDay(first + delta, second + delta);
}

int64_t SystemTime::GetZeroTime(int64_t utc) const {
  LocalDateTime d = ConvertUTCDatetime(utc);
  return utc - d.Hour() * 3600000LL - d.Minute() * 60000LL - d.Second() * 1000LL;
}

int32_t SystemTime::GetDayOfWeek(int64_t utc) const {
  int dow = ConvertUTCDatetime(utc).DayOfWeek();
  return dow == 0 ? 7 : dow;
}

int32_t SystemTime::DaysInMonth(int64_t utc) const { return ConvertUTCDatetime(utc).DaysInMonth(); }

// Counts full 24-hour spans, not calendar dates: from 23:00 to 01:00 the next day is 0. A later
// utc gives a negative count, truncated toward zero.
int32_t SystemTime::BetweenDaysWithCurrent(int64_t utc) const {
  return static_cast<int32_t>((ServerTime() - utc) / kMsPerDay);
}

int32_t SystemTime::GetWeekOfMonth(int64_t utc) const {
  int32_t d = GetDateInt(utc) % 100;
  int32_t f = GetDayOfWeek(utc - static_cast<int64_t>(d - 1) * kMsPerDay);
  // Days before the first Monday. If the 1st is a Thursday, f is 4 and lead is 4; day 5 then has a
  // = 1, giving 0 + 1 + 1 = week 2, and day 11 has a = 7, giving 1 + 1 + 0, still week 2.
  int32_t lead = f == 1 ? 0 : 8 - f;
  int32_t a = d - lead;
  if (a <= 0) return 1;
  return a / 7 + (lead > 0 ? 1 : 0) + (a % 7 != 0 ? 1 : 0);
}

// Takes seconds. Hours do not wrap into days: 90061 gives "25:01:01".
std::string SystemTime::GetTimeFormat(int64_t time) {
  return FormatD2(time / 3600) + ":" + FormatD2(time % 3600 / 60) + ":" + FormatD2(time % 60);
}

std::string SystemTime::GetTimeMinFormat(int64_t time) { return FormatD2(time / 60) + ":" + FormatD2(time % 60); }

std::string SystemTime::GetDateByFormat(int64_t utc, const std::string& format) const {
  return LocalTime::Format(ConvertUTCDatetime(utc), format);
}

std::string SystemTime::GetStrByFormat(const std::string& timeStamp, const std::string& format) const {
  // Zeros bring both units to ten-thousandths of a millisecond: seven after seconds, four after
  // milliseconds.
  std::string ticksText = timeStamp + (timeStamp.size() == 10 ? "0000000" : "0000");
  int64_t ticks = 0;
  auto [end, ec] = std::from_chars(ticksText.data(), ticksText.data() + ticksText.size(), ticks);
  // The appended zeros would make an empty stamp parse as 0, and from_chars accepts a leading
  // minus, so both are tested separately. The end test catches stray characters, and ec catches
  // overflow.
  if (timeStamp.empty() || ec != std::errc() || end != ticksText.data() + ticksText.size() ||
      !std::isdigit(static_cast<unsigned char>(timeStamp[0])))
    throw FormatError("Input string was not in a correct format: '" + timeStamp + "'");
  return GetDateByFormat(ticks / 10000, format);
}

int64_t SystemTime::ParseDate(const std::string& date) const {
  if (date.empty() || date == "-1") return -1;
  int64_t server = ServerTime();
  int64_t offset = server - LocalNowMillis();
  std::string text = date;
  // Without a dash the text is a time of day, so "5:30:00" becomes something like "2024-3-5
  // 5:30:00".
  if (text.find('-') == std::string::npos) {
    LocalDateTime day = ConvertUTCDatetime(server);
    text = std::to_string(day.Year()) + "-" + std::to_string(day.Month()) + "-" + std::to_string(day.Day()) + " " + text;
  }
  return ConvertDateTimeToUTC(LocalTime::Parse(text)) + offset;
}

}  // namespace Client
