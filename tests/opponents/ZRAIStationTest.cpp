// The station and resource nodes: pass-through nodes, the empty structure registry, the build
// spot choice, the resource flight's stop short of the cell and the player's ship's state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/transform.hpp"
#include "tests/opponents/AIFixture.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/structures/ZRUserBuild.hpp"

namespace {

using aitest::Nodes;
using engine::Json;
using engine::SceneObject;
using engine::Vec3;

using Station = Nodes;

TEST_F(Station, PassThroughNodesTakeAFrameAndKeepTheResult) {
  const ZRAIEntity::Node nodes[] = {&ZRAIEntity::Func_FULL_INVEN, &ZRAIEntity::Func_STAGE_OVER,
                                    &ZRAIEntity::Func_TARGET_RES, &ZRAIEntity::Func_WORK_RES,
                                    &ZRAIEntity::Func_BUILD_Turret, &ZRAIEntity::Func_HERO_REPAIR};
  for (ZRAIEntity::Node node : nodes) {
    // Both starting values are needed, since a node that wrote a fixed answer would still pass
    // with one of them.
    for (const bool before : {false, true}) {
      ai.m_bResult = before;
      EXPECT_EQ(Run(node), before);
      EXPECT_EQ(frames, 1);
    }
  }
}

TEST_F(Station, ARootStartingWithWorkWalksItsChildrenOnlyAfterATrueResult) {
  ai.m_bDebug = true;
  for (const bool before : {false, true}) {
    // Clearing the log makes the entry indexes below count from this run's Create.
    h.log().clear();
    // Set before Create, which must not reset it: the root node reads this value to choose between
    // success (성공) and failure (실패).
    ai.m_bResult = before;
    ai.Create(&unit, std::make_shared<const Json>(Json::parse(R"({"AI": {"자원 캐다": {"시작": {}}}})")));
    h.step(12);
    std::vector<std::string> trace;
    for (const auto& e : h.log().entries()) trace.push_back(e.text);
    // Guards the index below; an empty or one-line trace ends the test here instead of reading
    // past the vector.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[1], before ? "자원 캐다 성공" : "자원 캐다 실패");
    // Later passes go on as the pass before left the result.
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "자원 캐다 실패") == 0, before);
    // Ends the running tree before the next round calls Create again on the same entity.
    ai.Stop();
  }
}

TEST_F(Station, TheEmptyRegistryHasNoStationAndAPlacedOneCounts) {
  struct Case {
    ZRAIEntity::Node node;
    bool empty;
    bool placed;
  };
  // Each row gives the answer with an empty registry, then with the player's station placed. The
  // third stays false both times because it compares the station's user id with the unit's own id.
  const Case cases[] = {{&ZRAIEntity::Func_DONT_STAGE, true, false},
                        {&ZRAIEntity::Func_HAVE_STAGE, false, true},
                        {&ZRAIEntity::Func_MY_HAVE_STAGE, false, false}};  // the unit's id is no player's
  for (const Case& c : cases) EXPECT_EQ(Run(c.node), c.empty);
  ZRUserBuild& stage = Make<ZRUserBuild>("Stage", {30, 0, 0}, 7, 20000001);
  stage.m_nUserID = 7;
  stage.m_UnitType = ZREnum::UNITTYPE::STAGE;
  builds.m_kList[stage.m_nID] = &stage;
  for (const Case& c : cases) EXPECT_EQ(Run(c.node), c.placed);
  // Taking the id 7 that the station carries as its user is enough to turn the third answer true.
  unit.m_nID = 7;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_MY_HAVE_STAGE));
}

