/*
 * Turns tick counts into calendar fields and text and back, and supplies the current time from one
 * shared clock. Fields and patterns are read by clamping the ticks into range and splitting them
 * with dateParts, while tryFromFields does the reverse and also serves as the final check of
 * parse. Arithmetic first saturates at the int64 range and is then clamped to years 1 to 9999, so
 * an overflow can't wrap round to a plausible date. The current time and the local offset come
 * through currentClock, which copies the shared pointer under a mutex, so a clock may be replaced
 * while other threads are asking for the time.
 */
#include "engine/core/datetime.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// Days before each month: entry m-1 is the zero-based day of the year on which month m starts, and
// entry m is where it ends. The thirteenth entry gives December its length and stops the month
// search in dateParts.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The last whole millisecond of 9999, 253402300799999. fromUnixMillis compares against these two
// limits before it multiplies, so the product can't overflow.
constexpr std::int64_t kMaxMillisFromEpoch =
    (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
constexpr std::int64_t kMinMillisFromEpoch = -DateTime::kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;

// Days from 0001-01-01 to 1 January of `year`. For 1970, y is 1969: 718685 + 492 - 19 + 4 = 719162
// days, which times kTicksPerDay is kUnixEpochTicks.
std::int64_t daysToYear(int year) {
  std::int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

struct DateParts {
  int year, month, day, dayOfYear;
};

// Peels off whole cycles of 400, 100, 4 and 1 years, leaving n as the zero-based day within the
// year. Needs ticks in 0..kMaxTicks; callers pass them through validTicks first.
DateParts dateParts(std::int64_t ticks) {
  std::int64_t n = ticks / TimeSpan::kTicksPerDay;
  std::int64_t y400 = n / 146097;
  n -= y400 * 146097;
  std::int64_t y100 = n / 36524;
  // The last day of a 400-year cycle would otherwise open a fifth century. Day 146096 gives 4, is
  // held at 3, and comes out as 31 December 400 instead of a day in year 401. The y1 test below
  // does the same for the last day of a leap year.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  std::int64_t y4 = n / 1461;
  n -= y4 * 1461;
  std::int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  DateParts p{};
  p.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  p.dayOfYear = static_cast<int>(n + 1);
  // y1 == 3 means the year divides by 4. With y4 == 24 it is a century year, which is a leap year
  // only as the last of its 400.
  bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* table = leap ? kDaysToMonth366 : kDaysToMonth365;
  // n is at most 364, or 365 in a leap year, so the table's last entry ends the search. In a leap
  // year n = 59 passes 31 but not 60: month 2, day 29.
  int m = 1;
  while (n >= table[m]) ++m;
  p.month = m;
  p.day = static_cast<int>(n - table[m - 1] + 1);
  return p;
}

// Declared early because utcNow and toLocal need it; the definition stands with the clock state at
// the end.
std::shared_ptr<WallClock> currentClock();

// Takes sums that may already have saturated: the int64 extremes keep their sign, so they land on
// the right end of the range.
std::int64_t clampTicks(std::int64_t ticks, const char* what) {
  if (ticks < 0 || ticks > DateTime::kMaxTicks) {
    log::warn(std::string(what) + ": result outside 0001-01-01..9999-12-31; clamped");
    return ticks < 0 ? 0 : DateTime::kMaxTicks;
  }
  return ticks;
}

TimeSpan spanFrom(double value, double ticksPerUnit, const char* what) {
  if (std::isnan(value)) {
    log::warn(std::string("TimeSpan::") + what + ": NaN; using zero");
    return {};
  }
  // Halves round away from zero. Infinities pass through and are caught by the two range tests,
  // which must precede the cast: converting a double outside int64 is undefined.
  double t = std::round(value * ticksPerUnit);
  // 2^63 is exactly representable; anything at or beyond saturates.
  if (t >= 9223372036854775807.0) return {std::numeric_limits<std::int64_t>::max()};
  if (t <= -9223372036854775808.0) return {std::numeric_limits<std::int64_t>::min()};
  return {static_cast<std::int64_t>(t)};
}

// A sum overflows only when both operands have the same sign, so the sign of b tells which end was
// passed.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return r;
}

// Here the direction is reversed: subtracting a negative b can only overflow upwards.
std::int64_t saturatingSub(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r))
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return r;
}

