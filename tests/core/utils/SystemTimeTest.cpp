/*
 * Checks the time helpers against instants worked out by hand: SystemTime with its server clock,
 * calendar and text functions, then TimeUtils with its duration texts. Two fixtures pin the device
 * zone to UTC+8 and let the tests move the host's clock, so results can be compared exactly. Many
 * expected instants come from At, which converts in the zone set at that moment, so a test that
 * changes the zone must do so before calling it. SystemTime is a singleton, so tests that set a
 * server time put it back to 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/utils/FormatError.h"
#include "core/utils/LocalDateTime.h"
#include "core/utils/SystemTime.h"
#include "core/utils/TimeUtils.h"
#include "engine/testing/TestHost.h"

namespace {

using Client::FormatError;
using Client::LocalDateTime;
using Client::SystemTime;
using Client::TimeUtils;

constexpr int32_t kUtc8 = 8 * 3600;
constexpr int64_t kHour = 3600000;

// New York in 2019: UTC-4 from 2019-03-10 07:00Z to 2019-11-03 06:00Z, else UTC-5.
int32_t NewYork2019(int64_t utcMillis) {
  const int64_t start = 1552201200000;  // 2019-03-10T07:00:00Z
  const int64_t end = 1572760800000;    // 2019-11-03T06:00:00Z
  // Takes milliseconds but returns seconds, the unit kUtc8 uses too. The start belongs to summer
  // time, the end does not: 1552201200000 gives -14400, 1572760800000 gives -18000.
  return utcMillis >= start && utcMillis < end ? -4 * 3600 : -5 * 3600;
}

class SystemTimeTest : public ::testing::Test {
 protected:
  SystemTimeTest() {
    // Exact comparisons need a clock that stands still between two calls; the tests move it
    // themselves.
    host_.clock().set_frameStep(0);
    host_.clock().SetUtcOffset(kUtc8);
  }
  // The instant of a local date and time in the current zone.
  static int64_t At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return SystemTime::ConvertDateTimeToUTC(LocalDateTime::FromParts(y, mo, d, h, mi, s, ms));
  }
  SystemTime& st() { return SystemTime::Singleton(); }
  engine::TestHost host_;
};

TEST_F(SystemTimeTest, ServerTimeRunsOnWithTheLocalClock) {
  st().set_ServerTime(1557200000000);
  host_.WarpWallClock(2000);
  EXPECT_EQ(st().ServerTime(), 1557200002000);
  st().set_ServerTime(0);
  EXPECT_EQ(st().ServerTime(), 0);
}

TEST_F(SystemTimeTest, RunTimeAndStopwatchCounts) {
  // Compared as a difference, so ticks counted before this test do not matter.
  int64_t before = st().GetCurrentRunTime();
  st().Tick(1500);
  st().Tick(700);
  EXPECT_EQ(st().GetCurrentRunTime() - before, 2200);
  // Microseconds are counted as such, not as milliseconds times 1000.
  const int64_t ms = st().GetMilliSeconds(), us = st().GetMicroSeconds();
  // Advance takes seconds: 0.000250 is 250 microseconds, too little to move the millisecond count.
  // The further 0.001 makes 1250 microseconds in total and moves it by one.
  host_.clock().Advance(0.000250);
  EXPECT_EQ(st().GetMilliSeconds(), ms);
  EXPECT_EQ(st().GetMicroSeconds(), us + 250);
  host_.clock().Advance(0.001);
  EXPECT_EQ(st().GetMilliSeconds(), ms + 1);
  EXPECT_EQ(st().GetMicroSeconds(), us + 1250);
}

TEST_F(SystemTimeTest, UtcPlusEightConversions) {
  EXPECT_EQ(At(1970, 1, 1, 8), 0);
  int64_t t = At(2019, 5, 7, 13, 45, 30, 250);
  // 13:45:30.250 at UTC+8 is 05:45:30.250Z.
  EXPECT_EQ(t, 1557207930250);
  EXPECT_EQ(st().GetDateInt(t), 20190507);
  // Hour, minute and second are cleared but the 250 milliseconds stay, so the result is not exact
  // midnight.
  EXPECT_EQ(st().GetZeroTime(t), At(2019, 5, 7, 0, 0, 0, 250));
  EXPECT_EQ(st().DaysInMonth(At(2019, 2, 10)), 28);
  EXPECT_EQ(st().DaysInMonth(At(2020, 2, 10)), 29);
  LocalDateTime back = SystemTime::ConvertUTCDatetime(t);
  EXPECT_EQ(back.Hour(), 13);
  EXPECT_EQ(back.Millisecond(), 250);
}

TEST_F(SystemTimeTest, DayOfWeekAndWeekOfMonth) {
  EXPECT_EQ(st().GetDayOfWeek(At(2019, 5, 5, 12)), 7);  // Sunday
  EXPECT_EQ(st().GetDayOfWeek(At(2019, 5, 6, 12)), 1);  // Monday
  // Weeks run from Monday to Sunday, and the days before the first Monday form week 1. In May that
  // is the 1st to the 5th, so the 6th opens week 2 and the 31st falls in week 5.
  struct Case {
    int month, day, week;
  } cases[] = {
      // May 2019 starts on a Wednesday.
      {5, 1, 1}, {5, 5, 1}, {5, 6, 2}, {5, 12, 2}, {5, 13, 3}, {5, 31, 5},
      // July 2019 starts on a Monday.
      {7, 1, 1}, {7, 7, 1}, {7, 8, 2}, {7, 14, 2}, {7, 15, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
    EXPECT_EQ(st().GetWeekOfMonth(At(2019, c.month, c.day, 23, 30)), c.week);
    // 00:10 at UTC+8 is 16:10Z on the day before, so counting by UTC dates would put 6 May in week
    // 1.
    EXPECT_EQ(st().GetWeekOfMonth(At(2019, c.month, c.day, 0, 10)), c.week);
  }
}

TEST_F(SystemTimeTest, SameDayWithAndWithoutAShiftedDayStart) {
  EXPECT_FALSE(st().IsTheSameDay(At(2019, 5, 7, 23, 59), At(2019, 5, 8, 0, 1)));
  EXPECT_TRUE(st().IsTheSameDay(At(2019, 5, 7, 0, 1), At(2019, 5, 7, 23, 59)));
  // Minus five hours, added to both times before their dates are compared, so a day starts at
  // 05:00. 02:00 on 8 May becomes 21:00 on 7 May and still counts as the 7th; 06:00 becomes 01:00
  // on the 8th.
  const int64_t minusFive = -18000000;
  EXPECT_TRUE(st().IsTheSameDay(At(2019, 5, 8, 2), At(2019, 5, 7, 23), minusFive));
  EXPECT_FALSE(st().IsTheSameDay(At(2019, 5, 8, 6), At(2019, 5, 7, 23), minusFive));
}

TEST_F(SystemTimeTest, DaylightSavingDatesUseTheirOwnOffset) {
  // Replaces the fixture's fixed offset with one that depends on the instant. Reading the summer
  // stamp with the winter offset would give 23:30 on 3 July, hence the times close to midnight.
  host_.clock().SetTimeZone(NewYork2019);
  // Summer (UTC-4): just after local midnight is still that day.
  int64_t summer = At(2019, 7, 4, 0, 30);
  EXPECT_EQ(summer, 1562214600000);  // 2019-07-04T04:30:00Z
  EXPECT_EQ(st().GetDateInt(summer), 20190704);
  EXPECT_EQ(st().GetZeroTime(1562256000000), 1562212800000);  // 12:00 EDT -> 00:00 EDT (04:00Z)
  EXPECT_EQ(st().GetDayOfWeek(summer), 4);                    // a Thursday
  EXPECT_FALSE(st().IsTheSameDay(At(2019, 7, 3, 23, 59), summer));
  // Winter (UTC-5) and the day of the change.
  EXPECT_EQ(At(2019, 1, 15, 0, 30), 1547530200000);  // 2019-01-15T05:30:00Z
  // Midnight of this day is still UTC-5, but 23:00 is UTC-4, or 03:00Z on the 11th. Converting
  // with midnight's offset would give 04:00Z, which reads back as 00:00 on 11 March.
  EXPECT_EQ(st().GetDateInt(At(2019, 3, 10, 23, 0)), 20190310);
  EXPECT_EQ(SystemTime::ConvertUTCDatetime(At(2019, 3, 10, 12)).Hour(), 12);
  EXPECT_EQ(st().GetDateByFormat(summer, "yyyy-MM-dd HH:mm"), "2019-07-04 00:30");
}

TEST_F(SystemTimeTest, DurationTexts) {
  EXPECT_EQ(SystemTime::GetTimeFormat(3725), "01:02:05");
  EXPECT_EQ(SystemTime::GetTimeFormat(360000), "100:00:00");
  // Without an hour field the minutes run past 59: 3725 = 62 * 60 + 5.
  EXPECT_EQ(SystemTime::GetTimeMinFormat(3725), "62:05");
  EXPECT_EQ(SystemTime::GetTimeMinFormat(5), "00:05");
  // Division and remainder truncate toward zero, so -5 splits into 0 minutes and -5 seconds.
  // FormatD2 pads the digits after the sign, which gives "-05".
  EXPECT_EQ(SystemTime::GetTimeMinFormat(-5), "00:-05");
  EXPECT_EQ(Client::FormatD2(-7), "-07");
}

TEST_F(SystemTimeTest, StampsWrittenWithPatterns) {
  const std::string seconds = "1557207930", millis = "1557207930250";
  // A single letter writes no leading zero and a doubled one does: "M" gives 5, "MM" gives 05. "h"
  // counts twelve hours, so 13 becomes 1 with PM from "tt"; quoted text and the Chinese characters
  // are copied as they are.
  struct Case {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"yyyy/MM/dd HH:mm:ss", "2019/05/07 13:45:30"},
      {"yyyy-M-d", "2019-5-7"},
      {"yyyy.MM.dd", "2019.05.07"},
      {"HH:mm", "13:45"},
      {"MM月dd日", "05月07日"},
      {"yy/M/d h:m tt", "19/5/7 1:45 PM"},
      {"HH:mm:ss.fff", "13:45:30.250"},
      {"'at' HH", "at 13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(st().GetStrByFormat(millis, c.pattern), c.text);
  }
  // The same instant in ten digits of seconds or thirteen of milliseconds gives the same text.
  EXPECT_EQ(st().GetStrByFormat(seconds, "yyyy/MM/dd HH:mm:ss"), st().GetStrByFormat(millis, "yyyy/MM/dd HH:mm:ss"));
  EXPECT_THROW(st().GetStrByFormat("15572079ab", "yyyy"), FormatError);
  EXPECT_THROW(st().GetStrByFormat("", "yyyy"), FormatError);
  // Ten characters long like a stamp in seconds, yet refused because of the sign.
  EXPECT_THROW(st().GetStrByFormat("-155720793", "yyyy"), FormatError);
}

TEST_F(SystemTimeTest, ParseDateOnTheServerClock) {
  // "-1", empty and null mean no date and return -1; malformed text throws instead, as the loop
  // below shows.
  EXPECT_EQ(st().ParseDate("-1"), -1);
  EXPECT_EQ(st().ParseDate(""), -1);
  EXPECT_EQ(st().ParseDate(nullptr), -1);
  // The server is 10 minutes ahead of the device.
  int64_t localNow = host_.clock().WallClockMillis();
  int64_t server = At(2019, 5, 7, 9, 0);
  st().set_ServerTime(server);
  // Computed from the host's clock, so the expectations hold whatever time it starts at. ParseDate
  // converts the text as local time, then adds this difference.
  int64_t offset = server - localNow;
  EXPECT_EQ(st().ParseDate("2019-05-07 10:30:00"), At(2019, 5, 7, 10, 30) + offset);
  EXPECT_EQ(st().ParseDate("2019-5-7T10:30"), At(2019, 5, 7, 10, 30) + offset);
  // A time without a date takes the day of the server time, 7 May; a date without a time means
  // local midnight.
  EXPECT_EQ(st().ParseDate("10:30"), At(2019, 5, 7, 10, 30) + offset);
  EXPECT_EQ(st().ParseDate("2019-05-08"), At(2019, 5, 8) + offset);
  // Values out of range are refused, not carried over: 30 February does not become 2 March.
  for (const char* bad : {"2019-13-01", "2019-02-30", "yesterday", "2019-05-07 25:00", "10h30"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(st().ParseDate(bad), FormatError);
  }
  st().set_ServerTime(0);
}

TEST(TimeUtilsText, PlaceholderDurations) {
  // Doubled letters pad to two digits and must be replaced before single ones, or "%mm" would
  // leave a stray "m". Larger units are taken off first: 90061 seconds is 1 day and 1 hour, not 25
  // hours.
  struct Case {
    const char* format;
    int64_t seconds;
    const char* text;
  } cases[] = {
      {"%hh:%mm", 3725, "01:02"},
      {"%h:%mm:%ss", 3725, "1:02:05"},
      {"%dd", 172800, "02"},
      {"%dd", 86399, "00"},
      {"%dd", 864000, "10"},
      {"%d天%h小时", 90061, "1天1小时"},
      {"%mm:%ss", 59, "00:59"},
      {"%ms", 5, "0s"},  // minutes first: "%m" is taken before "%ms"
      {"%hh:%mm", 4294967296 + 60, "00:01"},  // the low 32 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(TimeUtils::GetTimeStringV2(c.format, c.seconds), c.text);
    EXPECT_EQ(TimeUtils::GetTimeString(c.format, c.seconds), c.text);
  }
}

TEST(TimeUtilsText, RoughDurations) {
  // Anything under a minute shows as one minute; above that the largest unit is shown and the rest
  // dropped, so 61 seconds is also one minute.
  EXPECT_EQ(TimeUtils::FormatShowTime(59), "1分钟");
  EXPECT_EQ(TimeUtils::FormatShowTime(61), "1分钟");
  EXPECT_EQ(TimeUtils::FormatShowTime(7200), "2小时");
  EXPECT_EQ(TimeUtils::FormatShowTime(3 * 86400 + 5), "3天");
  // 90061 = 86400 + 3600 + 60 + 1, so each part is 1. A total instead of a remainder would give 25
  // hours.
  EXPECT_EQ(TimeUtils::getDay(90061), 1u);
  EXPECT_EQ(TimeUtils::getHour(90061), 1u);
  EXPECT_EQ(TimeUtils::getMinute(90061), 1u);
  EXPECT_EQ(TimeUtils::getSecond(90061), 1u);
}

class TimeUtilsClock : public ::testing::Test {
 protected:
  TimeUtilsClock() {
    host_.clock().set_frameStep(0);
    host_.clock().SetUtcOffset(kUtc8);
  }
  // A negative argument gives a time in the future. The clock must not move between this call and
  // the function under test.
  static LocalDateTime Ago(int64_t ms) { return Client::LocalTime::Now().AddMilliseconds(-ms); }
  engine::TestHost host_;
};

TEST_F(TimeUtilsClock, HowLongAgoAndUntil) {
  // The larger unit starts after its boundary: exactly 24 hours is still told in hours, while 36
  // hours is one day. Fractions are dropped, so 90 minutes is one hour and 10 days one week.
  struct Case {
    int64_t ms;
    const char* ago;
    const char* until;
  } cases[] = {
      {30 * 1000, "刚才", "马上"},
      {90 * 60 * 1000, "1小时前", "1小时后"},
      {24 * kHour, "24小时前", "24小时后"},
      {36 * kHour, "1天前", "1天后"},
      {10 * 24 * kHour, "1周前", "1周后"},
      {45 * 24 * kHour, "1个月前", "1个月后"},
      {400 * 24 * kHour, "1年前", "1年后"},
      {3 * 60 * 1000, "3分钟前", "3分钟后"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(TimeUtils::DateStringFromNow(Ago(c.ms)), c.ago);
    EXPECT_EQ(TimeUtils::DateStringFromAfter(Ago(-c.ms)), c.until);
  }
  // A time already past reads as "soon", not as a negative wait.
  EXPECT_EQ(TimeUtils::DateStringFromAfter(Ago(3 * kHour)), "马上");
}

TEST_F(TimeUtilsClock, UnixTimeAndTheUtcPlusEightEpoch) {
  host_.clock().SetWallClock(1557207930250);
  // The whole-second form drops the 250 milliseconds; the double forms below keep them.
  EXPECT_EQ(TimeUtils::GetUnixTime(), 1557207930u);
  EXPECT_DOUBLE_EQ(TimeUtils::GetTotalMilliseconds(), 1557207930250.0);
  EXPECT_DOUBLE_EQ(TimeUtils::GetTotalSeconds(), 1557207930.25);
  EXPECT_EQ(TimeUtils::GetLocalTime(1557207930).Hour(), 13);
  // One second past 08:00 on the first day, because the epoch is 08:00 local time at UTC+8.
  EXPECT_EQ(TimeUtils::GetUnixTime(LocalDateTime::FromParts(1970, 1, 1, 8, 0, 1)), 1u);
}

}  // namespace
