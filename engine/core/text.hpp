#pragma once
// Text helpers: shortest number text, the composite formatter, UTF-8/UTF-16 conversion and
// small ASCII and white-space utilities. All functions are pure and thread-safe.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::text {

// Shortest text that reads back to the same value of its own type. Whole values print
// without a fraction ("100"). The exponent form "1E+20" / "1.5E-07" (at least two exponent
// digits) is used below 1e-4 and when the integer part has more digits than both the shown
// digits and 7 (float) / 15 (double): 1e15 -> "1E+15", 16777216f -> "16777216",
// 1e7f -> "1E+07". -0 prints "-0"; NaN "NaN"; infinities "Infinity" / "-Infinity".
std::string shortest(float value);
std::string shortest(double value);

// One argument of format(), a plain value built implicitly from the supported types. It
// copies strings, so it may outlive what it was made from. A char is a one-letter string.
class FormatArg {
 public:
  enum class Kind { Int32, Int64, UInt64, Float, Double, String, Bool };

  FormatArg(std::int32_t v) : kind_(Kind::Int32), int_(v) {}
  FormatArg(std::int64_t v) : kind_(Kind::Int64), int_(v) {}
  FormatArg(float v) : kind_(Kind::Float), double_(v), float_(v) {}
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}
  FormatArg(bool v) : kind_(Kind::Bool), int_(v ? 1 : 0) {}
  FormatArg(char v) : kind_(Kind::String), string_(1, v) {}
  FormatArg(const char* v) : kind_(Kind::String), string_(v ? v : "") {}
  FormatArg(std::string v) : kind_(Kind::String), string_(std::move(v)) {}
  FormatArg(std::string_view v) : kind_(Kind::String), string_(v) {}
  // Remaining integer types (long long, unsigned, size_t ...) by width and sign.
  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, std::int32_t> && !std::is_same_v<T, std::int64_t>)
  FormatArg(T v) {
    if constexpr (std::is_signed_v<T>) {
      kind_ = sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64;
      int_ = static_cast<std::int64_t>(v);
    } else if constexpr (sizeof(T) < 4) {
      kind_ = Kind::Int32;
      int_ = static_cast<std::int64_t>(v);
    } else {
      kind_ = Kind::UInt64;
      uint_ = static_cast<std::uint64_t>(v);
    }
  }

  Kind kind() const { return kind_; }
  std::int64_t intValue() const { return int_; }
  std::uint64_t uintValue() const { return uint_; }
  double doubleValue() const { return double_; }
  float floatValue() const { return float_; }
  const std::string& stringValue() const { return string_; }
  bool boolValue() const { return int_ != 0; }

 private:
  Kind kind_ = Kind::Int32;
  std::int64_t int_ = 0;
  std::uint64_t uint_ = 0;
  double double_ = 0;
  float float_ = 0;
  std::string string_;
};

// Composite formatting, invariant culture: "{index[,alignment][:format]}", "{{" and "}}"
// for literal braces. Defaults: integers in decimal, float/double through shortest(),
// bool as "True"/"False". Formats: custom "0 # , . % ;" with quoted or \-escaped
// literals, and standard D[n], F[n], N[n], E[n], G[n], X[n] (x[n] for lower case).
// Rounding works on the exact binary value, ties away from zero; a value that rounds to
// zero prints without a minus sign. A missing argument, a malformed placeholder or a stray
// "}" is copied through and logged as a warning; a format that does not apply to its
// argument (D on a double, X on a string) logs a warning and prints the default text.
// Never throws.
std::string format(std::string_view pattern, std::initializer_list<FormatArg> args);
std::string format(std::string_view pattern, std::span<const FormatArg> args);

// Formats one value with a format string as used after ':' in a placeholder.
std::string formatValue(const FormatArg& value, std::string_view fmt);

// Offset of the first byte that does not begin a well-formed UTF-8 sequence (truncated,
// overlong, a surrogate, above U+10FFFF, or a stray continuation byte); npos when the whole
// text is well-formed.
std::size_t firstInvalidUtf8(std::string_view utf8);
// The text with every invalid sequence replaced by U+FFFD, one per maximal invalid subpart (as
// utf8ToUtf16 reads it); well-formed text comes back unchanged.
std::string replaceInvalidUtf8(std::string_view utf8);
// Number of UTF-16 code units the UTF-8 text converts to (each invalid sequence counts as
// one U+FFFD).
std::size_t utf16Length(std::string_view utf8);
// Invalid or truncated sequences, overlong forms, surrogates and values above U+10FFFF
// become U+FFFD, one per maximal invalid subpart.
std::u16string utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

std::string toUpperAscii(std::string_view s);
std::string toLowerAscii(std::string_view s);
bool equalsIgnoreCaseAscii(std::string_view a, std::string_view b);

// Strips Unicode white space (tabs, CR/LF, U+0085, U+00A0, U+1680, U+2000..U+200A,
// U+2028, U+2029, U+202F, U+205F, U+3000) from both ends.
std::string trim(std::string_view s);
bool isWhiteSpace(char32_t c);

// Splits at every `sep`, keeping empty fields: "a,,b" gives {"a", "", "b"}, "" gives {""}.
std::vector<std::string> split(std::string_view s, char sep);

}  // namespace engine::text
