#include "engine/codec/json.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "tests/support/log_capture.hpp"

using testsupport::ScopedLogCapture;

namespace {

using engine::Json;
using engine::log::Level;
namespace json = engine::json;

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

TEST(JsonScalarText, InvalidUtf8InsideAContainerDoesNotThrow) {
  const Json doc = Json::object({{"s", std::string("\xFF")}});
  EXPECT_EQ(json::scalarText(doc), "{\"s\":\"\xEF\xBF\xBD\"}");
}

}  // namespace
