/*
 * Turns numbers into text, expands placeholder patterns and converts between UTF-8 and UTF-16. A
 * pattern is scanned once; each placeholder yields an argument index, an alignment and a format,
 * and the value is formatted before it is padded. Apart from hexadecimal and plain text, numeric
 * formatting goes through an exact decimal digit string that is rounded first and laid out
 * afterwards, since the layout helpers only read digits. Bad patterns and formats are logged and
 * still produce output. The Unicode helpers share one decoder, so they agree on what counts as an
 * invalid sequence.
 */
#include "engine/core/text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.hpp"

namespace engine::text {
namespace {

// Largest precision, width or alignment a format may ask for; larger requests are clamped
// (precision) or refused (alignment) so outside text cannot make us allocate without bound.
constexpr int kMaxPrecision = 100;
constexpr long kMaxAlignment = 10000;
constexpr std::size_t kMaxLoggedPattern = 120;

// Keeps log lines short when a pattern or value comes from outside.
std::string clipForLog(std::string_view s) {
  if (s.size() <= kMaxLoggedPattern) return std::string(s);
  return std::string(s.substr(0, kMaxLoggedPattern)) + "...";
}

// A decimal number: value = 0.d1 d2 d3 ... x 10^exponent. `digits` has no leading or
// trailing zeros; zero is an empty digit string.
struct Decimal {
  // 123.45 is held as "12345" with exponent 3, and 0.00123 as "123" with exponent -2. The sign is
  // kept even for zero, so code that prints has to decide whether to show it.
  bool negative = false;
  std::string digits;
  int exponent = 0;

