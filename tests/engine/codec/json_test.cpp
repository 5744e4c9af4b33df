/*
 * Checks the JSON codec through its two parsers and its text conversion. Tables of input text go
 * to the relaxed parser, the strict parser or both, and results are compared as dumped text, so
 * key order counts. Refusals are checked twice over: by the empty result and by the reason, which
 * the strict parser returns in a string and the relaxed one writes as a warning. Where warnings
 * are counted, a log capture must be in place before the call being judged.
 */
#include "engine/codec/json.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>

#include "tests/support/log_capture.hpp"

using testsupport::ScopedLogCapture;

namespace {

using engine::Json;
using engine::log::Level;
namespace json = engine::json;

// A bare name is taken literally up to its colon, so a backslash in it is a plain character that
// the dump then escapes, and the name 1 comes back as the string "1". Spaces around names are
// dropped, while text inside quotes keeps its colons and braces.
TEST(JsonRelaxed, AcceptsBareNamesAndKeepsOrder) {
  struct Case {
    const char* text;
    const char* expected;  // dump of the parsed value
  };
  const Case cases[] = {
      {"{Limit:30,Start:0,Sort:{Ranking:1}}", R"({"Limit":30,"Start":0,"Sort":{"Ranking":1}})"},
      {"{Limit:30,Start: 0 ,Sort :{Ranking : 1}}", R"({"Limit":30,"Start":0,"Sort":{"Ranking":1}})"},
      {R"({zeta:1,"alpha":2,mid_9:[true,null,{b:"x"}]})", R"({"zeta":1,"alpha":2,"mid_9":[true,null,{"b":"x"}]})"},
      {"{\n\tname\t:\r\n\"v\"}", R"({"name":"v"})"},
      {R"({note:"a:b {x:1} \"q:\" y"})", R"({"note":"a:b {x:1} \"q:\" y"})"},
      {R"({$date:5,a.b-c:1,1:2})", R"({"$date":5,"a.b-c":1,"1":2})"},
      {R"({back\slash:1})", R"({"back\\slash":1})"},
      {R"({"plain":[1,2.5,"s"]})", R"({"plain":[1,2.5,"s"]})"},
      {R"([1,{a:2}])", R"([1,{"a":2}])"},
      {"42", "42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = json::parseRelaxed(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->dump(), c.expected);
  }
}

// Only names may be bare: a bare value such as b in {a:b} is refused, as is a comma with nothing
// after it. Each refusal must leave exactly one warning, so a caller's log shows one line per bad
// text.
TEST(JsonRelaxed, RefusesMalformedText) {
  const char* cases[] = {
      "",
      "garbage",
      "{",
      "{a:}",
      "{a 1}",
      "{a:b}",
      "[a:1]",
      "{a:1,}",
      "{a:1} trailing",
      "{a::1}",
      R"({"a:1})",
      "{a:1 b:2}",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    ScopedLogCapture log;
    EXPECT_FALSE(json::parseRelaxed(text).has_value());
    EXPECT_EQ(log->countContaining(Level::Warning, "parseRelaxed"), 1);
  }
}

// `depth` arrays or objects nested in one another around a 1.
std::string nested(int depth, bool objects, bool quoted = true) {
  std::string open = objects ? (quoted ? R"({"a":)" : "{a:") : "[";
  std::string text;
  // One closing bracket per level plus the 1: three arrays need 3 * (1 + 1) + 1 = 7 bytes, as in
  // [[[1]]].
  text.reserve(static_cast<std::size_t>(depth) * (open.size() + 1) + 1);
  for (int i = 0; i < depth; ++i) text += open;
  text += "1";
  text.append(static_cast<std::size_t>(depth), objects ? '}' : ']');
  return text;
}