// Pads with zeros but never cuts: 2024 at width 3 stays "2024".
void appendPadded(std::string& out, std::int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  out += digits;
}

// A cursor over text for parse().
struct Reader {
  std::string_view s;
  std::size_t i = 0;

  bool done() const { return i >= s.size(); }
  // The NUL given at the end matches none of the characters parse looks for, so accept and the
  // comparisons there need no bounds check of their own.
  char peek() const { return done() ? '\0' : s[i]; }
  bool accept(char c) {
    if (peek() != c) return false;
    ++i;
    return true;
  }
  // Reads minDigits..maxDigits decimal digits.
  bool number(int minDigits, int maxDigits, int& value) {
    // Digits beyond maxDigits stay unread for the next step to refuse: in "2024-01-123" the day
    // reads 12 and the left-over 3 fails the parse. The cursor isn't put back on failure, so a
    // caller has to give up. Callers ask for at most four digits, which can't overflow an int.
    int count = 0;
    value = 0;
    while (count < maxDigits && !done() && s[i] >= '0' && s[i] <= '9') {
      value = value * 10 + (s[i] - '0');
      ++i;
      ++count;
    }
    return count >= minDigits;
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------

TimeSpan TimeSpan::fromDays(double days) { return spanFrom(days, kTicksPerDay, "fromDays"); }
TimeSpan TimeSpan::fromHours(double hours) { return spanFrom(hours, kTicksPerHour, "fromHours"); }
TimeSpan TimeSpan::fromMinutes(double minutes) { return spanFrom(minutes, kTicksPerMinute, "fromMinutes"); }
TimeSpan TimeSpan::fromSeconds(double seconds) { return spanFrom(seconds, kTicksPerSecond, "fromSeconds"); }
TimeSpan TimeSpan::fromMillis(double millis) { return spanFrom(millis, kTicksPerMillisecond, "fromMillis"); }

TimeSpan TimeSpan::operator-() const {
  // The smallest int64 has no positive counterpart, and negating it would be undefined, so it
  // becomes the largest value, one tick short.
  return {ticks == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -ticks};
}
TimeSpan TimeSpan::operator+(TimeSpan o) const { return {saturatingAdd(ticks, o.ticks)}; }
TimeSpan TimeSpan::operator-(TimeSpan o) const { return {saturatingSub(ticks, o.ticks)}; }

// ---------------------------------------------------------------------------------------

DateTime DateTime::fromUnixMillis(std::int64_t millis) {
  if (millis > kMaxMillisFromEpoch || millis < kMinMillisFromEpoch) {
    log::warn("DateTime::fromUnixMillis: " + std::to_string(millis) + " outside 0001..9999; clamped");
    // The upper clamp is the last tick of 9999, slightly later than the last whole millisecond
    // converts to.
    return {millis < 0 ? 0 : kMaxTicks};
  }
  return {kUnixEpochTicks + millis * TimeSpan::kTicksPerMillisecond};
}

std::int64_t DateTime::toUnixMillis() const {
  // Dividing before subtracting is what makes this a floor: both quotients come from non-negative
  // numbers in a valid date. One tick before 1970 gives -1; subtracting first would truncate it to
  // 0.
  return ticks / TimeSpan::kTicksPerMillisecond - kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
}

bool DateTime::isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::daysInMonth(int year, int month) {
  // Keeps the index inside the table. tryFromFields also tests the month before it asks for the
  // length.
  if (month < 1 || month > 12) return 0;
  const int* table = isLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return table[month] - table[month - 1];
}

std::optional<DateTime> DateTime::tryFromFields(int year, int month, int day, int hour, int minute, int second,
                                                int millisecond) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return std::nullopt;
  const int* table = isLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // For 2024-03-01 the table adds 60 and the day adds 0, since days count from zero.
  std::int64_t days = daysToYear(year) + table[month - 1] + day - 1;
  std::int64_t t = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                   minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
                   millisecond * TimeSpan::kTicksPerMillisecond;
  return DateTime{t};
}

DateTime DateTime::fromFields(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  // The zero date is also a valid 0001-01-01, so a caller that must tell failure apart uses
  // tryFromFields.
  if (auto d = tryFromFields(year, month, day, hour, minute, second, millisecond)) return *d;
  log::warn("DateTime::fromFields: invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
            std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
            std::to_string(second) + "." + std::to_string(millisecond) + "; using the zero date");
  return {};
}

// The temporary shared pointer lives to the end of the expression and so keeps the clock alive
// during the call.
DateTime DateTime::utcNow() { return fromUnixMillis(currentClock()->utcMillis()); }
DateTime DateTime::localNow() { return utcNow().toLocal(); }

DateTime DateTime::toLocal() const {
  // Nothing marks the result as local: calling toLocal on it shifts it again, and toUnixMillis
  // would be off by the offset.
  return {clampTicks(saturatingAdd(ticks, static_cast<std::int64_t>(currentClock()->localOffsetMinutes()) * TimeSpan::kTicksPerMinute),
                     "DateTime::toLocal")};
}

// Out-of-range ticks (a hand-built DateTime) read as the nearest valid instant.
static std::int64_t validTicks(std::int64_t t) { return t < 0 ? 0 : (t > DateTime::kMaxTicks ? DateTime::kMaxTicks : t); }

int DateTime::year() const { return dateParts(validTicks(ticks)).year; }
int DateTime::month() const { return dateParts(validTicks(ticks)).month; }
int DateTime::day() const { return dateParts(validTicks(ticks)).day; }
int DateTime::dayOfYear() const { return dateParts(validTicks(ticks)).dayOfYear; }
// Tick zero is a midnight, so the remainder of the whole hours is the hour of the day; minutes and
// seconds work alike.
int DateTime::hour() const { return static_cast<int>((validTicks(ticks) / TimeSpan::kTicksPerHour) % 24); }
int DateTime::minute() const { return static_cast<int>((validTicks(ticks) / TimeSpan::kTicksPerMinute) % 60); }
int DateTime::second() const { return static_cast<int>((validTicks(ticks) / TimeSpan::kTicksPerSecond) % 60); }
int DateTime::millisecond() const {
  return static_cast<int>((validTicks(ticks) / TimeSpan::kTicksPerMillisecond) % 1000);
}
// 0001-01-01 was a Monday.
int DateTime::dayOfWeek() const { return static_cast<int>((validTicks(ticks) / TimeSpan::kTicksPerDay + 1) % 7); }
DateTime DateTime::date() const {
  std::int64_t t = validTicks(ticks);
  return {t - t % TimeSpan::kTicksPerDay};
}
TimeSpan DateTime::timeOfDay() const { return {validTicks(ticks) % TimeSpan::kTicksPerDay}; }

std::string DateTime::format(std::string_view pattern) const {
  std::int64_t t = validTicks(ticks);
  DateParts p = dateParts(t);
  int h = static_cast<int>((t / TimeSpan::kTicksPerHour) % 24);
  std::string out;
  out.reserve(pattern.size() + 8);
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    // The length of a run of equal letters selects the form. Quotes, escapes and plain characters
    // ignore it and advance by their own step.
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    int n = static_cast<int>(run);
    switch (c) {
      case 'y':
        // One or two letters give the year within its century: 2005 is "5" with y and "05" with
        // yy. Longer runs give the full year, padded.
        if (n <= 2) appendPadded(out, p.year % 100, n);
        else appendPadded(out, p.year, n);
        break;
      case 'M':
        if (n <= 2) appendPadded(out, p.month, n);
        else if (n == 3) out.append(kMonthNames[p.month - 1], 3);
        else out += kMonthNames[p.month - 1];
        break;
      case 'd':
        if (n <= 2) appendPadded(out, p.day, n);
        else if (n == 3) out.append(kDayNames[dayOfWeek()], 3);
        else out += kDayNames[dayOfWeek()];
        break;
      case 'H': appendPadded(out, h, std::min(n, 2)); break;
      // Midnight and noon both read 12, and 13 reads 1.
      case 'h': appendPadded(out, h % 12 == 0 ? 12 : h % 12, std::min(n, 2)); break;
      case 'm': appendPadded(out, (t / TimeSpan::kTicksPerMinute) % 60, std::min(n, 2)); break;
      case 's': appendPadded(out, (t / TimeSpan::kTicksPerSecond) % 60, std::min(n, 2)); break;
      case 'f': {
        int digits = std::min(n, 7);
        std::int64_t fraction = t % TimeSpan::kTicksPerSecond;
        // Division drops the low digits without rounding, so a time can't spill into the next
        // second. 0.05 s is 500000 ticks; for fff it becomes 50 and is padded to "050".
        for (int k = digits; k < 7; ++k) fraction /= 10;
        appendPadded(out, fraction, digits);
        break;
      }
      case 't':
        if (n == 1) out.push_back(h < 12 ? 'A' : 'P');
        else out += h < 12 ? "AM" : "PM";
        break;
      case '\'':
      case '"': {
        std::size_t close = pattern.find(c, i + 1);
        // An unclosed quote takes the rest of the pattern as literal text; i then passes the end
        // and the loop stops.
        std::size_t end = close == std::string_view::npos ? pattern.size() : close;
        out.append(pattern.substr(i + 1, end - i - 1));
        i = end + 1;
        continue;
      }
      case '\\':
        // A backslash at the very end has nothing to escape and adds nothing.
        if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
        i += 2;
        continue;
      default:
        out.push_back(c);
        i += 1;
        continue;
    }
    i += run;
  }
  return out;
}

