/*
 * Covers the text side of ZRLib: reading numbers from text and JSON, cutting paths, shortening
 * amounts, and turning durations and dates into display text, plus the seeded random sequence. The
 * number readers report bad input as 0 instead of throwing. Time texts pass through a localization
 * lookup, so tests install a stub whose entries last as long as the stub object. Date tests pin
 * the global wall clock, and the random generator keeps its state between calls, so these tests
 * set that state before relying on it.
 */
#include "foundation/lib/ZRLib.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/text.hpp"
#include "tests/foundation/StubLocalization.hpp"

using ZRVexalLib::ZRLib;

namespace {

TEST(ZRLibNumbers, ConvertInt) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // White space around the number is dropped; what remains must be an optional sign and digits, or
  // the result is 0. Values out of range also give 0 and are not clamped: 2147483648 becomes 0,
  // not INT32_MAX. The negative limit reaches one further, so -2147483648 still counts.
  const Case cases[] = {
      {"", 0},           {"NaN", 0},          {" 42 ", 42},         {"\t-7\r\n", -7},
      {"+5", 5},         {"007", 7},          {"-0", 0},            {"4.2", 0},
      {"1,234", 0},      {"12a", 0},          {"- 5", 0},           {"+", 0},
      {" ", 0},          {"2147483647", INT32_MAX}, {"2147483648", 0}, {"-2147483648", INT32_MIN},
      {"-2147483649", 0}, {"99999999999999999999", 0}, {"nan", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ZRLib::ConvertInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ZRLibNumbers, ConvertLong) {
  struct Case {
    const char* text;
    std::int64_t expected;
  };
  // The same rules with 64-bit limits, so -2147483649, refused by ConvertInt, is read here.
  // Exponents and grouping commas still give 0.
  const Case cases[] = {
      {"", 0},
      {"NaN", 0},
      {" 99999999999999 ", 99'999'999'999'999},
      {"-2147483649", -2'147'483'649},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", 0},
      {"-9223372036854775808", INT64_MIN},
      {"-9223372036854775809", 0},
      {"1e3", 0},
      {"1,000", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ZRLib::ConvertLong(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ZRLibNumbers, ConvertFloat) {
  struct Case {
    const char* text;
    float expected;
  };
  // Commas are accepted only between digits of the whole part: "1,234.5" is read, while "1,,2",
  // ",1", "1," and "1.2,3" give 0. NaN, infinity and anything too large, such as 1e39, also become
  // 0, so callers do not receive a non-finite number from these.
  const Case cases[] = {
      {"", 0.0f},           {"NaN", 0.0f},         {"nan", 0.0f},          {"Infinity", 0.0f},
      {"1,234.5", 1234.5f}, {"12,345,678", 12345678.0f}, {" -2.5e3 ", -2500.0f}, {"+.5", 0.5f},
      {"5.", 5.0f},         {"0.1", 0.1f},         {"1E-2", 0.01f},        {"3.4028235e38", FLT_MAX},
      {"1e39", 0.0f},       {"1,,2", 0.0f},        {",1", 0.0f},           {"1,", 0.0f},
      {"1.2,3", 0.0f},      {"1e", 0.0f},          {".", 0.0f},            {"-", 0.0f},
      {"4.2x", 0.0f},
  };
  // Compared without tolerance, so "0.1" has to give exactly the float nearest to 0.1.
  for (const Case& c : cases) EXPECT_EQ(ZRLib::ConvertFloat(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ZRLibNumbers, ConvertIntArryAndIsDigit) {
  // Each field between commas is read like a single number, and a bad one becomes 0 without
  // shifting the rest. Empty text counts as one empty field, and a trailing comma adds another, so
  // "5," gives two entries.
  EXPECT_EQ(ZRLib::ConvertIntArry("1,2,x, 4"), (std::vector<std::int32_t>{1, 2, 0, 4}));
  EXPECT_EQ(ZRLib::ConvertIntArry(""), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(ZRLib::ConvertIntArry("5,"), (std::vector<std::int32_t>{5, 0}));

  EXPECT_TRUE(ZRLib::IsDigit(" 42 "));
  // IsDigit tells a real zero from a failed read: ConvertInt returns 0 for both "-0" and "NaN",
  // but only "-0" passes here.
  EXPECT_TRUE(ZRLib::IsDigit("-0"));
  EXPECT_FALSE(ZRLib::IsDigit("NaN"));
  EXPECT_FALSE(ZRLib::IsDigit("4.2"));
  EXPECT_FALSE(ZRLib::IsDigit("2147483648"));
  EXPECT_FALSE(ZRLib::IsDigit(""));
}

TEST(ZRLibJson, TokenReaders) {
  const engine::Json doc = engine::Json::parse(
      R"({"int":12,"whole":12.0,"half":1.5,"flag":true,"text":"34","empty":"","none":null,"obj":{}})");
  // A null pointer, a JSON null and an empty string all count as no data; an empty object does
  // count as data.
  EXPECT_FALSE(ZRLib::IsJSonData(nullptr));
  EXPECT_FALSE(ZRLib::IsJSonData(&doc["none"]));
  EXPECT_FALSE(ZRLib::IsJSonData(&doc["empty"]));
  EXPECT_TRUE(ZRLib::IsJSonData(&doc["text"]));
  EXPECT_TRUE(ZRLib::IsJSonData(&doc["int"]));
  EXPECT_TRUE(ZRLib::IsJSonData(&doc["obj"]));

  EXPECT_EQ(ZRLib::ConvertIntbyJson(nullptr), 0);
  EXPECT_EQ(ZRLib::ConvertIntbyJson(&doc["int"]), 12);
  // 12.0 is whole and reads as 12, but 1.5 gives 0 and is not cut to 1. A boolean gives 0 even
  // when true, and text goes through the same reading as numbers in strings.
  EXPECT_EQ(ZRLib::ConvertIntbyJson(&doc["whole"]), 12);
  EXPECT_EQ(ZRLib::ConvertIntbyJson(&doc["half"]), 0);
  EXPECT_EQ(ZRLib::ConvertIntbyJson(&doc["flag"]), 0);
  EXPECT_EQ(ZRLib::ConvertIntbyJson(&doc["text"]), 34);
  EXPECT_EQ(ZRLib::ConvertIntbyJson(&doc["none"]), 0);
}

TEST(ZRLibStrings, PathsAndComparison) {
  struct Case {
    const char* path;
    const char* noExt;
    const char* name;
  };
  // The extension starts at the last dot, unless that dot is the first character: ".hidden" stays
  // whole, while ".a.b" loses only ".b". A path ending in a slash has an empty name.
  const Case cases[] = {
      {"a/b.txt", "a/b", "b.txt"}, {"a.b.c", "a.b", "a.b.c"}, {".hidden", ".hidden", ".hidden"},
      {"noext", "noext", "noext"}, {".a.b", ".a", ".a.b"},    {"dir/", "dir/", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZRLib::DelExtString(c.path), c.noExt) << c.path;
    EXPECT_EQ(ZRLib::DelPathString(c.path), c.name) << c.path;
  }
  EXPECT_TRUE(ZRLib::IsEqual("Abc", "aBC"));
  EXPECT_FALSE(ZRLib::IsEqual("abc", "abd"));
  EXPECT_TRUE(ZRLib::IsString("x"));
  EXPECT_FALSE(ZRLib::IsString(""));
}

TEST(ZRLibTexts, ConvertMoney) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Works on characters, not arithmetic, so digits are cut and not rounded: "12345" keeps 12, then
  // a dot and the next two, giving 12.34K. One to three characters lead, and each further group of
  // three moves the unit up. A minus sign is not counted. Numbers from 99999999999999 up read MAX,
  // while text that is no number is limited only by its length.
  const Case cases[] = {
      {"100", "100"},
      {"999", "999"},
      {"1000", "1.00K"},
      {"1234", "1.23K"},
      {"12345", "12.34K"},
      {"123456", "123.45K"},
      {"1234567", "1.23M"},
      {"99999999999998", "99.99T"},
      {"99999999999999", "MAX"},
      {"1000000000000000", "MAX"},
      {"-1234", "-1.23K"},
      {"abcdefghijklmnop", "a.bcQ"},       // 16 characters, not a number
      {"abcdefghijklmnopqr", "abc.deQ"},   // 18
      {"abcdefghijklmnopqrs", "MAX"},      // 19
      {"가나다라", "가.나다K"},            // counted in characters, not bytes
  };
  for (const Case& c : cases) EXPECT_EQ(ZRLib::ConvertMoney(c.text), c.expected) << c.text;
}

TEST(ZRLibTexts, GetTimeStringThroughLocalization) {
  // The format string itself is the lookup key, so this entry replaces only the day form.
  StubLocalization stub(std::map<std::string, std::string>{{"{0}일{1}시", "{0}d {1}h"}});
  struct Case {
    float seconds;
    const char* expected;
  };
  // Fractions are cut: 59.9 shows 59. Each limit still belongs to the shorter form, so 60 shows
  // "00:60", 3600 shows "60:00" and 86400 shows "24:00:00"; a moment more moves to the next form.
  // 200000 seconds is 2 days with 27200 left, which is 7 whole hours.
  const Case cases[] = {
      {0.0f, ""},         {-1.0f, ""},         {0.5f, "00:00"},      {59.9f, "00:59"},
      {60.0f, "00:60"},   {61.0f, "01:01"},    {3599.9f, "59:59"},   {3600.0f, "60:00"},
      {3600.5f, "1:00:00"}, {86400.0f, "24:00:00"}, {90061.0f, "1d 1h"}, {200000.0f, "2d 7h"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZRLib::GetTimeString(c.seconds), c.expected) << c.seconds;
}

TEST(ZRLibTexts, GetTimeStringLooksUpEveryFormat) {
  {
    // Wraps each format in angle brackets, so a text that skipped the lookup would show up without
    // them. The surrounding block ends the stub's life before the last check.
    std::map<std::string, std::string> marked;
    for (const char* key : {"00:{0:00}", "{0:00}:{1:00}", "{0}:{1:00}:{2:00}", "{0}일{1}시"}) {
      marked[key] = "<" + std::string(key) + ">";
    }
    StubLocalization stub(marked);
    EXPECT_EQ(ZRLib::GetTimeString(5), "<00:05>");
    EXPECT_EQ(ZRLib::GetTimeString(65), "<01:05>");
    EXPECT_EQ(ZRLib::GetTimeString(3665), "<1:01:05>");
    EXPECT_EQ(ZRLib::GetTimeString(90061), "<1일1시>");
  }
  // Without the localization manager each format is its own text.
  EXPECT_EQ(ZRLib::GetTimeString(90061), "1일1시");
}

TEST(ZRLibTexts, FormatterOnTheTextPatterns) {
  struct Case {
    const char* pattern;
    std::vector<engine::text::FormatArg> args;
    const char* expected;
  };
  // "00" in a placeholder sets a minimum of two digits: 5 becomes 05, while 123 keeps all three.
  // Text outside the braces is copied as it stands.
  const std::vector<Case> cases = {
      {"{0}일{1}시", {1, 1}, "1일1시"},
      {"{0}일{1}시", {24855, 3}, "24855일3시"},
      {"{0}:{1:00}:{2:00}", {1, 0, 5}, "1:00:05"},
      {"{0}:{1:00}:{2:00}", {123, 59, 9}, "123:59:09"},
      {"{0:00}:{1:00}", {7, 5}, "07:05"},
      {"{0:00}:{1:00}", {123, 0}, "123:00"},
      {"00:{0:00}", {0}, "00:00"},
      {"00:{0:00}", {60}, "00:60"},
      {"{0}", {std::string("1:00:00")}, "1:00:00"},
      {"{0}_{1}_{2}_{3}_{4}_{5}", {2024, 3, 7, 9, 5, 0}, "2024_3_7_9_5_0"},
      {"{0}_{1}_{2}", {2024, 12, 31}, "2024_12_31"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::text::format(c.pattern, c.args), c.expected) << c.pattern;
}

// Fixes the wall clock for each test. The clock is global to the engine, so TearDown has to remove
// it, or later tests would go on seeing this moment.
class ZRLibDates : public ::testing::Test {
 protected:
  void SetUp() override {
    // 2024-03-07 00:05:00 UTC, shown at UTC+9: 09:05:00 local.
    clock_ = std::make_shared<engine::ManualWallClock>(engine::DateTime::fromFields(2024, 3, 7, 0, 5, 0).toUnixMillis(),
                                                       540);
    engine::setWallClock(clock_);
  }
  void TearDown() override { engine::setWallClock(nullptr); }

  // Shared with the engine, so a test can move the time through this pointer without installing
  // the clock again.
  std::shared_ptr<engine::ManualWallClock> clock_;
};

TEST_F(ZRLibDates, TodayTextsUseLocalTimeUnpadded) {
  EXPECT_EQ(ZRLib::GetTodayString(), "2024_3_7_9_5_0");
  EXPECT_EQ(ZRLib::GetTodayStringbyDay(), "2024_3_7");
  // 15:30 UTC is already the next day at UTC+9.
  clock_->set(engine::DateTime::fromFields(2024, 12, 31, 15, 30, 0));
  EXPECT_EQ(ZRLib::GetTodayStringbyDay(), "2025_1_1");
  EXPECT_EQ(ZRLib::GetTodayString(), "2025_1_1_0_30_0");
}

TEST_F(ZRLibDates, StringDateIsLocalAndPadded) {
  // 20:00 UTC plus nine hours is 05:00 on the next day, so the 6th is shown as the 7th.
  EXPECT_EQ(ZRLib::GetStringDate(engine::DateTime::fromFields(2024, 3, 6, 20, 0, 0)), "2024/03/07");
  EXPECT_EQ(ZRLib::GetStringDate(engine::DateTime::fromFields(2024, 11, 9, 1, 0, 0)), "2024/11/09");
}

TEST_F(ZRLibDates, StringDateBeforeCountsDownFromNow) {
  StubLocalization stub(std::map<std::string, std::string>{{"{0}", "{0} left"}});
  const engine::DateTime now = engine::DateTime::utcNow();
  // The remaining time is formatted like any duration and then placed in the "{0}" text. The stub
  // has no entry for the day form, which therefore appears as its own key.
  EXPECT_EQ(ZRLib::GetStringDateBefore(now + engine::TimeSpan::fromSeconds(90061)), "1일1시 left");
  EXPECT_EQ(ZRLib::GetStringDateBefore(now + engine::TimeSpan::fromSeconds(65)), "01:05 left");
  // A moment already past gives an empty duration, and only the surrounding text remains.
  EXPECT_EQ(ZRLib::GetStringDateBefore(now - engine::TimeSpan::fromSeconds(10)), " left");
}

TEST(ZRLibRandom, SeedPinsTheSequence) {
  // Reference values from an independent implementation of the published subtractive
  // generator and its range mapping.
  ZRLib::RandomInit(200000);
  std::vector<std::int32_t> drawn;
  for (int i = 0; i < 10; ++i) drawn.push_back(ZRLib::Random(0, 100));
  EXPECT_EQ(drawn, (std::vector<std::int32_t>{78, 54, 36, 14, 35, 12, 24, 32, 31, 49}));

  ZRLib::RandomInit(12345);
  drawn.clear();
  for (int i = 0; i < 6; ++i) drawn.push_back(ZRLib::Random(-50, 50));
  EXPECT_EQ(drawn, (std::vector<std::int32_t>{-44, -43, 27, 1, 29, 32}));
  // With equal bounds the only possible result is that bound.
  EXPECT_EQ(ZRLib::Random(7, 7), 7);

  // A reseed starts the same sequence again, whatever was drawn before.
  ZRLib::RandomInit(200000);
  EXPECT_EQ(ZRLib::Random(0, 100), 78);
  EXPECT_EQ(ZRLib::Random(0, 100), 54);
}

}  // namespace