TEST(JsonDepth, NestingPastTheLimitIsRefusedBeforeAnyParserRuns) {
  struct Case {
    std::string text;
    bool accepted;
  };
  // One array holding one string of 5000 brackets. A depth count that ignored quotes would pass
  // the limit here, although the real depth is 1.
  const std::string deepString = "[\"" + std::string(5000, '[') + "\\\"{{\"]";
  const Case cases[] = {
      {nested(json::kMaxDepth, false), true},
      {nested(json::kMaxDepth, true), true},
      {nested(json::kMaxDepth + 1, false), false},
      {nested(json::kMaxDepth + 1, true), false},
      {nested(100000, false), false},
      {nested(100000, true), false},
      {nested(1000000, false), false},
      {deepString, true},  // brackets inside a string, behind an escaped quote, are text
  };
  for (const Case& c : cases) {
    // The deepest text is 2000001 bytes long, so the trace shows its head and its size.
    SCOPED_TRACE(c.text.substr(0, 40) + " (" + std::to_string(c.text.size()) + " bytes)");
    std::string why;
    EXPECT_EQ(json::parse(c.text, why).has_value(), c.accepted);
    EXPECT_EQ(why.find("nesting deeper than 100 levels") != std::string::npos, !c.accepted) << why;
    // Made after the strict parse, so the count covers parseRelaxed alone.
    ScopedLogCapture log;
    EXPECT_EQ(json::parseRelaxed(c.text).has_value(), c.accepted);
    EXPECT_EQ(log->countContaining(Level::Warning, "nesting deeper than 100 levels"), c.accepted ? 0 : 1);
  }
  // Relaxed text with bare names nests the same way.
  ScopedLogCapture log;
  EXPECT_TRUE(json::parseRelaxed(nested(json::kMaxDepth, true, false)).has_value());
  EXPECT_FALSE(json::parseRelaxed(nested(100000, true, false)).has_value());
  // Each level opens with the three bytes {a: and so the 101st brace, the first past the limit,
  // stands at byte 300. The accepted text adds no warning.
  EXPECT_EQ(log->countContaining(Level::Warning, "nesting deeper than 100 levels at byte 300"), 1);
}

TEST(JsonNul, ANulOutsideAStringIsRefusedWhereverItStands) {
  using namespace std::string_literals;
  // The s suffix keeps the full length; a plain literal turned into a string would end at its
  // first NUL.
  const std::string cases[] = {
      "{a\0b:1}"s, "{\0:1}"s, "{a:1}\0"s, "{a:1}\0{b:2}"s, "\0{a:1}"s, "[1,\0]"s, "{\"a\":1}\0junk"s,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    ScopedLogCapture log;
    EXPECT_FALSE(json::parseRelaxed(text).has_value());
    EXPECT_EQ(log->countContaining(Level::Warning, "a NUL byte outside a string"), 1);
    std::string why;
    EXPECT_FALSE(json::parse(text, why).has_value());
    // The NUL is reported ahead of other faults: {a\0b:1} also has a bare name that strict JSON
    // forbids, yet the reason names byte 2.
    EXPECT_NE(why.find("a NUL byte outside a string at byte " + std::to_string(text.find('\0'))),
              std::string::npos) << why;
  }
  // Escaped inside a string it is a character like any other.
  const auto escaped = json::parseRelaxed(R"({a:"x\u0000y"})");
  ASSERT_TRUE(escaped.has_value());
  EXPECT_EQ((*escaped)["a"].get<std::string>(), "x\0y"s);
}

// Strings lose their quotes and null becomes empty text, so null and "" read alike. Whole doubles
// drop the fraction, and the two 64-bit limits must keep every digit, which a detour through
// double would round.
TEST(JsonScalarText, Table) {
  struct Case {
    Json value;
    const char* text;
  };
  const Case cases[] = {
      {Json("abc"), "abc"},
      {Json(""), ""},
      {Json(12), "12"},
      {Json(-7), "-7"},
      {Json(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {Json(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
      {Json(12.0), "12"},
      {Json(0.5), "0.5"},
      {Json(0.1), "0.1"},
      {Json(-2.25), "-2.25"},
      {Json(true), "True"},
      {Json(false), "False"},
      {Json(nullptr), ""},
      {Json::parse(R"({"a":1})"), R"({"a":1})"},
      {Json::parse(R"([1,"x"])"), R"([1,"x"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(json::scalarText(c.value), c.text);
  }
}

TEST(JsonScalarText, AValueBuiltTooDeepInCodeHasNoTextAndDoesNotOverflow) {
  // Built downwards in place: no parser would let this through.
  auto chain = [](int depth) {
    Json root = Json::array();
    Json* at = &root;
    // Starts at 1 because the root is the first level. Each array gets a single element and is not
    // touched again, so the pointer into it stays valid.
    for (int i = 1; i < depth; ++i) {
      at->push_back(Json::array());
      at = &at->back();
    }
    return root;
  };
  ScopedLogCapture log;
  EXPECT_EQ(json::scalarText(chain(json::kMaxDepth)), std::string(100, '[') + std::string(100, ']'));
  EXPECT_EQ(log->count(Level::Warning), 0);
  EXPECT_EQ(json::scalarText(chain(200000)), "");
  EXPECT_EQ(log->countContaining(Level::Warning, "json::scalarText: the value nests deeper than 100 levels"), 1);
}

// The byte 0xFF can't occur in UTF-8, and the library's default dump throws on it. Here it must
// come out as U+FFFD, the bytes EF BF BD.
TEST(JsonScalarText, InvalidUtf8InsideAContainerDoesNotThrow) {
  const Json doc = Json::object({{"s", std::string("\xFF")}});
  EXPECT_EQ(json::scalarText(doc), "{\"s\":\"\xEF\xBF\xBD\"}");
}

}  // namespace
