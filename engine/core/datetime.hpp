#pragma once
// Instants, durations and the injectable wall clock. A DateTime carries no time-zone kind:
// instants stay UTC, and toLocal() gives the same clock reading shifted by the wall clock's
// offset, for display and day stamps only.

#include <atomic>
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in 100 ns ticks. A plain value.
struct TimeSpan {
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 600'000'000;
  static constexpr std::int64_t kTicksPerHour = 36'000'000'000;
  static constexpr std::int64_t kTicksPerDay = 864'000'000'000;

  std::int64_t ticks = 0;

  // Rounded to the nearest tick and saturated at the int64 range; NaN gives zero and a
  // warning.
  static TimeSpan fromDays(double days);
  static TimeSpan fromHours(double hours);
  static TimeSpan fromMinutes(double minutes);
  static TimeSpan fromSeconds(double seconds);
  static TimeSpan fromMillis(double millis);

  double totalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
  double totalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
  double totalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
  double totalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double totalMillis() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }

  // Whole components, truncated toward zero and carrying the span's sign.
  std::int64_t days() const { return ticks / kTicksPerDay; }
  int hours() const { return static_cast<int>((ticks / kTicksPerHour) % 24); }
  int minutes() const { return static_cast<int>((ticks / kTicksPerMinute) % 60); }
  int seconds() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }
  int milliseconds() const { return static_cast<int>((ticks / kTicksPerMillisecond) % 1000); }

  auto operator<=>(const TimeSpan&) const = default;
  TimeSpan operator-() const;
  TimeSpan operator+(TimeSpan o) const;
  TimeSpan operator-(TimeSpan o) const;
};

// An instant: 100 ns ticks since 0001-01-01 00:00 UTC, proleptic Gregorian, up to the end
// of 9999. Zero ticks is the "zero date". A plain value.
struct DateTime {
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  std::int64_t ticks = 0;

  // Out-of-range values are clamped into [0001-01-01, 9999-12-31] with a warning.
  static DateTime fromUnixMillis(std::int64_t millis);
  // Milliseconds since 1970 (floor for earlier instants).
  std::int64_t toUnixMillis() const;

  // Invalid fields (month 13, 30 February, hour 24 ...) log a warning and give the zero date.
  static DateTime fromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int millisecond = 0);
  static std::optional<DateTime> tryFromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                               int second = 0, int millisecond = 0);

  // From the process-wide wall clock, at millisecond resolution.
  static DateTime utcNow();
  static DateTime localNow();
  // This instant plus the wall clock's current local offset.
  DateTime toLocal() const;

  int year() const;
  int month() const;        // 1..12
  int day() const;          // 1..31
  int hour() const;         // 0..23
  int minute() const;
  int second() const;
  int millisecond() const;
  int dayOfWeek() const;    // 0 = Sunday .. 6 = Saturday
  int dayOfYear() const;    // 1..366
  // Midnight of this date.
  DateTime date() const;
  TimeSpan timeOfDay() const;

  static bool isLeapYear(int year);
  static int daysInMonth(int year, int month);  // 0 for an invalid month

  // Custom pattern, invariant culture: yyyy (yyy..., yy, y), MM/M, MMM/MMMM (English month
  // names), dd/d, ddd/dddd (English day names), HH/H, hh/h (12-hour), mm/m, ss/s, f..fffffff
  // (fraction digits, truncated), tt (AM/PM); '...' or "..." quote literal text, \ escapes
  // one character, everything else is copied.
  std::string format(std::string_view pattern) const;
  // "yyyy-MM-dd HH:mm:ss", the platform's default date-and-time text.
  std::string defaultText() const;

  // Accepts, with surrounding white space:
  //   yyyy-MM-dd[(T| )HH:mm[:ss[(.|,)fraction]]][Z|(+|-)HH[:]mm|(+|-)HH]
  //   yyyy/MM/dd[ HH:mm[:ss[.fraction]]]
  // Month, day, hour, minute and second may have one or two digits. An offset converts the
  // reading to UTC; without one the reading is taken as UTC. Anything else, or fields out
  // of range, gives nullopt (no log: callers use it to test text).
  static std::optional<DateTime> parse(std::string_view text);

  auto operator<=>(const DateTime&) const = default;
  // Results outside the representable range are clamped with a warning.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(DateTime other) const;
};

// The source of "now". Shared through setWallClock(); lives as long as its last holder.
// Implementations must be safe to call from any thread.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::int64_t utcMillis() const = 0;
  // Minutes to add to UTC to get local time (e.g. +540 for UTC+9).
  virtual int localOffsetMinutes() const = 0;
};

// The operating system's clock and time zone; the process-wide default.
class SystemWallClock : public WallClock {
 public:
  std::int64_t utcMillis() const override;
  int localOffsetMinutes() const override;
};

// A settable clock for tests (day rollovers and the like), usually held by the test and
// installed with setWallClock(). Thread-safe.
class ManualWallClock : public WallClock {
 public:
  explicit ManualWallClock(std::int64_t utcMillis = 0, int localOffsetMinutes = 0);

  std::int64_t utcMillis() const override;
  int localOffsetMinutes() const override;

  void setUtcMillis(std::int64_t millis);
  void set(DateTime utc);
  void advance(TimeSpan span);
  void advanceMillis(std::int64_t millis);
  // Clamped into [-1440, 1440] with a warning.
  void setLocalOffsetMinutes(int minutes);

 private:
  std::atomic<std::int64_t> millis_;
  std::atomic<int> offsetMinutes_;
};

// The process-wide wall clock used by utcNow()/localNow()/toLocal(). The reference stays
// valid until the next setWallClock(); a null clock restores the system clock.
WallClock& wallClock();
void setWallClock(std::shared_ptr<WallClock> clock);

}  // namespace engine
