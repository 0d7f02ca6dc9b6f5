#pragma once
// A date and time on the device's local wall clock, as milliseconds since
// 1970-01-01 00:00 local time, with its calendar fields, the conversions to and
// from UTC instants (through the engine clock's time zone, with the offset of
// the instant in question), a date-pattern formatter and a date-text parser.

#include <cstdint>
#include <string>

namespace Client {

struct LocalDateTime {
  int64_t localMillis = 0;

  static LocalDateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                 int millisecond = 0);

  int Year() const;
  int Month() const;   // 1..12
  int Day() const;     // 1..31
  int Hour() const;    // 0..23
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  int DaysInMonth() const;

  LocalDateTime AddMilliseconds(int64_t ms) const { return LocalDateTime{localMillis + ms}; }
  friend bool operator==(LocalDateTime a, LocalDateTime b) { return a.localMillis == b.localMillis; }
};

namespace LocalTime {

// The zone's offset from UTC at the instant, in milliseconds.
int64_t OffsetMillisAt(int64_t utcMillis);
LocalDateTime FromUtc(int64_t utcMillis);
// The instant of a local date and time (for a time skipped or repeated by a
// daylight-saving change, the instant with the offset in force before it).
int64_t ToUtc(LocalDateTime local);
// The local date and time now.
LocalDateTime Now();
// The wall clock now, in UTC milliseconds.
int64_t NowUtcMillis();

// Writes the date with a pattern of "yyyy", "yy", "MM", "M", "dd", "d", "ddd",
// "dddd", "HH", "H", "hh", "h", "mm", "m", "ss", "s", "f".."fffffff", "tt";
// quoted text ('...' or "...") and \x are copied; any other character as it is.
std::string Format(LocalDateTime dt, const std::string& pattern);

// Reads "year-month-day" or "year/month/day", optionally followed (after a
// blank or "T") by "hour:minute", "hour:minute:second" or with ".fraction".
// Numbers may have leading zeros. Anything else is a FormatError.
LocalDateTime Parse(const std::string& text);

}  // namespace LocalTime

}  // namespace Client
