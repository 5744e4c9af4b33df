// The developer log's on-screen lines.

#include "foundation/framework/ZRDebugManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/text.hpp"
#include "foundation/register_types.hpp"

namespace {

class DebugManager : public ::testing::Test {
 protected:
  void SetUp() override {
    auto o = engine::SceneObject::create("Debug");
    dbg = &o->addComponent<ZRDebugManager>();
    for (int i = 0; i < 3; ++i) {
      auto line = engine::SceneObject::create("Line" + std::to_string(i), o.get(), true);
      auto& t = line->addComponent<engine::ui::Text>();
      t.setText("old");
      // The position in m_kText is the line number that LogText() takes, so the lines must be
      // added from top to bottom.
      dbg->m_kText.emplace_back(&t);
    }
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& t : dbg->m_kText) out.push_back(t.get()->text());
    return out;
  }

  engine::test::Harness h{[] {
    engine::test::HarnessOptions o;
    o.registrations.push_back(foundation::registerTypes);
    return o;
  }()};
  ZRDebugManager* dbg = nullptr;
};

TEST_F(DebugManager, CreateClearsAndLinesScrollUpLeavingTheLastLine) {
  dbg->Create();
  EXPECT_TRUE(dbg->m_bCreated);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "", ""}));
  dbg->LogText(2, "kept");
  dbg->m_bDebugText = true;
  // The last line takes no part in the scrolling. Of three lines two are left for A, B and C, so A
  // is pushed out and the text set at index 2 stays.
  for (const char* s : {"A", "B", "C"}) dbg->Log(s);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"B", "C", "kept"}));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "C"), 1) << "every line also goes to the log";
}

TEST_F(DebugManager, WithoutOnScreenTextOnlyTheLog) {
  // Neither Create() nor m_bDebugText = true has come before this, so the lines keep their first
  // text and m_List stays empty.
  dbg->Log("only logged");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"old", "old", "old"}));
  EXPECT_TRUE(dbg->m_List.empty());
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "only logged"), 1);
  // Three lines have the indices 0 to 2; an index beyond either end is ignored and changes no
  // line.
  dbg->LogText(5, "nowhere");
  dbg->LogText(-1, "nowhere");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"old", "old", "old"}));
}

}  // namespace
