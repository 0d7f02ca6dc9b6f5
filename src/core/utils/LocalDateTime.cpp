/*
 * Treats a date as one count of local milliseconds and derives the calendar fields from it on each
 * call, by floored division into a day number and a remainder within that day. Conversions to and
 * from UTC shift the count by the offset that the engine clock reports, so they need the engine,
 * while Format and Parse work on the local count alone. Parse checks its ranges before it builds a
 * value through FromParts, which checks nothing itself.
 */
#include "core/utils/LocalDateTime.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/utils/FormatError.h"
#include "engine/scene/Engine.h"

namespace Client {

namespace {

constexpr int64_t kMsPerDay = 86400000;

// Rounds down where plain division rounds toward zero, so that moments before 1970 fall on the
// right day: -1 / 86400000 is 0, but the floor is -1, which is 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::chrono::year_month_day DateOf(int64_t localMillis) {
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{FloorDiv(localMillis, kMsPerDay)}}};
}

// Stays within 0..86399999 for negative counts too, because the day is floored: -1 gives -1 +
// 86400000 = 86399999, which is 23:59:59.999.
int64_t MillisOfDay(int64_t localMillis) { return localMillis - FloorDiv(localMillis, kMsPerDay) * kMsPerDay; }

// The width is a minimum, so a longer number is written in full.
std::string Pad(int64_t v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
  return buf;
}

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

[[noreturn]] void BadDate(const std::string& text) {
  throw FormatError("String '" + text + "' was not recognized as a valid DateTime.");
}

}  // namespace

// The time parts are simply added, so hour 24 gives midnight of the next day. The month must be
// 1..12, as the conversion to days has no defined result otherwise; Parse checks this before it
// calls.
LocalDateTime LocalDateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                       int millisecond) {
  using namespace std::chrono;
  auto ymd = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
             std::chrono::day{static_cast<unsigned>(day)};
  int64_t days = sys_days{ymd}.time_since_epoch().count();
  return LocalDateTime{days * kMsPerDay + hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond};
}

int LocalDateTime::Year() const { return static_cast<int>(DateOf(localMillis).year()); }
int LocalDateTime::Month() const { return static_cast<int>(static_cast<unsigned>(DateOf(localMillis).month())); }
int LocalDateTime::Day() const { return static_cast<int>(static_cast<unsigned>(DateOf(localMillis).day())); }
int LocalDateTime::Hour() const { return static_cast<int>(MillisOfDay(localMillis) / 3600000); }
int LocalDateTime::Minute() const { return static_cast<int>(MillisOfDay(localMillis) / 60000 % 60); }
int LocalDateTime::Second() const { return static_cast<int>(MillisOfDay(localMillis) / 1000 % 60); }
int LocalDateTime::Millisecond() const { return static_cast<int>(MillisOfDay(localMillis) % 1000); }
int LocalDateTime::DayOfWeek() const {
  return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{std::chrono::days{FloorDiv(localMillis, kMsPerDay)}}}
                              .c_encoding());
}
int LocalDateTime::DaysInMonth() const {
  // The year counts as well as the month, since February ends on the 28th or the 29th.
  auto ymd = DateOf(localMillis);
  return static_cast<int>(static_cast<unsigned>((ymd.year() / ymd.month() / std::chrono::last).day()));
}