  bool isZero() const { return digits.empty(); }
};

void normalize(Decimal& d) {
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  // Each leading zero removed lowers the exponent, while trailing zeros do not affect it: "00120"
  // with exponent 3 becomes "12" with exponent 1, still 1.2.
  d.exponent -= static_cast<int>(lead);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exponent = 0;
}

Decimal fromUnsigned(std::uint64_t magnitude, bool negative) {
  Decimal d;
  d.negative = negative;
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  d.digits.assign(buf, r.ptr);
  // The digit count is taken before trailing zeros are stripped: 1200 gives exponent 4 and then
  // digits "12".
  d.exponent = static_cast<int>(d.digits.size());
  normalize(d);
  return d;
}

// Exact decimal expansion of a finite double. A double's fraction has at most 1074 digits;
// we ask std::to_chars for exactly as many as the value has, which it prints exactly.
Decimal fromDouble(double v) {
  Decimal d;
  d.negative = std::signbit(v);
  double a = std::fabs(v);
  // A negative zero leaves here with its sign set and no digits.
  if (a == 0) return d;
  int exp2 = 0;
  std::frexp(a, &exp2);
  // a = M * 2^(exp2 - 53) with integer M, so 53 - exp2 fraction digits are exact.
  int precision = std::clamp(53 - exp2, 0, 1074);
  // The extra 330 characters leave room for the 309 integer digits of the largest double and the
  // point.
  std::string buf(static_cast<std::size_t>(precision) + 330, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed,
                         precision);
  std::string_view text(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
  std::size_t dot = text.find('.');
  std::string_view intPart = text.substr(0, dot);
  // With precision 0 the text has no point and the fraction is empty.
  std::string_view fracPart = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  d.digits.reserve(intPart.size() + fracPart.size());
  d.digits.append(intPart);
  d.digits.append(fracPart);
  // A value below one contributes its "0" here, and normalize takes it back: 0.25 starts as
  // "025..." with exponent 1 and ends as "25" with exponent 0.
  d.exponent = static_cast<int>(intPart.size());
  normalize(d);
  return d;
}

// Keeps `keep` leading digits, rounding half away from zero on the exact digits.
void roundToDigits(Decimal& d, int keep) {
  if (d.isZero()) return;
  // The value is then below a tenth of the last kept unit and becomes zero: 0.0006 to two decimals
  // has exponent -3, so keep is -1.
  if (keep < 0) {
    d.digits.clear();
    d.exponent = 0;
    return;
  }
  if (static_cast<std::size_t>(keep) >= d.digits.size()) return;
  // One digit decides, because the digits are exact. The double written 2.675 is stored slightly
  // below that, so two decimals give 2.67. With keep = 0 the first digit decides: 0.006 becomes
  // 0.01.
  bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // The carry ran through every kept digit: 9.99 to one decimal turns "99" into "00", then "100"
    // with exponent 2, which is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  normalize(d);
}

// Rounds to `decimals` digits after the decimal point.
void roundToDecimals(Decimal& d, int decimals) { roundToDigits(d, d.exponent + decimals); }

// Digit at a position counted from the decimal point: 0 is the units digit, 1 the tens,
// -1 the tenths.
char digitAt(const Decimal& d, int position) {
  // For 123.45, position 0 gives index 2 ('3') and position -1 gives index 3 ('4'). Positions
  // outside the digits read as '0', which supplies the padding on both sides.
  int index = d.exponent - 1 - position;
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

// Integer-part digits, at least `minDigits` of them (zero-padded).
std::string integerDigits(const Decimal& d, int minDigits) {
  // With minDigits 0 a value below one yields an empty string, which custom formats use to print
  // ".5".
  int count = std::max(d.exponent, minDigits);
  std::string out;
  out.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int p = count - 1; p >= 0; --p) out.push_back(digitAt(d, p));
  return out;
}

std::string fractionDigits(const Decimal& d, int count) {
  std::string out;
  for (int p = 1; p <= count; ++p) out.push_back(digitAt(d, -p));
  return out;
}

// Expects digits without a sign, because commas are placed by how many digits remain: "1234567"
// becomes "1,234,567".
std::string groupThousands(const std::string& digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(digits[i]);
    std::size_t remaining = n - 1 - i;
    if (remaining > 0 && remaining % 3 == 0) out.push_back(',');
  }
  return out;
}

std::string exponentText(int exponent, char letter, int minDigits) {
  std::string out(1, letter);
  out.push_back(exponent < 0 ? '-' : '+');
  std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
  // minDigits is a minimum only: 5 with three digits gives "005", while 300 with two stays "300".
  if (static_cast<int>(e.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - e.size(), '0');
  out += e;
  return out;
}

// Fixed text of a rounded decimal with `decimals` fraction digits (all shown).
std::string fixedText(const Decimal& d, int decimals, bool group) {
  std::string intDigits = integerDigits(d, 1);
  std::string out;
  // No minus is shown once rounding has left zero, so -0.001 with two decimals reads "0.00".
  if (d.negative && !d.isZero()) out.push_back('-');
  out += group ? groupThousands(intDigits) : intDigits;
  if (decimals > 0) {
    out.push_back('.');
    out += fractionDigits(d, decimals);
  }
  return out;
}

// Scientific text "d.dddE+XX" of a decimal already rounded to its significant digits.
// When `fixedFraction` >= 0 exactly that many fraction digits are written.
std::string scientificText(const Decimal& d, char letter, int expDigits, int fixedFraction) {
  std::string out;
  if (d.negative && !d.isZero()) out.push_back('-');
  std::string digits = d.isZero() ? "0" : d.digits;
  // The digits stand for 0.d1d2..., while scientific text starts at d1, so the exponent drops by
  // one.
  int exponent = d.isZero() ? 0 : d.exponent - 1;
  out.push_back(digits[0]);
  std::string rest = digits.substr(1);
  // Restores zeros that normalize stripped: 1500 with three fraction digits has rest "5", padded
  // to "500". A longer rest would be cut without rounding, so callers round first.
  if (fixedFraction >= 0) rest.resize(static_cast<std::size_t>(fixedFraction), '0');
  if (!rest.empty()) {
    out.push_back('.');
    out += rest;
  }
  out += exponentText(exponent, letter, expDigits);
  return out;
}

// General text of a rounded decimal: scientific when the decimal exponent is below -4 or
// the integer part would need more than max(precision, digits) digits (so 16777216f stays
// fixed but 1e7f reads "1E+07"), fixed otherwise. Used by shortest() and the G format.
std::string generalText(const Decimal& d, int precision, char letter) {
  // Negative zero keeps its sign here; a caller that does not want "-0" clears the flag
  // beforehand.
  if (d.isZero()) return d.negative ? "-0" : "0";
  int integerCount = d.exponent;
  int limit = std::max(precision, static_cast<int>(d.digits.size()));
  // The exponent is one above the scientific one: 0.0001 has -3 and stays fixed, 0.00001 has -4
  // and reads "1E-05".
  if (integerCount < -3 || integerCount > limit) return scientificText(d, letter, 2, -1);
  std::string out;
  if (d.negative) out.push_back('-');
  out += integerDigits(d, 1);
  // Zero or negative for whole numbers such as 1200, which then get no point.
  int fraction = static_cast<int>(d.digits.size()) - d.exponent;
  if (fraction > 0) {
    out.push_back('.');
    out += fractionDigits(d, fraction);
  }
  return out;
}

// A template so that std::to_chars sees the original type: 0.1f prints as "0.1", whereas the same
// value widened to double would need many more digits. The precision does not round; it only sets
// where scientific text begins.
template <typename T>
std::string shortestOf(T value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Scientific form gives the shortest round-trip digits and their exponent.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  Decimal d;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    d.negative = true;
    ++pos;
  }
  std::size_t e = text.find('e');
  for (std::size_t i = pos; i < e; ++i)
    if (text[i] != '.') d.digits.push_back(text[i]);
  int exponent = 0;
  // std::from_chars rejects a leading '+', so that sign is skipped, while a '-' is left for it to
  // read.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  // "1.5e+03" gives digits "15" and exponent 4, in the 0.d1d2 form that Decimal uses.
  d.exponent = exponent + 1;
  normalize(d);
  return generalText(d, precision, 'E');
}

// ---------------------------------------------------------------------------------------
// Formatting of one value.

bool isInteger(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Int32 || a.kind() == FormatArg::Kind::Int64 ||
         a.kind() == FormatArg::Kind::UInt64;
}
bool isFloating(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Float || a.kind() == FormatArg::Kind::Double;
}

Decimal toDecimal(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::Int32:
    case FormatArg::Kind::Int64: {
      std::int64_t v = a.intValue();
      // Negating in unsigned arithmetic also covers the minimum, whose magnitude does not fit in a
      // signed 64-bit integer.
      std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
      return fromUnsigned(magnitude, v < 0);
    }
    case FormatArg::Kind::UInt64: return fromUnsigned(a.uintValue(), false);
    case FormatArg::Kind::Float:
    case FormatArg::Kind::Double: return fromDouble(a.doubleValue());
    // Strings and bools have no digits; formatValue returns their plain text before a conversion
    // could be asked for.
    default: return {};
  }
}

std::string defaultText(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::Int32:
    case FormatArg::Kind::Int64: return std::to_string(a.intValue());
    case FormatArg::Kind::UInt64: return std::to_string(a.uintValue());
    // Floats use their own overload so the digits are the shortest for single precision.
    case FormatArg::Kind::Float: return shortest(a.floatValue());
    case FormatArg::Kind::Double: return shortest(a.doubleValue());
    case FormatArg::Kind::String: return a.stringValue();
    case FormatArg::Kind::Bool: return a.boolValue() ? "True" : "False";
  }
  return {};
}