std::string DateTime::defaultText() const { return format("yyyy-MM-dd HH:mm:ss"); }

std::optional<DateTime> DateTime::parse(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // Measured after trimming, so surrounding white space doesn't count towards the limit.
  if (text.size() > 64) return std::nullopt;

  Reader r{text};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::int64_t fractionTicks = 0;
  if (!r.number(4, 4, year)) return std::nullopt;
  // Remembered because the second separator must be the same: "2024-01/02" is refused.
  char sep = r.peek();
  if (sep != '-' && sep != '/') return std::nullopt;
  ++r.i;
  if (!r.number(1, 2, month) || !r.accept(sep) || !r.number(1, 2, day)) return std::nullopt;

  bool iso = sep == '-';
  if (!r.done()) {
    // Anything after the date has to begin with a time, so an offset directly behind the date, as
    // in "2024-01-01Z", is refused.
    if (!(r.accept(' ') || (iso && (r.accept('T') || r.accept('t'))))) return std::nullopt;
    if (!r.number(1, 2, hour) || !r.accept(':') || !r.number(1, 2, minute)) return std::nullopt;
    if (r.accept(':')) {
      if (!r.number(1, 2, second)) return std::nullopt;
      if (r.peek() == '.' || (iso && r.peek() == ',')) {
        ++r.i;
        int count = 0;
        // The first digit is worth a tenth of this, 1000000 ticks, and each further one ten times
        // less: ".25" adds 2000000 + 500000. Scale reaches 1 after seven digits.
        std::int64_t scale = TimeSpan::kTicksPerSecond;
        while (!r.done() && r.peek() >= '0' && r.peek() <= '9') {
          // Digits beyond the tick resolution are read and dropped.
          if (scale > 1) {
            scale /= 10;
            fractionTicks += (r.peek() - '0') * scale;
          }
          ++r.i;
          ++count;
        }
        // A decimal mark needs at least one digit after it.
        if (count == 0) return std::nullopt;
      }
    }
  }
  std::int64_t offsetMinutes = 0;
  if (!r.done()) {
    if (!iso) return std::nullopt;
    if (r.accept('Z') || r.accept('z')) {
    } else if (r.peek() == '+' || r.peek() == '-') {
      bool negative = r.peek() == '-';
      ++r.i;
      int oh = 0, om = 0;
      if (!r.number(2, 2, oh)) return std::nullopt;
      if (!r.done()) {
        // The colon is optional, so the result is ignored; once anything follows the hours, two
        // minute digits are required.
        r.accept(':');
        if (!r.number(2, 2, om)) return std::nullopt;
      }
      if (oh > 14 || om > 59) return std::nullopt;
      // The sign covers hours and minutes together: -03:30 is -210.
      offsetMinutes = (negative ? -1 : 1) * (oh * 60 + om);
    } else {
      return std::nullopt;
    }
  }
  if (!r.done()) return std::nullopt;

  // Milliseconds are passed as 0 because the fraction is added below in ticks, which keeps all
  // seven digits.
  auto base = tryFromFields(year, month, day, hour, minute, second, 0);
  if (!base) return std::nullopt;
  // The offset is subtracted to reach UTC: 2024-01-01T00:30+09:00 becomes 2023-12-31 15:30.
  std::int64_t t = base->ticks + fractionTicks - offsetMinutes * TimeSpan::kTicksPerMinute;
  // The offset or fraction is applied after the field check, so the range is tested again. Unlike
  // the operators, this refuses instead of clamping: 0001-01-01T00:00+01:00 gives nullopt.
  if (t < 0 || t > kMaxTicks) return std::nullopt;
  return DateTime{t};
}

