// The game script's reader: every step kind from its text, and malformed scripts refused whole
// with the line and the reason.
#include <gtest/gtest.h>

#include <string>

#include "app/script/GameScript.hpp"

namespace {

using script::Condition;
using script::GameScript;
using script::Step;

// One script holds every form, and the checks below go by step index, so a line added in the
// middle of the text shifts all the indices after it.
TEST(GameScript, ReadsEveryStepKindWithItsConditionAndRepeat) {
  const std::string text =
      "# a comment\n"
      "\n"
      "wait window ServiceDialogBox within 5   # trailing comment\n"
      "wait seconds 1.5\n"
      "expect not flag stage-won\n"
      "expect value kills >= 3\n"
      "click UI Root/GamePlay/Shoot every 0.3 until request UpdateStageList:1 within 40\n"
      "tap screen 640 360\n"
      "tap world 10 20 -30\n"
      "fire unit every 0.5 until not flag stage-playing\n"
      "hold W 1.5\n"
      "press D\n"
      "release D\n"
      "app pause\n"
      "screenshot war.png\n"
      "log back on the map\n"
      "tap ground 12 every 0.5 until value item:65 == 2 within 10\n"
      "read cell 스테이지 - 몹:1:SheetVersion\n";
  std::string why;
  const std::optional<GameScript> s = GameScript::Parse(text, why);
  ASSERT_TRUE(s.has_value()) << why;
  // 18 lines of text give 16 steps, since the comment and the blank line make none. The assertion
  // is fatal because the indexing below relies on the size.
  ASSERT_EQ(s->steps.size(), 16u);
  const std::vector<Step>& st = s->steps;
  EXPECT_EQ(st[0].kind, Step::Kind::Wait);
  EXPECT_EQ(st[0].line, 3);
  EXPECT_EQ(st[0].cond.kind, Condition::Kind::Window);
  EXPECT_EQ(st[0].cond.name, "ServiceDialogBox");
  // The trailing comment on this line is dropped before the number is read.
  EXPECT_DOUBLE_EQ(st[0].within, 5.0);
  EXPECT_EQ(st[1].cond.kind, Condition::Kind::Seconds);
  EXPECT_DOUBLE_EQ(st[1].cond.number, 1.5);
  EXPECT_TRUE(st[2].cond.negate);
  // Text() writes the condition back in the script's own words, with the negation in front.
  EXPECT_EQ(st[2].cond.Text(), "not flag stage-won");
  EXPECT_EQ(st[3].cond.op, Condition::Op::Ge);
  EXPECT_DOUBLE_EQ(st[3].cond.number, 3.0);
  EXPECT_EQ(st[4].kind, Step::Kind::Click);
  // The path is split at '/' only, so the space in "UI Root" stays part of the name, and the path
  // ends where "every" begins.
  EXPECT_EQ(st[4].path, (std::vector<std::string>{"UI Root", "GamePlay", "Shoot"}));
  EXPECT_TRUE(st[4].repeat);
  EXPECT_DOUBLE_EQ(st[4].every, 0.3);
  EXPECT_EQ(st[4].until.kind, Condition::Kind::Request);
  // The ":1" stays in the name; the reader does not split it off as a number of its own.
  EXPECT_EQ(st[4].until.name, "UpdateStageList:1");
  // On a repeated step "within" limits the wait for the "until" condition, and it lands in the
  // same field that a plain wait uses.
  EXPECT_DOUBLE_EQ(st[4].within, 40.0);
  EXPECT_EQ(st[5].kind, Step::Kind::TapScreen);
  EXPECT_FLOAT_EQ(st[5].point.y, 360.0f);
  EXPECT_EQ(st[6].kind, Step::Kind::TapWorld);
  EXPECT_FLOAT_EQ(st[6].point.z, -30.0f);
  EXPECT_EQ(st[7].kind, Step::Kind::FireUnit);
  EXPECT_TRUE(st[7].until.negate);
  // The line gives no "within", so the default limit applies.
  EXPECT_DOUBLE_EQ(st[7].within, GameScript::kDefaultWithin);
  EXPECT_EQ(st[8].kind, Step::Kind::Hold);
  EXPECT_DOUBLE_EQ(st[8].holdFor, 1.5);
  EXPECT_EQ(st[9].kind, Step::Kind::Press);
  EXPECT_EQ(st[10].kind, Step::Kind::Release);
  EXPECT_EQ(st[11].kind, Step::Kind::Pause);
  EXPECT_EQ(st[12].message, "war.png");
  // The file name of a screenshot and the text of a log step share the message field.
  EXPECT_EQ(st[13].message, "back on the map");
  EXPECT_EQ(st[14].kind, Step::Kind::TapGround);
  // The number of cells ahead is kept in the x of the point.
  EXPECT_FLOAT_EQ(st[14].point.x, 12.0f);
  EXPECT_EQ(st[14].until.name, "item:65");
  // The condition keeps the whole name "item:65", and ItemOf() takes the number 65 out of it when
  // it is needed.
  EXPECT_EQ(GameScript::ItemOf(st[14].until.name), 65);
  // The sheet's name holds spaces; the key and the column follow its last two ':'.
  EXPECT_EQ(st[15].kind, Step::Kind::ReadCell);
  EXPECT_EQ(st[15].message, "스테이지 - 몹");
  EXPECT_EQ(st[15].cellKey, 1);
  EXPECT_EQ(st[15].cellColumn, "SheetVersion");
}

TEST(GameScript, RefusesMalformedScriptsWithTheLineAndTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Several rows sit just past a form accepted above: "every 0.01" is under the minimum of 0.05,
  // "tap ground 300" is refused where 12 was fine, and "item:0" and "item:6x" fail where "item:65"
  // was read. Most rows have no final newline, so the last line must be read without one.
  const Case cases[] = {
      {"jump high", "line 1: unknown step \"jump\""},
      {"wait\n", "line 1: a condition is missing"},
      {"\nwait flag flying", "line 2: unknown flag \"flying\""},
      {"expect value hp > 3", "unknown value \"hp\""},
      {"expect value kills ~ 3", "unknown comparison \"~\""},
      {"expect seconds 3", "\"seconds\" is only a wait of its own"},
      {"wait seconds -1", "\"seconds\" needs a time"},
      {"wait page GameTitle within 0", "\"within\" needs wall seconds"},
      {"wait page GameTitle soon", "unexpected \"soon\""},
      {"click", "\"click\" needs an object path"},
      {"click Shoot every 0.01 until flag stage-won", "\"every\" needs game seconds of at least 0.05"},
      {"click Shoot every 1", "\"every\" needs \"until COND\""},
      {"tap screen 1e9 3", "\"tap screen\" needs 2 numbers"},
      {"tap", "\"tap\" is"},
      {"hold W", "\"hold\" needs KEY SECONDS"},
      {"press Hyper", "unknown key \"Hyper\""},
      {"app quit", "\"app\" is \"app pause\""},
      {"screenshot ../x.png", "a screenshot is a file name"},
      {"screenshot shot.bmp", "a screenshot is a file name"},
      {"log a\x01", "line 1: holds control characters"},
      {"tap ground", "\"tap ground\" needs cells ahead"},
      {"tap ground 300", "\"tap ground\" needs cells ahead"},
      {"expect value item:0 == 1", "unknown value \"item:0\""},
      {"expect value item:6x == 1", "unknown value \"item:6x\""},
      {"read cell Sheet:1", "\"read cell\" needs SHEET:KEY:COLUMN"},
      {"read cell Sheet:one:Name", "\"read cell\" needs SHEET:KEY:COLUMN"},
      {"read cell :1:Name", "\"read cell\" needs SHEET:KEY:COLUMN"},
      {"read it", "\"read\" is \"read cell SHEET:KEY:COLUMN\""},
  };
  for (const Case& c : cases) {
    // Adds the script's text to any failure, since all rows share the same two checks.
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_FALSE(GameScript::Parse(c.text, why).has_value());
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  std::string many;
  // The loop runs while i is at most kMaxSteps, so it writes one line more than the limit. Each
  // line is valid by itself, which leaves the count as the only reason to refuse.
  for (std::size_t i = 0; i <= GameScript::kMaxSteps; ++i) many += "wait seconds 1\n";
  std::string why;
  EXPECT_FALSE(GameScript::Parse(many, why).has_value());
  EXPECT_NE(why.find("more than"), std::string::npos) << why;
  // A file that cannot be opened is reported the same way as a bad script: no value, and the cause
  // in why.
  EXPECT_FALSE(GameScript::Load("/nonexistent/tour.txt", why).has_value());
  EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
}

}  // namespace