namespace LocalTime {

// The clock answers in seconds while counts here are milliseconds: 3600 becomes 3600000.
int64_t OffsetMillisAt(int64_t utcMillis) {
  return static_cast<int64_t>(engine::Engine::Get().clock().UtcOffsetSeconds(utcMillis)) * 1000;
}

LocalDateTime FromUtc(int64_t utcMillis) { return LocalDateTime{utcMillis + OffsetMillisAt(utcMillis)}; }

int64_t ToUtc(LocalDateTime local) {
  // Zones change their offset rarely: the offsets two days before and after
  // are the candidates; a candidate holds when the instant it gives has it.
  const int64_t t = local.localMillis;
  // t is a local count used as if it were UTC. That is close enough for a probe, since zone
  // offsets are far smaller than the two days of margin.
  const int64_t before = OffsetMillisAt(t - 2 * kMsPerDay);
  const int64_t after = OffsetMillisAt(t + 2 * kMsPerDay);
  const int64_t utcBefore = t - before, utcAfter = t - after;
  const bool beforeHolds = OffsetMillisAt(utcBefore) == before;
  const bool afterHolds = OffsetMillisAt(utcAfter) == after;
  // When clocks go back from +2 h to +1 h, local 02:30 gives 00:30 UTC with the old offset and
  // 01:30 UTC with the new one. Both hold, and the earlier is returned. Away from a change the two
  // are equal.
  if (beforeHolds && afterHolds) return utcBefore < utcAfter ? utcBefore : utcAfter;  // a repeated hour
  if (afterHolds) return utcAfter;
  // When clocks go forward from +1 h to +2 h at 01:00 UTC, local 02:30 does not exist and neither
  // candidate holds. The old offset then gives 01:30 UTC, which reads as 03:30 local.
  return utcBefore;  // also a skipped hour
}

int64_t NowUtcMillis() { return engine::Engine::Get().clock().WallClockMillis(); }

LocalDateTime Now() { return FromUtc(NowUtcMillis()); }

std::string Format(LocalDateTime dt, const std::string& pattern) {
  std::string out;
  size_t i = 0;
  // Each turn takes a run of n equal characters and picks the form by its length. The quote and
  // backslash cases ignore n, move i themselves and use continue to skip the common step at the
  // end.
  while (i < pattern.size()) {
    char c = pattern[i];
    size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    switch (c) {
      case 'y': {
        int64_t y = dt.Year();
        // One or two letters keep the last two digits, so 2005 gives "5" for "y" and "05" for
        // "yy"; longer runs write the whole year.
        out += n <= 2 ? Pad(y % 100, static_cast<int>(n)) : Pad(y, static_cast<int>(n));
        break;
      }
      case 'M':
        out += Pad(dt.Month(), n >= 2 ? 2 : 1);
        break;
      case 'd':
        if (n <= 2)
          out += Pad(dt.Day(), static_cast<int>(n));
        else
          out += n == 3 ? std::string(kDayNames[dt.DayOfWeek()], 3) : std::string(kDayNames[dt.DayOfWeek()]);
        break;
      case 'H':
        out += Pad(dt.Hour(), n >= 2 ? 2 : 1);
        break;
      case 'h': {
        // Hours 0 and 12 both leave 0 and are shown as 12; 13 is shown as 1.
        int h = dt.Hour() % 12;
        out += Pad(h == 0 ? 12 : h, n >= 2 ? 2 : 1);
        break;
      }
      case 'm':
        out += Pad(dt.Minute(), n >= 2 ? 2 : 1);
        break;
      case 's':
        out += Pad(dt.Second(), n >= 2 ? 2 : 1);
        break;
      case 'f': {
        size_t digits = n > 7 ? 7 : n;
        // Only milliseconds are stored, so digits after the third are zeros: 45 ms becomes
        // "0450000", of which "fff" takes "045".
        std::string frac = Pad(static_cast<int64_t>(dt.Millisecond()) * 10000, 7);  // 100-ns units
        out += frac.substr(0, digits);
        break;
      }
      case 't':
        out += dt.Hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM");
        break;
      case '\'':
      case '"': {
        size_t end = pattern.find(c, i + 1);
        // Without a closing quote the rest of the pattern is copied. i then ends up past the size,
        // which the loop condition allows for.
        if (end == std::string::npos) end = pattern.size();
        out += pattern.substr(i + 1, end - i - 1);
        i = end + 1;
        continue;
      }
      case '\\':
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        i += 2;
        continue;
      default:
        out.append(n, c);
    }
    i += n;
  }
  return out;
}

LocalDateTime Parse(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  const std::string s = text.substr(b, e - b);
  size_t pos = 0;
  // Reads one to maxDigits digits at pos and leaves pos behind them. The cap keeps stoi in range,
  // and surplus digits fail the next separator check, as the 5 in "20245-01-02" does.
  auto number = [&](int maxDigits) -> int {
    size_t start = pos;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && pos - start < static_cast<size_t>(maxDigits)) ++pos;
    if (pos == start) BadDate(text);
    return std::stoi(s.substr(start, pos - start));
  };
  int year = number(4);
  if (pos >= s.size() || (s[pos] != '-' && s[pos] != '/')) BadDate(text);
  // The second separator must equal the first, so "2024-01/02" is refused.
  char sep = s[pos++];
  int month = number(2);
  if (pos >= s.size() || s[pos] != sep) BadDate(text);
  ++pos;
  int day = number(2);
  int hour = 0, minute = 0, second = 0, millis = 0;
  if (pos < s.size()) {
    // Once something follows the day, an hour and a minute are required: "2024-01-02T" fails in
    // number.
    if (s[pos] != ' ' && s[pos] != 'T') BadDate(text);
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == 'T')) ++pos;
    hour = number(2);
    if (pos >= s.size() || s[pos] != ':') BadDate(text);
    ++pos;
    minute = number(2);
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      second = number(2);
      if (pos < s.size() && s[pos] == '.') {
        ++pos;
        size_t start = pos;
        int digits = 0;
        int value = 0;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
          // Digits after the third are read but dropped without rounding, so ".1239" gives 123.
          // The loop below pads short fractions, so ".5" gives 500.
          if (digits < 3) {
            value = value * 10 + (s[pos] - '0');
            ++digits;
          }
          ++pos;
        }
        if (pos == start) BadDate(text);
        while (digits < 3) {
          value *= 10;
          ++digits;
        }
        millis = value;
      }
    }
    if (pos != s.size()) BadDate(text);
  }
  // number cannot return a negative value, so the time parts need only upper limits. The month has
  // to pass here before FromParts may use it.
  if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) BadDate(text);
  // The day's limit depends on month and year, so it is taken from the first of that month:
  // 2023-02-29 is refused because 29 > 28.
  LocalDateTime first = LocalDateTime::FromParts(year, month, 1);
  if (day > first.DaysInMonth()) BadDate(text);
  return LocalDateTime::FromParts(year, month, day, hour, minute, second, millis);
}

}  // namespace LocalTime

}  // namespace Client
