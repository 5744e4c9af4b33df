/*
 * Checks calendar dates, time spans and the replaceable wall clock. Dates are built from fields,
 * Unix milliseconds or text and compared through their tick count, which starts at 0001-01-01 and
 * runs at ten million per second. Bad fields fall back to the zero date and out-of-range sums stop
 * at the nearest limit, each with a warning, whereas parsing returns an empty result. The clock
 * and the log sink are shared by the whole process, so tests that replace them must put them back.
 */
#include "engine/core/datetime.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// Weekdays count from Sunday as 0, so Tuesday is 2. Days of the year count from 1: the ten months
// before November hold 304 days, and 304 + 14 = 318.
TEST(DateTime, UnixMillisAndFieldsAgree) {
  EXPECT_EQ(DateTime::fromUnixMillis(0).ticks, DateTime::kUnixEpochTicks);
  DateTime d = DateTime::fromUnixMillis(1700000000123);  // 2023-11-14 22:13:20.123 UTC, a Tuesday
  EXPECT_EQ(d.year(), 2023);
  EXPECT_EQ(d.month(), 11);
  EXPECT_EQ(d.day(), 14);
  EXPECT_EQ(d.hour(), 22);
  EXPECT_EQ(d.minute(), 13);
  EXPECT_EQ(d.second(), 20);
  EXPECT_EQ(d.millisecond(), 123);
  EXPECT_EQ(d.dayOfWeek(), 2);
  EXPECT_EQ(d.dayOfYear(), 318);
  EXPECT_EQ(d.toUnixMillis(), 1700000000123);
  EXPECT_EQ(DateTime::fromFields(2023, 11, 14, 22, 13, 20, 123), d);

  // The outer two are the first and last milliseconds of the range, years 1 and 9999. The value -1
  // lies just before the epoch, where rounding the wrong way would show, and the third falls on 29
  // February 2000.
  for (std::int64_t ms : {std::int64_t{-62135596800000}, std::int64_t{-1}, std::int64_t{951782400000},
                          std::int64_t{253402300799999}}) {
    EXPECT_EQ(DateTime::fromUnixMillis(ms).toUnixMillis(), ms);
  }
  // Zero ticks is the zero date.
  DateTime zero;
  EXPECT_EQ(zero.year(), 1);
  EXPECT_EQ(zero.month(), 1);
  EXPECT_EQ(zero.day(), 1);
  EXPECT_EQ(zero.dayOfWeek(), 1);  // a Monday
}

// The century rule shows in two cases that share day 60: 2000 is a leap year, so 29 February is 31
// + 29, while 1900 is not, so 1 March is 31 + 28 + 1.
TEST(DateTime, FieldsRoundTripAcrossLeapRules) {
  struct Case {
    int y, M, d, dayOfYear;
  };
  for (const Case& c : {Case{2000, 2, 29, 60}, Case{2024, 12, 31, 366}, Case{2023, 12, 31, 365},
                        Case{1900, 3, 1, 60}, Case{9999, 12, 31, 365}, Case{1, 1, 1, 1}}) {
    DateTime t = DateTime::fromFields(c.y, c.M, c.d, 23, 59, 59, 999);
    EXPECT_EQ(t.year(), c.y);
    EXPECT_EQ(t.month(), c.M);
    EXPECT_EQ(t.day(), c.d);
    EXPECT_EQ(t.dayOfYear(), c.dayOfYear);
    EXPECT_EQ(t.millisecond(), 999);
  }
}