DateTime DateTime::operator+(TimeSpan span) const {
  return {clampTicks(saturatingAdd(ticks, span.ticks), "DateTime + TimeSpan")};
}
DateTime DateTime::operator-(TimeSpan span) const {
  return {clampTicks(saturatingSub(ticks, span.ticks), "DateTime - TimeSpan")};
}
// Two dates in range differ by far less than int64 holds; saturation matters just for hand-built
// ticks.
TimeSpan DateTime::operator-(DateTime other) const { return {saturatingSub(ticks, other.ticks)}; }

// ---------------------------------------------------------------------------------------

std::int64_t SystemWallClock::utcMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::localOffsetMinutes() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the system can't convert the time, local time equals UTC.
  if (!localtime_r(&now, &local)) return 0;
  // tm_gmtoff is in seconds east of UTC and includes daylight saving at this moment; a part of a
  // minute is dropped.
  return static_cast<int>(local.tm_gmtoff / 60);
}

ManualWallClock::ManualWallClock(std::int64_t utcMillis, int localOffsetMinutes) : millis_(utcMillis), offsetMinutes_(0) {
  // Goes through the setter so that the constructor's argument gets the same clamp and warning.
  setLocalOffsetMinutes(localOffsetMinutes);
}

std::int64_t ManualWallClock::utcMillis() const { return millis_.load(); }
int ManualWallClock::localOffsetMinutes() const { return offsetMinutes_.load(); }
void ManualWallClock::setUtcMillis(std::int64_t millis) { millis_.store(millis); }
void ManualWallClock::set(DateTime utc) { millis_.store(utc.toUnixMillis()); }
// The part below a millisecond is dropped on each call, so repeated advances of 9999 ticks leave
// the clock where it was.
void ManualWallClock::advance(TimeSpan span) { advanceMillis(span.ticks / TimeSpan::kTicksPerMillisecond); }

