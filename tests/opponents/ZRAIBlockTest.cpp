// The block and terrain nodes: the battle flag as it stands, the area search results on the
// taken-block count, the strict cell range, the target cleared only by the presence test, and
// one area try per frame.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/opponents/AIFixture.hpp"

namespace {

using aitest::Nodes;
using engine::Vec3;

using Block = Nodes;

TEST_F(Block, TheBattleFlagAnswersItselfAndTheStartPicksATarget) {
  EXPECT_FALSE(Run(&ZRAIEntity::Func_BattleStart_NO));
  unit.SetPos({10, 40, 10});
  EXPECT_TRUE(Run(&ZRAIEntity::Func_BattleStart));
  EXPECT_TRUE(ai.m_bBattleStart);
  EXPECT_EQ(ai.m_vTarget, ai.m_vTargetBlockPos);
  const float d = (ai.m_vTargetBlockPos - unit.GetPosition()).magnitude();
  EXPECT_GE(d, 50.0f - 1e-3f);
  EXPECT_LT(d, 80.0f);
  EXPECT_TRUE(Run(&ZRAIEntity::Func_BattleStart_NO));
}

TEST_F(Block, AreaResultsFollowTheBlocksTakenSinceTheSearch) {
  struct Case {
    bool flag;
    int taken;
    bool before;
    bool yes;  // "성공"
    bool no;   // "실패"
  };
  const Case cases[] = {
      {false, 5, true, false, true},  // no cell found
      {true, 2, true, true, true},    // two taken: both keep the previous result
      {true, 2, false, false, false},
      {true, 3, true, true, false},
      {true, 3, false, true, false},
  };
  for (const Case& c : cases) {
    ai.m_bNowFlag = c.flag;
    hero.BeginCheckBlock();
    for (int i = 0; i < c.taken; ++i) hero.CheckBlockCount();
    ai.m_bResult = c.before;
    EXPECT_EQ(Run(&ZRAIEntity::Func_Search_NowResArea_YES), c.yes) << c.flag << c.taken << c.before;
    ai.m_bResult = c.before;
    EXPECT_EQ(Run(&ZRAIEntity::Func_Search_NowResArea_NO), c.no) << c.flag << c.taken << c.before;
  }
  // Before the first area the search only clears the flag; inside an area it restarts the count.
  ai.m_bNowFlag = true;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Search_NowResArea));
  EXPECT_FALSE(ai.m_bNowFlag);
  EXPECT_TRUE(hero.CheckBlock(2));
  ai.m_nNowArea = 0;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Search_NowResArea));
  EXPECT_FALSE(hero.CheckBlock(0));
  EXPECT_EQ(ai.m_bNowFlag, ai.m_vTargetBlockPos != Vec3{});
}

TEST_F(Block, TheCellRangeIsStrict) {
  ai.m_Range = 32;
  unit.SetPos({0, 10, 0});
  for (auto [x, in] : {std::pair{31.9f, true}, {32.0f, false}, {32.1f, false}}) {
    ai.m_vTargetBlockPos = {x, 10, 0};
    EXPECT_EQ(Run(&ZRAIEntity::Func_RangeBlock_YES), in) << x;
    EXPECT_EQ(Run(&ZRAIEntity::Func_RangeBlock_NO), !in) << x;
  }
}

TEST_F(Block, AMinedTargetStaysUntilThePresenceTestClearsIt) {
  face.UpdateBlock(5, 6, 7, 4, false);
  ASSERT_NE(face.GetBlock(5, 6, 7), 0);
  ai.m_vTargetBlockPos = {5, 6, 7};
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Block_YES));
  EXPECT_FALSE(Run(&ZRAIEntity::Func_Block_NO));
  face.UpdateBlock(5, 6, 7, 0, false);  // mined
  EXPECT_FALSE(Run(&ZRAIEntity::Func_Block_NO));
  EXPECT_FALSE(Run(&ZRAIEntity::Func_Block_NO));
  EXPECT_FALSE(Run(&ZRAIEntity::Func_Block_YES));
  EXPECT_EQ(ai.m_vTargetBlockPos, Vec3{});
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Block_NO));
}

TEST_F(Block, TheNextAreaIsTriedOncePerFrame) {
  // The empty face has no cell in any area, so the node keeps trying.
  const engine::RoutineHandle run = ai.startRoutine(ai.Func_Move_NextArea(), "Node");
  EXPECT_EQ(ai.m_nNowArea, -1);
  std::vector<int> areas;
  for (int i = 0; i < 5; ++i) {
    h.step();
    areas.push_back(ai.m_nNowArea);
  }
  EXPECT_EQ(areas, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(run.running());
  EXPECT_TRUE(ai.m_bResult);
  ai.Stop();
}

TEST_F(Block, TheWorldSearchesAreInstantAndTheOthersOnlyAnswer) {
  ai.m_bResult = false;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_WORLD_CENTERFINDBLOCK));
  EXPECT_EQ(frames, 1);
  EXPECT_NE(ai.m_vTargetBlockPos, Vec3{});  // a random point when the face holds no resource
  ai.m_vTargetBlockPos = {};
  EXPECT_TRUE(Run(&ZRAIEntity::Func_WORLD_FINDBLOCK));
  EXPECT_NE(ai.m_vTargetBlockPos, Vec3{});
  const Vec3 kept = ai.m_vTargetBlockPos;
  for (ZRAIEntity::Node node : {&ZRAIEntity::Func_CenterSearchBlock, &ZRAIEntity::Func_AllSearchBlock}) {
    ai.m_bResult = false;
    EXPECT_TRUE(Run(node));
    EXPECT_EQ(ai.m_vTargetBlockPos, kept);
  }
}

}  // namespace