// Values too large stop at kMaxTicks and those too small at 0, the same value that invalid fields
// give. A zero date alone therefore doesn't tell which of the two happened.
TEST(DateTime, InvalidFieldsGiveTheZeroDateWithAWarning) {
  auto capture = std::make_shared<log::CaptureSink>();
  auto previous = log::setSink(capture);
  EXPECT_EQ(DateTime::fromFields(2023, 2, 29).ticks, 0);
  EXPECT_EQ(DateTime::fromFields(1900, 2, 29).ticks, 0);
  EXPECT_EQ(DateTime::fromFields(2023, 13, 1).ticks, 0);
  EXPECT_EQ(DateTime::fromFields(2023, 1, 1, 24).ticks, 0);
  EXPECT_EQ(DateTime::fromFields(0, 1, 1).ticks, 0);
  EXPECT_EQ(DateTime::fromFields(std::numeric_limits<int>::max(), -5, 99).ticks, 0);
  EXPECT_EQ(DateTime::fromUnixMillis(std::numeric_limits<std::int64_t>::max()).ticks, DateTime::kMaxTicks);
  EXPECT_EQ(DateTime::fromUnixMillis(std::numeric_limits<std::int64_t>::min()).ticks, 0);
  EXPECT_EQ((DateTime{DateTime::kMaxTicks} + TimeSpan::fromDays(1)).ticks, DateTime::kMaxTicks);
  // The earlier sink goes back before the total is checked. Nine calls above went wrong, each with
  // one warning; the tryFromFields call below falls outside the count.
  log::setSink(previous);
  EXPECT_EQ(capture->count(log::Level::Warning), 9);
  EXPECT_FALSE(DateTime::tryFromFields(2023, 4, 31).has_value());
}