void ManualWallClock::advanceMillis(std::int64_t millis) {
  std::int64_t current = millis_.load();
  // A failed exchange reloads `current`, so the sum is recomputed from the newest value and
  // concurrent advances all count. A plain atomic add would wrap where this saturates.
  while (!millis_.compare_exchange_weak(current, saturatingAdd(current, millis))) {
  }
}

void ManualWallClock::setLocalOffsetMinutes(int minutes) {
  if (minutes < -1440 || minutes > 1440) {
    log::warn("ManualWallClock: local offset " + std::to_string(minutes) + " minutes outside a day; clamped");
    minutes = minutes < 0 ? -1440 : 1440;
  }
  offsetMinutes_.store(minutes);
}

namespace {

// The mutex guards the pointer, not the clock behind it. The pointer is never null: it starts with
// the system clock, and setWallClock replaces a null.
struct ClockState {
  std::mutex mutex;
  std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
};

ClockState& clockState() {
  // Never destroyed: threads may still read the clock while the process exits.
  static ClockState* state = new ClockState();
  return *state;
}

// A counted copy, so a clock swapped out on another thread stays alive for this call.
std::shared_ptr<WallClock> currentClock() {
  ClockState& s = clockState();
  std::lock_guard lock(s.mutex);
  // The copy is made under the lock, which is released on return, so the clock's own methods run
  // without the mutex held.
  return s.clock;
}

}  // namespace

WallClock& wallClock() {
  ClockState& s = clockState();
  std::lock_guard lock(s.mutex);
  // Unlike currentClock this adds no owner: the reference is good for as long as the state or
  // another holder keeps the clock.
  return *s.clock;
}

void setWallClock(std::shared_ptr<WallClock> clock) {
  ClockState& s = clockState();
  std::lock_guard lock(s.mutex);
  // If the old clock has no other holder it is destroyed here with the mutex held, so a clock's
  // destructor must not call back into these functions.
  s.clock = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

}  // namespace engine