std::string nonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

bool nonFinite(const FormatArg& a) { return isFloating(a) && !std::isfinite(a.doubleValue()); }

// Fallback for a format the value's kind cannot take: 2.5 with "D" is logged and prints "2.5".
std::string notApplicable(const FormatArg& a, std::string_view fmt) {
  log::warn("text::format: format \"" + clipForLog(fmt) + "\" does not apply to the value \"" +
            clipForLog(defaultText(a)) + "\"; printing it plainly");
  return defaultText(a);
}

std::string hexText(const FormatArg& a, bool upper, int minDigits) {
  std::uint64_t bits = 0;
  switch (a.kind()) {
    case FormatArg::Kind::Int32:
      // Narrowing first keeps the width of the type: an Int32 of -1 prints as 8 hex digits, not
      // 16.
      bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(a.intValue()));
      break;
    case FormatArg::Kind::Int64: bits = static_cast<std::uint64_t>(a.intValue()); break;
    default: bits = a.uintValue(); break;
  }
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
  std::string digits(buf, r.ptr);
  if (upper) {
    for (char& c : digits) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
  }
  // A precision of -1, meaning none was given, never asks for padding.
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  return digits;
}

// Standard format: one letter and an optional precision of up to three digits.
bool parseStandard(std::string_view fmt, char& letter, int& precision) {
  // Four characters are a letter and three digits. Something longer, such as "F1000", is not
  // refused outright but goes on to be read as a custom format.
  if (fmt.empty() || fmt.size() > 4) return false;
  char c = fmt[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  for (std::size_t i = 1; i < fmt.size(); ++i)
    if (fmt[i] < '0' || fmt[i] > '9') return false;
  letter = c;
  // -1 marks a missing precision, so each format can apply its own default and tell it from an
  // explicit 0.
  precision = -1;
  if (fmt.size() > 1) {
    precision = 0;
    for (std::size_t i = 1; i < fmt.size(); ++i) precision = precision * 10 + (fmt[i] - '0');
    if (precision > kMaxPrecision) {
      log::warn("text::format: precision " + std::to_string(precision) + " in \"" + std::string(fmt) +
                "\" clamped to " + std::to_string(kMaxPrecision));
      precision = kMaxPrecision;
    }
  }
  return true;
}

std::string standardFormat(const FormatArg& a, std::string_view fmt, char letter, int precision) {
  char upper = static_cast<char>(letter >= 'a' ? letter - 'a' + 'A' : letter);
  if (upper == 'X') {
    if (!isInteger(a)) return notApplicable(a, fmt);
    return hexText(a, letter == 'X', precision);
  }
  if (upper == 'D') {
    if (!isInteger(a)) return notApplicable(a, fmt);
    Decimal d = toDecimal(a);
    // Precision is a minimum digit count here, and the minus is not counted: -42 with "D5" gives
    // "-00042".
    std::string digits = integerDigits(d, std::max(precision, 1));
    return (d.negative && !d.isZero() ? "-" : "") + digits;
  }
  if (upper != 'F' && upper != 'N' && upper != 'E' && upper != 'G') {
    log::warn("text::format: unknown standard format \"" + std::string(fmt) + "\"; printing the value plainly");
    return defaultText(a);
  }
  // NaN and the infinities have no decimal digits, so they must be handled before toDecimal.
  if (nonFinite(a)) return nonFiniteText(a.doubleValue());
  Decimal d = toDecimal(a);
  switch (upper) {
    case 'F':
    case 'N': {
      int decimals = precision < 0 ? 2 : precision;
      // Rounding has to come first, because fixedText simply cuts off further digits.
      roundToDecimals(d, decimals);
      return fixedText(d, decimals, upper == 'N');
    }
    case 'E': {
      int digits = precision < 0 ? 6 : precision;
      // One significant digit stands before the point, hence digits + 1.
      roundToDigits(d, digits + 1);
      return scientificText(d, letter == 'E' ? 'E' : 'e', 3, digits);
    }
    default: {  // G
      char e = letter == 'G' ? 'E' : 'e';
      if (precision <= 0) {
        if (a.kind() == FormatArg::Kind::Float) return shortestOf(a.floatValue(), 7);
        if (a.kind() == FormatArg::Kind::Double) return shortestOf(a.doubleValue(), 15);
        return defaultText(a);
      }
      // 1234.5 with "G3" rounds to "123" with exponent 4, above the limit of 3, and prints
      // "1.23E+03".
      roundToDigits(d, precision);
      // Without this a negative zero would print as "-0".
      if (d.isZero()) d.negative = false;
      return generalText(d, precision, e);
    }
  }
}

// One section of a custom format, measured the way the placeholders are laid out.
struct CustomLayout {
  int digitCount = 0;    // digit placeholders in total
  int decimalPos = -1;   // placeholders before the decimal point
  int firstZero = -1;    // index of the first '0' placeholder
  int lastZero = -1;     // index after the last '0' placeholder
  // Set when a comma stands between integer placeholders; where the commas then appear depends on
  // the digits, not on the section.
  bool grouping = false;
  int scaleDigits = 0;   // positive: the value is multiplied by 10^scaleDigits
};

// First of two passes over a section: it counts placeholders, and applyCustom then writes text
// using the counts. Both have to skip quotes and escapes alike, or the counts would not match.
// "#,##0.00" gives digitCount 6, decimalPos 4, firstZero 3, lastZero 6 and grouping.
CustomLayout measure(std::string_view section) {
  CustomLayout l;
  int thousandPos = -1;
  int thousandCount = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    switch (c) {
      case '#': ++l.digitCount; break;
      case '0':
        if (l.firstZero < 0) l.firstZero = l.digitCount;
        ++l.digitCount;
        l.lastZero = l.digitCount;
        break;
      case '.':
        if (l.decimalPos < 0) l.decimalPos = l.digitCount;
        break;
      case ',':
        // A comma matters only after a placeholder and before the point.
        if (l.digitCount > 0 && l.decimalPos < 0) {
          if (thousandPos >= 0) {
            // Adjacent commas are counted together, as they may turn out to be scaling commas. A
            // comma at a later position shows that the earlier ones stood between digits, so they
            // mean grouping.
            if (thousandPos == l.digitCount) {
              ++thousandCount;
              break;
            }
            l.grouping = true;
          }
          thousandPos = l.digitCount;
          thousandCount = 1;
        }
        break;
      // Two more digits of scale: 0.25 through "0%" prints "25%".
      case '%': l.scaleDigits += 2; break;
      case '\\':
        ++i;
        break;
      case '\'':
      case '"': {
        std::size_t close = section.find(c, i + 1);
        // An unclosed quote runs to the end of the section.
        i = close == std::string_view::npos ? section.size() : close;
        break;
      }
      default: break;
    }
  }
  // Without a point, all placeholders belong to the integer part. In "0,," this makes the commas
  // trailing ones, so the scale is -6 and 1234567 prints "1".
  if (l.decimalPos < 0) l.decimalPos = l.digitCount;
  if (thousandPos >= 0) {
    // Commas right before the decimal point divide by 1000 each; others group.
    if (thousandPos == l.decimalPos)
      l.scaleDigits -= 3 * thousandCount;
    else
      l.grouping = true;
  }
  return l;
}

