/*
 * Checks the text helpers: shortest number output, pattern formatting, UTF-8 and UTF-16
 * conversion, ASCII case, trimming and splitting. Most tests compare a call with a literal result,
 * and the larger ones loop over a table of cases. Tests that care about warnings swap in a
 * capturing log sink for their scope and count what reached it. The UTF table runs several
 * functions on the same input, so they must agree on where bad bytes start and how many
 * replacements they give.
 */
#include "engine/core/text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// Captures log lines for the duration of a test.
class LogCapture {
 public:
  // setSink hands back the sink it replaces. The sink_ member must stay declared before previous_,
  // because members are initialised in declaration order and the second initialiser reads the
  // first.
  LogCapture() : sink_(std::make_shared<log::CaptureSink>()), previous_(log::setSink(sink_)) {}
  // Restoring in the destructor puts the earlier sink back even when a test leaves its scope
  // early.
  ~LogCapture() { log::setSink(previous_); }
  int warnings() const { return sink_->count(log::Level::Warning); }

 private:
  std::shared_ptr<log::CaptureSink> sink_;
  std::shared_ptr<log::Sink> previous_;
};

TEST(TextShortest, RoundTripsWithoutTrailingFraction) {
  EXPECT_EQ(text::shortest(100.0f), "100");
  EXPECT_EQ(text::shortest(0.1f), "0.1");
  EXPECT_EQ(text::shortest(1.5), "1.5");
  EXPECT_EQ(text::shortest(12.0), "12");
  EXPECT_EQ(text::shortest(0.1), "0.1");
  EXPECT_EQ(text::shortest(1.0 / 3.0), "0.3333333333333333");
  EXPECT_EQ(text::shortest(0.0001), "0.0001");
  EXPECT_EQ(text::shortest(123456789012345.0), "123456789012345");
  // This is 2^24, with eight significant digits, and it stays in plain form.
  EXPECT_EQ(text::shortest(16777216.0f), "16777216");
  EXPECT_EQ(text::shortest(-2.25f), "-2.25");
}

