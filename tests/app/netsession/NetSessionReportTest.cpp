// The net session's summary text: what the run took from the server prints whatever its bytes.
#include "app/netsession/NetSession.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using engine::Json;

TEST(NetSessionReport, TheSummaryPrintsTextsThatAreNotUtf8AsReplacementCharacters) {
  netsession::NetSessionReport report;
  report.kSheets = {{"Sheet\xFF", 3}, {"\xEC\x8A\xA4\xED\x85\x8C\xEC\x9D\xB4\xEC\xA7\x80", 4}};
  report.kCells["Sheet\xFF:1:Name"] = "\xC3";
  report.kErrors = {"no reply to \x80"};
  std::string text;
  ASSERT_NO_THROW(text = report.ToText(2));
  const Json back = Json::parse(text);
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_EQ(back["sheetsTakenOver"][0]["name"], "Sheet" + fffd);
  EXPECT_EQ(back["sheetsTakenOver"][1]["name"], "\xEC\x8A\xA4\xED\x85\x8C\xEC\x9D\xB4\xEC\xA7\x80");
  EXPECT_EQ(back["cells"]["Sheet" + fffd + ":1:Name"], fffd);
  EXPECT_EQ(back["errors"][0], "no reply to " + fffd);
  EXPECT_EQ(back["errorLines"], 2);
  // Indented as the executable prints it.
  EXPECT_NE(text.find("\n  \"connectSeconds\""), std::string::npos);
}

}  // namespace