std::vector<std::string_view> splitSections(std::string_view fmt) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    // Escaped or quoted semicolons do not separate sections.
    if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      std::size_t close = fmt.find(c, i + 1);
      i = close == std::string_view::npos ? fmt.size() : close;
    } else if (c == ';' && out.size() < 2) {
      out.push_back(fmt.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last piece is added even when empty, so the result has at least one section and callers
  // may read the first.
  out.push_back(fmt.substr(std::min(start, fmt.size())));
  return out;
}

// Lays a rounded decimal out through one custom section. `withSign` adds the minus sign.
std::string applyCustom(Decimal d, std::string_view section, const CustomLayout& l, bool withSign) {
  // Counts from the first '0' to the point, including any '#' between them: "#00" asks for at
  // least two digits.
  int minInt = l.firstZero >= 0 && l.firstZero < l.decimalPos ? l.decimalPos - l.firstZero : 0;
  // Fraction digits up to the last '0' are kept even when zero: "0.0##" always shows one and at
  // most three.
  int minFrac = l.lastZero > l.decimalPos ? l.lastZero - l.decimalPos : 0;
  // A value below one has no integer digit unless a '0' asks for it: 0.5 through "#.##" prints
  // ".5".
  std::string intDigits = d.exponent > 0 || minInt > 0 ? integerDigits(d, minInt) : std::string{};
  int maxFrac = l.digitCount - l.decimalPos;
  std::string frac = fractionDigits(d, maxFrac);
  while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();

  std::string out;
  if (withSign && d.negative && !d.isZero()) out.push_back('-');
  int intPlaceholder = 0;  // integer placeholders met so far
  int fracPlaceholder = 0;
  bool afterPoint = false;
  const int intCount = static_cast<int>(intDigits.size());
  // Index into intDigits of the digit the k-th integer placeholder shows.
  auto emitIntDigit = [&](int k) {
    // 12345 through "000" has offset 2: the first placeholder writes "123", the others "4" and
    // "5". With too few digits the offset is negative and the leading placeholders write nothing.
    int offset = intCount - l.decimalPos;  // extra leading digits go to the first placeholder
    int from = k == 0 ? 0 : k + offset;
    int to = k + offset;  // inclusive
    for (int i = std::max(from, 0); i <= to && i < intCount; ++i) {
      out.push_back(intDigits[static_cast<std::size_t>(i)]);
      int remaining = intCount - 1 - i;
      if (l.grouping && remaining > 0 && remaining % 3 == 0) out.push_back(',');
    }
  };
  for (std::size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    switch (c) {
      case '#':
      case '0':
        // Placeholders beyond the integer count take fraction digits, in order.
        if (!afterPoint && intPlaceholder < l.decimalPos) {
          emitIntDigit(intPlaceholder);
          ++intPlaceholder;
        } else {
          if (fracPlaceholder < static_cast<int>(frac.size())) out.push_back(frac[static_cast<std::size_t>(fracPlaceholder)]);
          ++fracPlaceholder;
        }
        break;
      case '.':
        if (!afterPoint) {
          // Without integer placeholders the integer digits stand right before the point.
          if (l.decimalPos == 0) {
            // This writes all integer digits at once, since no placeholder before the point could:
            // 12.5 through ".0" gives "12.5".
            for (int k = 0; k < intCount; ++k) {
              out.push_back(intDigits[static_cast<std::size_t>(k)]);
              int remaining = intCount - 1 - k;
              if (l.grouping && remaining > 0 && remaining % 3 == 0) out.push_back(',');
            }
          }
          afterPoint = true;
          // The point is left out when no fraction digit remains, so 3 through "0.##" prints "3".
          if (!frac.empty()) out.push_back('.');
        } else {
          out.push_back('.');
        }
        break;
      // Commas already took effect in measure and are not printed themselves.
      case ',':
        break;
      case '%': out.push_back('%'); break;
      case '\\':
        // A backslash at the very end has nothing to escape and prints nothing.
        if (i + 1 < section.size()) out.push_back(section[++i]);
        break;
      case '\'':
      case '"': {
        std::size_t close = section.find(c, i + 1);
        std::size_t end = close == std::string_view::npos ? section.size() : close;
        out.append(section.substr(i + 1, end - i - 1));
        i = end;
        break;
      }
      default: out.push_back(c); break;
    }
  }
  return out;
}

std::string customFormat(const FormatArg& a, std::string_view fmt) {
  // Strings and bools would otherwise be laid out as zero.
  if (!isInteger(a) && !isFloating(a)) return notApplicable(a, fmt);
  if (nonFinite(a)) return nonFiniteText(a.doubleValue());
  std::vector<std::string_view> sections = splitSections(fmt);
  Decimal value = toDecimal(a);

  // Scaling shifts the exponent before rounding, so no digit is lost: 0.1256 through "0.0%"
  // becomes 12.56 and prints "12.6%". It starts again from the unrounded value on each call, since
  // every section has its own scale and decimals.
  auto rounded = [&](std::string_view section, CustomLayout& l) {
    l = measure(section);
    Decimal d = value;
    // Zero must keep exponent 0, or the layout would see integer digits that are not there.
    if (!d.isZero()) d.exponent += l.scaleDigits;
    roundToDecimals(d, l.digitCount - l.decimalPos);
    return d;
  };

  CustomLayout layout;
  std::string_view section = sections[0];
  bool withSign = true;
  // An empty second section does not count; the first is then used with a minus sign.
  if (sections.size() >= 2 && value.negative && !value.isZero() && !sections[1].empty()) {
    section = sections[1];
    withSign = false;  // the negative section writes its own sign
  }
  Decimal d = rounded(section, layout);
  // Tested after rounding, so 0.001 through "0.00;-0.00;zero" prints "zero".
  if (sections.size() >= 3 && d.isZero() && !sections[2].empty()) {
    section = sections[2];
    d = rounded(section, layout);
  }
  return applyCustom(d, section, layout, withSign);
}

std::string applyAlignment(std::string s, long alignment) {
  if (alignment == 0) return s;
  // format limits the alignment to kMaxAlignment, which bounds the padding built here.
  std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
  // Width counts UTF-16 units rather than bytes, so an accented letter stored as one two-byte code
  // point takes one column.
  std::size_t length = utf16Length(s);
  if (length >= width) return s;
  std::string pad(width - length, ' ');
  return alignment > 0 ? pad + s : s + pad;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// 7 and 15 are the integer digit counts beyond which scientific text may begin: 10000000 prints
// "1E+07" as a float but stays "10000000" as a double.
std::string shortest(float value) { return shortestOf(value, 7); }
std::string shortest(double value) { return shortestOf(value, 15); }

std::string formatValue(const FormatArg& value, std::string_view fmt) {
  if (fmt.empty()) return defaultText(value);
  // Strings and bools ignore formats, as they have nothing to round or group.
  if (value.kind() == FormatArg::Kind::String || value.kind() == FormatArg::Kind::Bool) return defaultText(value);
  char letter = 0;
  int precision = -1;
  // The standard form is tried first: "F2" is a letter with digits, while "0.00" fails the letter
  // test and is read as custom.
  if (parseStandard(fmt, letter, precision)) return standardFormat(value, fmt, letter, precision);
  return customFormat(value, fmt);
}

std::string format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  // The span borrows the list's storage, which outlives this call.
  return format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

// Scans left to right and resumes after each placeholder, so braces inside an argument's text are
// copied and never expanded. Doubled braces stand for one. "{0,-8:F2}" means argument 0,
// left-aligned in 8 columns, format "F2".
std::string format(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  const std::size_t n = pattern.size();
  while (i < n) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out.push_back('}');
        i += 2;
      } else {
        log::warn("text::format: unmatched '}' at offset " + std::to_string(i) + " in \"" + clipForLog(pattern) + "\"");
        out.push_back('}');
        ++i;
      }
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // A placeholder runs to the next '}'.
    std::size_t close = pattern.find('}', i + 1);
    std::size_t reopen = pattern.find('{', i + 1);
    // npos is the largest value, so this also holds when another '{' follows and no '}' does. Only
    // this one brace is written and scanning goes on behind it, so "{a {0}" still expands the
    // inner placeholder.
    if (reopen < close) {
      log::warn("text::format: stray '{' at offset " + std::to_string(i) + " in \"" + clipForLog(pattern) + "\"");
      out.push_back('{');
      ++i;
      continue;
    }
    if (close == std::string_view::npos) {
      log::warn("text::format: unclosed placeholder at offset " + std::to_string(i) + " in \"" + clipForLog(pattern) + "\"");
      out.append(pattern.substr(i));
      break;
    }
    std::string_view whole = pattern.substr(i, close - i + 1);
    std::string_view body = pattern.substr(i + 1, close - i - 1);
    // Moved on before parsing, so every continue below resumes after the placeholder.
    i = close + 1;

    auto malformed = [&](const char* why) {
      log::warn(std::string("text::format: ") + why + " in placeholder \"" + clipForLog(whole) + "\" of \"" +
                clipForLog(pattern) + "\"");
      out.append(whole);
    };
    std::size_t p = 0;
    std::size_t index = 0;
    std::size_t indexDigits = 0;
    while (p < body.size() && isDigit(body[p])) {
      // Accumulation stops at seven digits so the index cannot overflow; more than six are refused
      // below, leading zeros included.
      if (indexDigits < 7) index = index * 10 + static_cast<std::size_t>(body[p] - '0');
      ++indexDigits;
      ++p;
    }
    if (indexDigits == 0 || indexDigits > 6) {
      malformed("bad argument index");
      continue;
    }
    while (p < body.size() && body[p] == ' ') ++p;
    long alignment = 0;
    bool bad = false;
    if (p < body.size() && body[p] == ',') {
      ++p;
      while (p < body.size() && body[p] == ' ') ++p;
      bool negative = p < body.size() && body[p] == '-';
      if (negative) ++p;
      std::size_t start = p;
      // Stops as soon as the limit is passed, which prevents overflow on long digit runs; digits
      // left over mark the alignment as bad.
      while (p < body.size() && isDigit(body[p]) && alignment <= kMaxAlignment) {
        alignment = alignment * 10 + (body[p] - '0');
        ++p;
      }
      if (p == start || alignment > kMaxAlignment || (p < body.size() && isDigit(body[p]))) bad = true;
      if (negative) alignment = -alignment;
      while (p < body.size() && body[p] == ' ') ++p;
    }
    if (bad) {
      malformed("bad alignment");
      continue;
    }
    std::string_view fmt;
    if (p < body.size()) {
      if (body[p] != ':') {
        malformed("unexpected text");
        continue;
      }
      // Everything after the colon is the format, spaces included.
      fmt = body.substr(p + 1);
    }
    if (index >= args.size()) {
      log::warn("text::format: argument " + std::to_string(index) + " missing (" + std::to_string(args.size()) +
                " given) for \"" + clipForLog(whole) + "\" in \"" + clipForLog(pattern) + "\"");
      // The placeholder stays visible in the output when its argument is missing.
      out.append(whole);
      continue;
    }
    out += applyAlignment(formatValue(args[index], fmt), alignment);
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// UTF-8 / UTF-16.

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, advancing past it; an invalid sequence yields U+FFFD and
// advances past its maximal invalid subpart only.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int need = 0;
  char32_t cp = 0;
  // Bounds for the first continuation byte only. The special cases below narrow them to refuse
  // overlong forms, surrogates and values above the Unicode range.
  unsigned char lo = 0x80, hi = 0xBF;
  // C0 and C1 could only begin overlong forms, so they fall through to the invalid branch.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    ++i;
    return kReplacement;
  }
  // The lead byte is consumed before any check, so each call advances and callers' loops end.
  ++i;
  for (int k = 0; k < need; ++k) {
    if (i >= s.size()) return kReplacement;
    unsigned char b = byte(i);
    // The offending byte is not consumed and gets decoded by the next call: E2 82 41 gives U+FFFD
    // and then 'A'.
    if (b < lo || b > hi) return kReplacement;
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

// Performs no validation; its callers replace surrogates before they get here. U+20AC becomes E2
// 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Touches ASCII letters only, whatever the locale, so multi-byte UTF-8 sequences pass through
// unchanged.
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::size_t firstInvalidUtf8(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    // U+FFFD also stands for an invalid sequence; a real one is the three bytes EF BF BD.
    if (decodeUtf8(utf8, i) == kReplacement && utf8.substr(start, i - start) != "\xEF\xBF\xBD") return start;
  }
  return std::string_view::npos;
}

std::string replaceInvalidUtf8(std::string_view utf8) {
  std::size_t i = firstInvalidUtf8(utf8);
  if (i == std::string_view::npos) return std::string(utf8);
  // The valid prefix is copied as it stands; decoding resumes at the first bad sequence.
  std::string out(utf8.substr(0, i));
  // Only a starting size: a single invalid byte grows to the three bytes of U+FFFD.
  out.reserve(utf8.size());
  // A well-formed sequence is never overlong, so writing its code point again gives its bytes.
  while (i < utf8.size()) appendUtf8(out, decodeUtf8(utf8, i));
  return out;
}

// Matches the length utf8ToUtf16 would produce, without building the string; an invalid sequence
// counts as one unit.
std::size_t utf16Length(std::string_view utf8) {
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < utf8.size()) count += decodeUtf8(utf8, i) >= 0x10000 ? 2 : 1;
  return count;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough in all cases, since no code point needs more UTF-16 units than UTF-8 bytes.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = decodeUtf8(utf8, i);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper bits give D83D and whose low ten bits give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  // A unit needs at most three bytes, and a surrogate pair needs four for its two units.
  out.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t u = utf16[i];
    // The pair test must come first; a surrogate that fails it is unpaired and becomes U+FFFD
    // below.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      char32_t cp = 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      appendUtf8(out, cp);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

std::string toUpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = asciiUpper(c);
  return out;
}

std::string toLowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = asciiLower(c);
  return out;
}

bool equalsIgnoreCaseAscii(std::string_view a, std::string_view b) {
  // Folding never changes the byte count, so different lengths cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

// Expects a decoded code point, not a byte: 0x85 and 0xA0 also occur as continuation bytes inside
// other characters.
bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::string trim(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    // Decoding advances a copy, so begin stays in front of the first character that is kept.
    std::size_t next = begin;
    if (!isWhiteSpace(decodeUtf8(s, next))) break;
    begin = next;
  }
  std::size_t end = s.size();
  while (end > begin) {
    // Step back to the start of the last code point (at most four bytes).
    std::size_t start = end - 1;
    while (start > begin && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    std::size_t next = start;
    char32_t cp = decodeUtf8(s, next);
    // If decoding does not end exactly at end, the tail is malformed and is kept.
    if (next != end || !isWhiteSpace(cp)) break;
    end = start;
  }
  return std::string(s.substr(begin, end - begin));
}

// Empty pieces are kept, so n separators give n + 1 strings: "a,,b" gives "a", "" and "b", and an
// empty input gives one empty string.
std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace engine::text