// A single letter prints without padding and a doubled one with two digits, while fff pads 45 ms
// to 045. Quoted text is copied, and a backslash makes the next letter literal, so dd\d gives 05d.
TEST(DateTime, FormatPatterns) {
  DateTime d = DateTime::fromFields(2024, 3, 5, 7, 8, 9, 45);
  struct Case {
    const char* pattern;
    const char* expected;
  };
  for (const Case& c : {Case{"yyyy/MM/dd", "2024/03/05"}, Case{"yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
                        Case{"M/d H:m:s", "3/5 7:8:9"}, Case{"HH:mm:ss.fff", "07:08:09.045"},
                        Case{"yy MMM ddd", "24 Mar Tue"}, Case{"'at' hh tt", "at 07 AM"},
                        Case{"dd\\d", "05d"}, Case{"", ""}}) {
    EXPECT_EQ(d.format(c.pattern), c.expected) << c.pattern;
  }
  EXPECT_EQ(d.defaultText(), "2024-03-05 07:08:09");
}

// An offset is subtracted to reach UTC: 21:30:15 at +09:00 is 12:30:15, and 00:30:15 at +12 falls
// on the day before. Text without a zone counts as UTC. Fractions are cut to seven digits, one per
// tick, so .12345678 adds 1234567 ticks.
TEST(DateTime, ParseAcceptsTheListedForms) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  const DateTime noon = DateTime::fromFields(2024, 3, 5, 12, 30, 15);
  const std::vector<Case> cases = {
      {"2024-03-05T12:30:15Z", noon},
      {"2024-03-05T12:30:15", noon},
      {"2024-03-05 12:30:15", noon},
      {"2024/03/05 12:30:15", noon},
      {"  2024/3/5 12:30:15 ", noon},
      {"2024-03-05T21:30:15+09:00", noon},
      {"2024-03-05T07:30:15-0500", noon},
      {"2024-03-05T12:30:15.250Z", noon + TimeSpan::fromMillis(250)},
      {"2024-03-05T12:30:15.12345678Z", DateTime{noon.ticks + 1234567}},
      {"2024/03/05", DateTime::fromFields(2024, 3, 5)},
      {"2024-03-05", DateTime::fromFields(2024, 3, 5)},
      {"2024-03-06T00:30:15+12", noon},
  };
  for (const auto& c : cases) {
    auto parsed = DateTime::parse(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
  }
}

// Separators must match each other, and the T form goes with dashes only. A point needs digits
// after it and an offset needs two-digit hours. Midnight of year 1 at +01:00 is refused because
// its UTC time would lie an hour before the zero date.
TEST(DateTime, ParseRefusesGarbage) {
  for (const char* text : {"", "2024", "2024-13-01", "2024-02-30", "2024/02/29 24:00:00", "2024-03-05T12:60:00",
                           "2024-03-05X", "2024-03-05T12:30:15Q", "2024/03/05T12:30:15", "2024-03/05",
                           "2024-03-05T12:30:15.Z", "2024-03-05T12:30:15+1", "0000-01-01", "0001-01-01T00:00:00+01:00",
                           "abcd-ef-gh", "2024-03-05 12:30:15 2024-03-05 12:30:15 2024-03-05 12:30:15 2024-03-05"}) {
    EXPECT_FALSE(DateTime::parse(text).has_value()) << text;
  }
}

TEST(DateTime, FormatThenParseRoundTrips) {
  for (std::int64_t ms : {std::int64_t{0}, std::int64_t{1700000000123}, std::int64_t{-62135596800000}}) {
    // T and Z aren't pattern letters and pass through as themselves. Whole milliseconds fit in
    // fff, so nothing is lost on the way.
    DateTime d = DateTime::fromUnixMillis(ms);
    auto back = DateTime::parse(d.format("yyyy-MM-ddTHH:mm:ss.fffZ"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, d);
  }
}

TEST(TimeSpan, TotalsAndComponents) {
  TimeSpan s = TimeSpan::fromDays(1) + TimeSpan::fromHours(2) + TimeSpan::fromMinutes(3) + TimeSpan::fromSeconds(4) +
               TimeSpan::fromMillis(5);
  EXPECT_EQ(s.days(), 1);
  EXPECT_EQ(s.hours(), 2);
  EXPECT_EQ(s.minutes(), 3);
  EXPECT_EQ(s.seconds(), 4);
  EXPECT_EQ(s.milliseconds(), 5);
  EXPECT_DOUBLE_EQ(s.totalHours(), 26.0 + 3.0 / 60 + 4.0 / 3600 + 0.005 / 3600);
  EXPECT_DOUBLE_EQ(TimeSpan::fromHours(36).totalDays(), 1.5);
  // Components truncate towards zero and share the sign: -25 hours is -1 day and -1 hour, not -2
  // days and 23 hours.
  EXPECT_EQ((-TimeSpan::fromHours(25)).days(), -1);
  EXPECT_EQ((-TimeSpan::fromHours(25)).hours(), -1);

  DateTime a = DateTime::fromFields(2024, 2, 28, 23);
  DateTime b = DateTime::fromFields(2024, 3, 1, 1);
  // The span crosses 29 February: 1 hour to midnight, 24 for the leap day and 1 more.
  EXPECT_EQ((b - a).totalHours(), 26.0);
  EXPECT_EQ(a + (b - a), b);
  EXPECT_LT(a, b);
  EXPECT_EQ(TimeSpan::fromSeconds(1e300).ticks, std::numeric_limits<std::int64_t>::max());
}

class WallClockTest : public ::testing::Test {
 protected:
  // Runs even when a test stops at a failed assertion, so a manual clock can't leak into later
  // tests.
  void TearDown() override { setWallClock(nullptr); }
};

TEST_F(WallClockTest, ManualClockDrivesNowAndLocalOffset) {
  // The offset is in minutes, 540 being nine hours. The clock is kept in UTC, so changing the
  // offset later moves local time and leaves utcNow alone.
  auto clock = std::make_shared<ManualWallClock>(DateTime::fromFields(2024, 3, 5, 14, 59, 59).toUnixMillis(), 540);
  setWallClock(clock);
  EXPECT_EQ(DateTime::utcNow(), DateTime::fromFields(2024, 3, 5, 14, 59, 59));
  // UTC+9: 23:59:59 local, then one second later the local day rolls over.
  EXPECT_EQ(DateTime::localNow(), DateTime::fromFields(2024, 3, 5, 23, 59, 59));
  clock->advance(TimeSpan::fromSeconds(1));
  EXPECT_EQ(DateTime::localNow().day(), 6);
  EXPECT_EQ(DateTime::utcNow().day(), 5);

  clock->setLocalOffsetMinutes(-300);
  EXPECT_EQ(DateTime::utcNow().toLocal(), DateTime::fromFields(2024, 3, 5, 10, 0, 0));
  EXPECT_EQ(&wallClock(), clock.get());
}

TEST_F(WallClockTest, NullRestoresTheSystemClock) {
  setWallClock(std::make_shared<ManualWallClock>(0));
  EXPECT_EQ(DateTime::utcNow().year(), 1970);
  setWallClock(nullptr);
  // Real time is running now, so only loose bounds can hold: a lower limit for the year and one
  // day either way for the offset.
  EXPECT_GE(DateTime::utcNow().year(), 2024);
  int offset = wallClock().localOffsetMinutes();
  EXPECT_GE(offset, -1440);
  EXPECT_LE(offset, 1440);
}

}  // namespace
}  // namespace engine