TEST(TextShortest, ExponentFormAndSpecialValues) {
  EXPECT_EQ(text::shortest(1e20), "1E+20");
  EXPECT_EQ(text::shortest(1e20f), "1E+20");
  EXPECT_EQ(text::shortest(1e15), "1E+15");
  // Size alone does not choose the form: 1e7f is smaller than 16777216.0f but has one significant
  // digit, so it switches to an exponent. Exponents are padded to at least two digits.
  EXPECT_EQ(text::shortest(1e7f), "1E+07");
  EXPECT_EQ(text::shortest(1e-5), "1E-05");
  EXPECT_EQ(text::shortest(-1.5e-7), "-1.5E-07");
  EXPECT_EQ(text::shortest(5e-324), "5E-324");
  EXPECT_EQ(text::shortest(std::numeric_limits<float>::max()), "3.4028235E+38");
  // Negative zero keeps its sign here, whereas a custom pattern such as 0.00 drops the sign of a
  // value that rounds to zero.
  EXPECT_EQ(text::shortest(-0.0), "-0");
  EXPECT_EQ(text::shortest(-0.0f), "-0");
  EXPECT_EQ(text::shortest(0.0), "0");
  EXPECT_EQ(text::shortest(std::nan("")), "NaN");
  EXPECT_EQ(text::shortest(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(text::shortest(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(TextShortest, EveryTextReadsBackToTheSameFloat) {
  // The list includes a subnormal (2.5e-45f) and 16777217, which a float cannot hold and which is
  // stored as 16777216.
  for (float v : {0.1f, 0.3f, 1.0f / 3.0f, 123.456f, 1e-10f, 7.0e30f, 16777217.0f, 2.5e-45f}) {
    std::string s = text::shortest(v);
    EXPECT_EQ(std::strtof(s.c_str(), nullptr), v) << s;
  }
}

// One row of a format table. The row owns its arguments, and the tests pass format a span that
// views them for the length of the call.
struct FormatCase {
  const char* pattern;
  std::vector<text::FormatArg> args;
  const char* expected;
};

TEST(TextFormat, Table) {
  // Some rows pin less obvious rules. With 0,0 the two zeros force two digits, so 5 gives 05,
  // while the comma asks for groups of three. Hex width follows the argument type: -1 gives 8
  // digits as an int and 16 as a 64-bit value. -9007199254740993 is -(2^53 + 1), which a double
  // cannot hold, so integers must not pass through one. In {0}}} the first closing brace ends the
  // placeholder and the next two make one literal brace.
  const std::vector<FormatCase> cases = {
      {"{0:00}", {5}, "05"},
      {"{0:00}", {123}, "123"},
      {"{0:00}", {-5}, "-05"},
      {"{0,5}", {42}, "   42"},
      {"{0,-5}|", {42}, "42   |"},
      {"{0,5}", {"abcdefg"}, "abcdefg"},
      {"{0:0,0}", {5}, "05"},
      {"{0:0,0}", {1234}, "1,234"},
      {"{0:0,0}", {1234567}, "1,234,567"},
      {"{0:0,0}", {-1234567}, "-1,234,567"},
      {"{0:#,##0}", {999}, "999"},
      {"{0:#,##0}", {std::int64_t{1234567890123}}, "1,234,567,890,123"},
      {"{0:0.00}", {3.14159}, "3.14"},
      {"{0:0.00}", {2}, "2.00"},
      {"{0:0.00}", {-0.5}, "-0.50"},
      {"{0:0.##}", {1.5}, "1.5"},
      {"{0:0.##}", {2.0}, "2"},
      {"{0:F2}", {1.0 / 3.0}, "0.33"},
      {"{0:F2}", {-2.345f}, "-2.35"},  // the float is a little above -2.345
      {"{0:F0}", {2.5}, "3"},
      {"{0:N0}", {1234567.5}, "1,234,568"},
      {"{0:N}", {1234.5}, "1,234.50"},
      {"{0:D3}", {7}, "007"},
      {"{0:D3}", {-7}, "-007"},
      {"{0:D}", {std::int64_t{-9000000000}}, "-9000000000"},
      {"{0:X4}", {255}, "00FF"},
      {"{0:x4}", {255}, "00ff"},
      {"{0:X}", {-1}, "FFFFFFFF"},
      {"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {"{0:G}", {0.1f}, "0.1"},
      {"{0:G3}", {1234.5}, "1.23E+03"},
      {"{0:E2}", {12345.0}, "1.23E+004"},
      {"{0:0%}", {0.256}, "26%"},
      {"{0:#.##}", {0.5}, ".5"},
      {"{0:0.00;(0.00)}", {-1.5}, "(1.50)"},
      {"{0:'#'0}", {7}, "#7"},
      // Ties go away from zero, on the exact binary value.
      {"{0:0}", {2.5}, "3"},
      {"{0:0}", {-2.5}, "-3"},
      {"{0:0}", {0.5}, "1"},
      {"{0:0.00}", {0.125}, "0.13"},
      {"{0:0.00}", {1.005}, "1.00"},  // 1.005 is stored as 1.00499999999999989...
      {"{0:0.00}", {-0.001}, "0.00"},
      // Defaults.
      {"{0} {1}", {true, false}, "True False"},
      {"{0}", {0.1f}, "0.1"},
      {"{0}", {100.0f}, "100"},
      {"{0}", {12.0}, "12"},
      {"{0}", {std::int64_t{-9007199254740993}}, "-9007199254740993"},
      {"{0}{1}{0}", {"a", std::string("b")}, "aba"},
      {"{0:0.00}", {"text"}, "text"},  // strings ignore formats
      {"{0:F2}", {std::nan("")}, "NaN"},
      // Braces.
      {"{{Limit:{0},Start: {1} ,Sort :{{Ranking : 1}}}}", {30, 0}, "{Limit:30,Start: 0 ,Sort :{Ranking : 1}}"},
      {"{{}}", {}, "{}"},
      {"{0}}}", {1}, "1}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::format(c.pattern, std::span<const text::FormatArg>(c.args)), c.expected) << c.pattern;
  }
}

TEST(TextFormat, BadPlaceholdersAreCopiedThroughWithAWarning) {
  // A bad placeholder does not stop the scan: in {a{0} the first brace and the letter are copied,
  // then {0} still becomes 5. When only the format is unsuitable, as with D2 on 1.5, the value is
  // printed in its default form.
  const std::vector<FormatCase> cases = {
      {"a{1}b", {5}, "a{1}b"},        // missing index
      {"x{0", {5}, "x{0"},            // unclosed
      {"{a}", {5}, "{a}"},            // not an index
      {"{0,x}", {5}, "{0,x}"},        // bad alignment
      {"{0,99999999}", {5}, "{0,99999999}"},
      {"{0 x}", {5}, "{0 x}"},
      {"a}b", {}, "a}b"},             // stray closing brace
      {"{a{0}", {5}, "{a5"},          // stray opening brace, then a good placeholder
      {"{0:D2}", {1.5}, "1.5"},       // format that does not apply
  };
  for (const auto& c : cases) {
    // A fresh capture per row keeps a warning from one pattern from satisfying the check for the
    // next.
    LogCapture capture;
    EXPECT_EQ(text::format(c.pattern, std::span<const text::FormatArg>(c.args)), c.expected) << c.pattern;
    EXPECT_GE(capture.warnings(), 1) << c.pattern;
  }
}

TEST(TextFormat, GoodPatternsLogNothing) {
  LogCapture capture;
  // Alignment -3 pads x on the right to three characters, and the doubled brace after the bar
  // becomes one.
  EXPECT_EQ(text::format("{0:0,0} {1,-3}|{{", {1234, "x"}), "1,234 x  |{");
  EXPECT_EQ(capture.warnings(), 0);
}

TEST(TextUtf, LengthsAndConversions) {
  // Two Hangul syllables (U+D55C U+AE00), a space and three ASCII letters.
  const std::string korean = "\xED\x95\x9C\xEA\xB8\x80 abc";
  // The string is 10 bytes: two syllables of three bytes each and four ASCII characters, giving 2
  // + 4 = 6 units.
  EXPECT_EQ(text::utf16Length(korean), 6u);
  EXPECT_EQ(text::utf16Length("\xF0\x9F\x98\x80"), 2u);  // U+1F600 needs a surrogate pair
  EXPECT_EQ(text::utf8ToUtf16(korean), std::u16string(u"\uD55C\uAE00 abc"));
  EXPECT_EQ(text::utf16ToUtf8(u"\uD55C\uAE00 abc"), korean);
  EXPECT_EQ(text::utf16ToUtf8(text::utf8ToUtf16("\xF0\x9F\x98\x80")), "\xF0\x9F\x98\x80");
}

TEST(TextUtf, InvalidSequencesBecomeReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
    std::size_t firstInvalid;
  };
  // The number of replacements depends on how far a sequence is valid. E2 82 is a good start cut
  // short and gives one, but A0 may not follow ED, so each of those three bytes gives its own. The
  // split literal in the first row keeps b from being read as part of the hex escape. The last row
  // has offset 3 because a genuine U+FFFD is valid input.
  const std::vector<Case> cases = {
      {"a\xFF" "b", u"a\uFFFDb", 1},
      {"\xC0\xAF", u"\uFFFD\uFFFD", 0},          // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", 0},  // encoded surrogate
      {"\xE2\x82", u"\uFFFD", 0},                // truncated at the end
      {"ab\xE2\x82x", u"ab\uFFFDx", 2},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", 0},  // above U+10FFFF
      {"\xEF\xBF\xBD\x80", u"\uFFFD\uFFFD", 3},   // a real U+FFFD, then a stray continuation
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(text::utf16Length(c.utf8), c.utf16.size());
    EXPECT_EQ(text::firstInvalidUtf8(c.utf8), c.firstInvalid);
    // Mending gives the same characters as the UTF-16 reading, and mended text is well-formed.
    EXPECT_EQ(text::replaceInvalidUtf8(c.utf8), text::utf16ToUtf8(c.utf16));
    // Mending must leave nothing further to mend.
    EXPECT_EQ(text::firstInvalidUtf8(text::replaceInvalidUtf8(c.utf8)), std::string_view::npos);
  }
  const std::string mixed = "\xED\x95\x9C \xF0\x9F\x98\x80 \xEF\xBF\xBD abc";
  EXPECT_EQ(text::replaceInvalidUtf8(mixed), mixed);
  // The explicit lengths keep the embedded zero byte; one bad byte grows to three, so 3 bytes
  // become 5.
  EXPECT_EQ(text::replaceInvalidUtf8(std::string("a\0\xFF", 3)), std::string("a\0\xEF\xBF\xBD", 5));
  EXPECT_EQ(text::firstInvalidUtf8("\xED\x95\x9C \xF0\x9F\x98\x80 \xEF\xBF\xBD"), std::string_view::npos);
  EXPECT_EQ(text::firstInvalidUtf8(""), std::string_view::npos);
  EXPECT_EQ(text::utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");  // lone high surrogate
  EXPECT_EQ(text::utf16ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");
}

TEST(TextAscii, CaseHelpersLeaveOtherBytesAlone) {
  EXPECT_EQ(text::toUpperAscii("Sheet_1 \xED\x95\x9C"), "SHEET_1 \xED\x95\x9C");
  EXPECT_EQ(text::toLowerAscii("AbC"), "abc");
  EXPECT_TRUE(text::equalsIgnoreCaseAscii("ColumnName", "COLUMNNAME"));
  EXPECT_FALSE(text::equalsIgnoreCaseAscii("abc", "abd"));
  // A prefix is not a match, so the lengths have to agree too.
  EXPECT_FALSE(text::equalsIgnoreCaseAscii("abc", "ab"));
}

TEST(TextTrim, StripsUnicodeWhiteSpace) {
  EXPECT_EQ(text::trim("\xE3\x80\x80name\xE3\x80\x80"), "name");  // U+3000 both ends
  EXPECT_EQ(text::trim("\xC2\xA0\t\r\n a b \xC2\xA0"), "a b");     // U+00A0, tab, CR/LF
  EXPECT_EQ(text::trim("\xE2\x80\x83x"), "x");                     // U+2003
  EXPECT_EQ(text::trim(" \t "), "");
  EXPECT_EQ(text::trim("\xED\x95\x9C"), "\xED\x95\x9C");
  // U+2000 is encoded as E2 80 80, so a trim that looked only at the last byte could wrongly cut
  // this one.
  EXPECT_EQ(text::trim("x\x80"), "x\x80");  // a stray continuation byte is not space
}

TEST(TextSplit, KeepsEmptyFields) {
  EXPECT_EQ(text::split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(text::split(",a,", ','), (std::vector<std::string>{"", "a", ""}));
  // There is one field more than there are separators, so empty input gives one empty field and
  // not an empty list.
  EXPECT_EQ(text::split("", ','), (std::vector<std::string>{""}));
  EXPECT_EQ(text::split("abc", ','), (std::vector<std::string>{"abc"}));
}

}  // namespace
}  // namespace engine
