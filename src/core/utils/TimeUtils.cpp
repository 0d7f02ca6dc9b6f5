/*
 * Turns second counts and local times into texts and Unix seconds. Pattern texts are filled one
 * unit after another on a copy of the format, while the rough texts pick a single largest unit and
 * drop the remainder. Now is read from LocalTime on each call, so no state is kept between calls.
 * The total-milliseconds group subtracts a fixed local date, whereas the Unix conversions go
 * through SystemTime.
 */
#include "core/utils/TimeUtils.h"

#include <cmath>

#include "core/utils/SystemTime.h"

namespace Client {

namespace {

// The search resumes after the inserted text, so a replacement containing the searched text is not
// replaced again. The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// One unit: the two-letter form with a leading zero when lead holds, else the one-letter form.
void FillUnit(std::string& s, const char* twoLetter, const char* oneLetter, int64_t value, bool lead) {
  // The longer form is tested first because "%d" is also found inside "%dd".
  if (Contains(s, twoLetter))
    ReplaceAll(s, twoLetter, (lead ? "0" : "") + std::to_string(value));
  else if (Contains(s, oneLetter))
    ReplaceAll(s, oneLetter, std::to_string(value));
}

// Each comparison is strictly above 1, so exactly 86400000 ms gives 24 hours, not 1 day. Ten days
// give 10 / 7 = 1.43, cut to 1 week. A zero or negative span passes no test and gives the none
// text.
std::string SpanText(double spanMillis, const char* suffixYear, const char* suffixMonth, const char* suffixWeek,
                     const char* suffixDay, const char* suffixHour, const char* suffixMinute, const char* none) {
  const double days = spanMillis / 86400000.0;
  const double hours = spanMillis / 3600000.0;
  const double minutes = spanMillis / 60000.0;
  auto count = [](double v) { return std::to_string(static_cast<int64_t>(std::floor(v))); };
  if (days / TimeUtils::DAY_PER_YEAR > 1) return count(days / TimeUtils::DAY_PER_YEAR) + suffixYear;
  if (days / TimeUtils::DAY_PER_MONTH > 1) return count(days / TimeUtils::DAY_PER_MONTH) + suffixMonth;
  if (days / TimeUtils::DAY_PER_WEEK > 1) return count(days / TimeUtils::DAY_PER_WEEK) + suffixWeek;
  if (days > 1) return count(days) + suffixDay;
  if (hours > 1) return count(hours) + suffixHour;
  if (minutes > 1) return count(minutes) + suffixMinute;
  return none;
}

}  // namespace

// For example, 93784 seconds with "%dd %hh:%mm:%ss" gives "01 02:03:04".
std::string TimeUtils::GetTimeStringV2(const std::string& format, int64_t seconds) {
  // Keeps the low 32 bits as a signed count, which covers about 68 years either way.
  const int32_t s = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
  const int64_t days = s / 86400;
  const int64_t hours = s / 3600 % 24;
  const int64_t minutes = s / 60 % 60;
  const int64_t secs = s % 60;
  const int64_t millis = static_cast<int64_t>(s) * 1000 % 1000;
  std::string out = format;
  // 863999 is one second short of ten days, so the zero is added for day counts 0 to 9.
  FillUnit(out, "%dd", "%d", days, s <= 863999);
  FillUnit(out, "%hh", "%h", hours, hours <= 9);
  FillUnit(out, "%mm", "%m", minutes, minutes <= 9);
  FillUnit(out, "%ss", "%s", secs, secs <= 9);
  ReplaceAll(out, "%ms", std::to_string(millis));
  return out;
}

double TimeUtils::GetTotalMilliseconds() {
  return static_cast<double>(LocalTime::Now().localMillis - DateTime_1970_01_01_08_00_00().localMillis);
}

double TimeUtils::GetTotalSeconds() { return GetTotalMilliseconds() / 1000.0; }

std::chrono::milliseconds TimeUtils::GetTimeSpanSince1970() {
  return std::chrono::milliseconds(static_cast<int64_t>(GetTotalMilliseconds()));
}

uint32_t TimeUtils::GetUnixTime() { return GetUnixTime(LocalTime::Now()); }

uint32_t TimeUtils::GetUnixTime(LocalDateTime time) {
  int64_t ms = SystemTime::ConvertDateTimeToUTC(time);
  // The division drops the part below a second: 1999 ms gives 1.
  return static_cast<uint32_t>(static_cast<uint64_t>(ms / 1000));
}

LocalDateTime TimeUtils::GetLocalTime(uint32_t timeStamp) {
  // Widened before the multiplication, since from 4294968 seconds on the product no longer fits 32
  // bits.
  return SystemTime::ConvertUTCDatetime(static_cast<int64_t>(timeStamp) * 1000);
}

// A full unit is enough here, unlike in SpanText: 86400 gives one day, and 90000 also gives one
// day.
std::string TimeUtils::FormatShowTime(uint64_t timeInSec) {
  if (timeInSec >= OnDaySecond) return std::to_string(timeInSec / OnDaySecond) + "天";
  if (timeInSec >= OnHourSecond) return std::to_string(timeInSec / OnHourSecond) + "小时";
  if (timeInSec >= 60) return std::to_string(timeInSec / 60) + "分钟";
  return "1分钟";
}

// A time still to come makes the span negative and gives the last text.
std::string TimeUtils::DateStringFromNow(LocalDateTime dt) {
  double span = static_cast<double>(LocalTime::Now().localMillis - dt.localMillis);
  return SpanText(span, "年前", "个月前", "周前", "天前", "小时前", "分钟前", "刚才");
}

// The mirror of DateStringFromNow: a time already past gives the last text.
std::string TimeUtils::DateStringFromAfter(LocalDateTime dt) {
  double span = static_cast<double>(dt.localMillis - LocalTime::Now().localMillis);
  return SpanText(span, "年后", "个月后", "周后", "天后", "小时后", "分钟后", "马上");
}

}  // namespace Client