TEST_F(Station, TheNearestFreeBuildSpotTakesTheStationShot) {
  SceneObject* builderObject = SceneObject::create("Builder", root.get()).get();
  ZRAirObject& builder = builderObject->addComponent<ZRAirObject>();
  Arm(*builderObject, builder);
  ZRAIEntity& builderAI = builderObject->addComponent<ZRAIEntity>();
  builderAI.m_gParent = &builder;
  builder.SetPos({0, 10, 0});
  // Clears the build target first, so that a position left by an earlier run cannot pass for a new
  // choice. The node has to finish within a single frame.
  auto run = [&] {
    builder.m_vBTarget = {};
    const engine::RoutineHandle node = builderAI.startRoutine(builderAI.Func_BUILD_STAGE(), "Node");
    h.step();
    EXPECT_FALSE(node.running());
    return builderAI.m_bResult;
  };
  // No spot at all.
  EXPECT_FALSE(run());
  EXPECT_EQ(builder.m_vBTarget, Vec3{});

  auto spot = [&](const Vec3& at) {
    SceneObject* o = SceneObject::create("Spot", root.get()).get();
    o->setTag("NPCDUMMY");
    o->transform().setPosition(at);
    return o;
  };
  // This spot is 40 away and listed first, so taking the first spot without comparing distances
  // would fail; the next two are both 20 away.
  spot({0, 10, 40});
  spot({20, 10, 0});  // equal distance to the next: the first listed stays
  spot({-20, 10, 0});
  EXPECT_TRUE(run());
  EXPECT_EQ(builder.m_vBTarget, Vec3(20, 10, 0));
  EXPECT_EQ(builder.m_kMakeUnitType, ZREnum::UNITTYPE::STAGE);

  // A spot within 16 of a structure is skipped.
  ZRUserBuild& turret = Make<ZRUserBuild>("Turret", {20, 10, 15.9f}, 7, 20000002);
  // The turret stands 15.9 from the spot at x = 20 and about 43 from the one at x = -20, so only
  // the first is blocked and the other wins.
  turret.m_UnitType = ZREnum::UNITTYPE::TURRET;
  builds.m_kList[turret.m_nID] = &turret;
  EXPECT_TRUE(run());
  EXPECT_EQ(builder.m_vBTarget, Vec3(-20, 10, 0));
}

TEST_F(Station, TheResourceFlightStopsTheRangeShareShortOfTheJitteredCell) {
  ai.m_Range = 32;
  // Speed 30 at 60 frames a second gives the step of 0.5 that the lower bound below relies on.
  ai.m_Speed = 30;
  unit.SetPos({0, 50, 0});
  ai.m_vTargetBlockPos = {100, 50, 0};
  // With these draws the cell at (100, 50, 0) becomes (102, 50, -2): the first pushes x to its
  // upper edge and the last pushes z to its lower one, while the height is untouched.
  engine::globalRandom().force({1, 0.5f, 0.5f, 0});  // jitter x + 2, z - 2
  ai.m_bResult = false;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_RES_MOVE));
  EXPECT_EQ(ai.m_vTarget, Vec3(102, 50, -2));
  // Measured to the jittered point, not the cell. The flight ends on the first step that comes
  // within 11.4, so the rest lies between 10.9 and 11.4.
  const float left = (ai.m_vTarget - unit.GetPosition()).magnitude();
  EXPECT_LE(left, 11.4f + 1e-3f);
  EXPECT_GT(left, 11.4f - 0.5f - 1e-3f);  // at most one step of 0.5 further
  EXPECT_EQ(ai.m_vPos, Vec3{});           // placed directly

  // Already within the share: the node ends at once and leaves the result.
  engine::globalRandom().force({0.5f, 0.5f, 0.5f, 0.5f});
  // Starting from false shows the difference from the flight above: a node with nothing to fly
  // never sets the result to true and uses no frame.
  ai.m_bResult = false;
  EXPECT_FALSE(Run(&ZRAIEntity::Func_RES_MOVE));
  EXPECT_EQ(frames, 0);
}

TEST_F(Station, FixedAnswersAndThePlayersShipState) {
  struct Case {
    ZRAIEntity::Node node;
    bool result;
  };
  const Case fixed[] = {{&ZRAIEntity::Func_GoStage, true},       {&ZRAIEntity::Func_STAGE_DONT_OVER, false},
                        {&ZRAIEntity::Func_TARGET_BATTERY, false}, {&ZRAIEntity::Func_BATTERY_MOVE, false},
                        {&ZRAIEntity::Func_SAVE_RES, true},      {&ZRAIEntity::Func_STAGE_DIE, true},
                        {&ZRAIEntity::Func_STAGE_NOT_DIE, false},  {&ZRAIEntity::Func_DONTHAVE_RES, true},
                        {&ZRAIEntity::Func_HAVE_RES, false}};
  for (const Case& c : fixed) {
    // Starting from the opposite answer means a node that left the result alone would fail.
    ai.m_bResult = !c.result;
    EXPECT_EQ(Run(c.node), c.result);
  }
  // Rest and death are read from the player's ship, not from the unit that runs the nodes. Both
  // fields are then flipped, so a fixed answer could not pass.
  hero.m_nRest = 1;
  hero.m_bDieFlag = true;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_HERO_REST));
  EXPECT_TRUE(Run(&ZRAIEntity::Func_HERO_DIE));
  EXPECT_FALSE(Run(&ZRAIEntity::Func_HERO_NOT_DIE));
  hero.m_nRest = 0;
  hero.m_bDieFlag = false;
  EXPECT_FALSE(Run(&ZRAIEntity::Func_HERO_REST));
  EXPECT_FALSE(Run(&ZRAIEntity::Func_HERO_DIE));
  EXPECT_TRUE(Run(&ZRAIEntity::Func_HERO_NOT_DIE));
}

}  // namespace
