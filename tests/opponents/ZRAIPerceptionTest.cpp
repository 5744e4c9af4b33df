// The perception nodes: the home-centred search, the user search hook, the player and station
// picks, and the enemy, range, height and kind tests.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/scene/destroy.hpp"
#include "tests/opponents/AIFixture.hpp"
#include "world/structures/ZRUserBuild.hpp"

namespace {

using aitest::Flyer;
using aitest::Nodes;
using engine::Vec3;

using Perception = Nodes;

TEST_F(Perception, TheHomeSearchReachesSightLessOneOnTheGroundPlaneAtAnyHeight) {
  // A sight of 80 gives a reach of 79: a ship at 78.9 is found, one at 79.1 is not.
  ai.m_fSightRange = 80;
  unit.SetPos({100, 40, 100});
  unit.VStartPos(Vec3{100, 40, 100});
  hero.SetPos({0, 0, 0});
  struct Case {
    float dist;
    float height;
    bool found;
  };
  const Case cases[] = {{78.9f, 40, true}, {78.9f, 240, true}, {78.9f, -300, true}, {79.1f, 40, false}};
  for (const Case& c : cases) {
    ZRObject& old = Make<Flyer>("Old", {0, 0, 0}, 3);
    // An old enemy and target point are planted so that a miss can be told from a reset: a search
    // that finds nobody leaves both as they were, yet still answers true.
    ai.m_gEnemy = &old;
    ai.m_vTarget = {1, 2, 3};
    // Split over x and z, so only the ground-plane distance counts.
    const float a = c.dist / std::sqrt(2.0f);
    // For 78.9 the offset is about 55.8 on each axis. The height goes from 340 below the unit to
    // 200 above it and must not matter.
    ZRObject& ship = Make<Flyer>("Ship", {100 + a, c.height, 100 - a}, 9);
    EXPECT_TRUE(Run(&ZRAIEntity::Func_Search)) << c.dist;
    EXPECT_EQ(ai.GetEnemy(), c.found ? &ship : &old) << c.dist << " " << c.height;
    EXPECT_EQ(ai.m_vTarget, c.found ? ship.GetPosition() : Vec3(1, 2, 3)) << c.dist;
    // Both objects go, and a frame passes, before the next case. A ship left behind at 78.9 would
    // be found in the 79.1 case.
    engine::destroy(&ship.object());
    engine::destroy(&old.object());
    h.step();
  }
}

TEST_F(Perception, TheSearchHuntsAroundHomeSkipsTheComputerSideAndKeepsTheFirstOfATie) {
  unit.NTeam = 5;  // a bot: the computer side is an enemy to it, yet never taken
  unit.VStartPos(Vec3{50, 30, 50});
  unit.SetPos({250, 30, 50});  // 200 away from home
  hero.SetPos({251, 30, 51});  // beside the unit, out of sight of home
  Make<Flyer>("Ally", {52, 30, 50}, 1);  // the computer side is never taken
  // First and Second are both 10 from home, so the one made earlier wins. Ally at 2 and Outside at
  // 5 are nearer and would be picked if they were not filtered out.
  ZRObject& first = Make<Flyer>("First", {60, 30, 50}, 9);
  Make<Flyer>("Second", {40, 30, 50}, 11);
  Make<Flyer>("Outside", {55, 30, 50}, 12).object().setParent(nullptr, true);  // another topmost object
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Search));
  EXPECT_EQ(ai.GetEnemy(), &first);

  // With the ship next to home, it is the nearest.
  ai.m_gEnemy = nullptr;
  // The ship is 60 above home but only 3 away on the ground plane, which beats First at 10.
  // Measured in all three axes it would lose.
  hero.SetPos({50, 90, 53});
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Search));
  EXPECT_EQ(ai.GetEnemy(), &hero);
}

TEST_F(Perception, TheUserSearchAsksOnlyWithoutAnEnemy) {
  ZRObject& remote = Make<Flyer>("Remote", {10, 10, 10}, 20);
  std::vector<std::tuple<int, Vec3, float>> asks;
  // The hook stands in for the search among remote players. It records its arguments, so the test
  // can check that the node passes team 1, the unit's current position and its sight range.
  ZRAIEntity::g_kServices.SearchUser = [&](std::int32_t team, const Vec3& p, float sight) -> ZRObject* {
    asks.emplace_back(team, p, sight);
    return &remote;
  };
  unit.SetPos({5, 6, 7});
  ai.m_fSightRange = 64;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_SearchUser));
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0], std::make_tuple(1, Vec3(5, 6, 7), 64.0f));
  EXPECT_EQ(ai.GetEnemy(), &remote);
  EXPECT_EQ(ai.m_vTarget, remote.GetPosition());
  // The enemy found by the first call is still set, so the second run must answer true without
  // reaching the hook.
  EXPECT_TRUE(Run(&ZRAIEntity::Func_SearchUser));
  EXPECT_EQ(asks.size(), 1u);  // an existing enemy stays
}

TEST_F(Perception, TheHeroTargetLeavesTheTargetPointForTheRangeTest) {
  unit.SetPos({0, 0, 0});
  hero.SetPos({100, 0, 0});
  ai.m_Range = 32;
  ai.m_vTarget = {10, 0, 0};
  // This node sets the enemy but not `m_vTarget`. The range tests measure to `m_vTarget`, so they
  // go on using the old point until Func_HeroEnemy copies the ship's position into it.
  EXPECT_TRUE(Run(&ZRAIEntity::Func_HERO_TARGET));
  EXPECT_EQ(ai.GetEnemy(), &hero);
  EXPECT_EQ(ai.m_vTarget, Vec3(10, 0, 0));
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Range_YES));  // 10 to the old point, though the ship is 100 off
  EXPECT_TRUE(Run(&ZRAIEntity::Func_HeroEnemy));
  EXPECT_EQ(ai.m_vTarget, hero.GetPosition());
  // The point is now the ship's, 100 away against a range of 32, so the two range answers swap.
  EXPECT_FALSE(Run(&ZRAIEntity::Func_Range_YES));
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Range_NO));
}

TEST_F(Perception, OutOfRangeWithoutAnEnemyMeasuresToTheZeroPoint) {
  ai.m_Range = 32;
  struct Case {
    Vec3 pos;
    bool out;
  };
  // The first position is about 286 from the zero point, the second about 28, inside the range of
  // 32. At the second both tests answer false, so without an enemy they are not opposites of each
  // other.
  for (const Case& c : {Case{{200, 40, 200}, true}, Case{{20, 0, 20}, false}}) {
    unit.SetPos(c.pos);
    EXPECT_EQ(Run(&ZRAIEntity::Func_Range_NO), c.out);
    EXPECT_FALSE(Run(&ZRAIEntity::Func_Range_YES));  // needs an enemy
  }
}

TEST_F(Perception, HeightDiffersOnlyForFlyersMoreThanTenApart) {
  unit.SetPos({0, 50, 0});
  // The tower is 50 below the unit but does not fly, so its height is ignored. Drone is 11 above
  // and counts; Near is exactly 10 above and does not.
  ZRObject& ground = Make<ZRObject>("Tower", {0, 0, 0}, 9);
  ZRObject& flyer = Make<Flyer>("Drone", {0, 61, 0}, 9);
  ZRObject& near = Make<Flyer>("Near", {0, 60, 0}, 9);
  struct Case {
    ZRObject* enemy;
    bool differs;
  };
  for (const Case& c : {Case{nullptr, false}, Case{&ground, false}, Case{&flyer, true}, Case{&near, false}}) {
    ai.m_gEnemy = c.enemy;
    // Starting from true shows that the node itself writes false before it waits.
    ai.m_bResult = true;
    // The routine is started directly, not through Run, because the result has to be read before
    // the frame passes.
    const engine::RoutineHandle run = ai.startRoutine(ai.Func_Enemy_Height_EQ_NO(), "Node");
    EXPECT_FALSE(ai.m_bResult);  // false while it waits its frame
    h.step();
    EXPECT_FALSE(run.running());
    EXPECT_EQ(ai.m_bResult, c.differs);
  }
}

TEST_F(Perception, KindAndStrengthTests) {
  ZRObject& other = Make<Flyer>("Other", {0, 0, 0}, 9);
  struct Case {
    ZRObject* enemy;
    ZREnum::USERTYPE type;
    bool aiUser;
  };
  const Case cases[] = {{&hero, ZREnum::USERTYPE::USER, false},         {&other, ZREnum::USERTYPE::USER, false},
                        {&other, ZREnum::USERTYPE::FAKEUSER, false},    {&other, ZREnum::USERTYPE::BATTLEAI, true},
                        {&other, ZREnum::USERTYPE::COLLECTUSER, true},  {nullptr, ZREnum::USERTYPE::BATTLEAI, false}};
  for (const Case& c : cases) {
    // The type is changed on `other` alone; the ship keeps its own, so the first row tests it as
    // it stands.
    if (c.enemy == &other) other.UserType(c.type);
    ai.m_gEnemy = c.enemy;
    EXPECT_EQ(Run(&ZRAIEntity::Func_AIUSER_YES), c.aiUser) << static_cast<int>(c.type);
  }
  // Stronger: the enemy's level exceeds the unit's by more than 5; no enemy answers false.
  unit.NLevel(3);
  ai.m_gEnemy = &other;
  // The unit is level 3: level 8 is exactly 5 more and not enough, level 9 is 6 more and is.
  for (auto [level, stronger] : {std::pair{8, false}, {9, true}}) {
    other.NLevel(level);
    EXPECT_EQ(Run(&ZRAIEntity::Func_EnemyStrong), stronger) << level;
  }
  ai.m_gEnemy = nullptr;
  // The result is set to true first, so false has to come from the node. Even without an enemy the
  // node takes its frame.
  ai.m_bResult = true;
  EXPECT_FALSE(Run(&ZRAIEntity::Func_EnemyStrong));
  EXPECT_EQ(frames, 1);
}

TEST_F(Perception, TheHeroSightTestAndTheAttitudes) {
  ai.m_fSightRange = 80;
  unit.SetPos({0, 0, 0});
  // The ship is straight above the unit, so height counts here, unlike in the home search. The
  // limit is strict: 79.9 is within a sight of 80, and 80 itself is not.
  hero.SetPos({0, 79.9f, 0});
  EXPECT_TRUE(Run(&ZRAIEntity::Func_HeroDist_YES));
  hero.SetPos({0, 80, 0});
  EXPECT_FALSE(Run(&ZRAIEntity::Func_HeroDist_YES));
  ai.m_AITYPE = ZREnum::AITYPE::ACTIVE;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_AITYPE_ACTIVE));
  EXPECT_FALSE(Run(&ZRAIEntity::Func_AITYPE_PASSIVE));
  ai.m_bFirstAttack = true;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_FirstAttakAI_YES));
}

TEST_F(Perception, Story3TakesTheShipFirstThenSometimesTheOwnStationNearby) {
  // The empty registry: the player's ship.
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Story3Search));
  EXPECT_EQ(ai.GetEnemy(), &hero);
  EXPECT_EQ(frames, 1);

  // A station of the player's, placed directly in the registry.
  ZRUserBuild& stage = Make<ZRUserBuild>("Stage", {30, 0, 0}, 7, 20000001);
  stage.m_nUserID = 7;
  stage.m_UnitType = ZREnum::UNITTYPE::STAGE;
  // The registry entry is keyed by the station's own id, while `m_nUserID` 7 ties it to the
  // player.
  builds.m_kList[stage.m_nID] = &stage;
  // Without this check, a station the registry did not recognise would make the two cases that
  // expect the ship pass for the wrong reason.
  ASSERT_EQ(builds.GetMyStage(), &stage);
  unit.SetPos({0, 0, 0});
  struct Case {
    float draw;
    float x;
    bool station;
  };
  // A draw of 2 keeps the ship even with the station at distance 0. A draw of 1 allows the
  // station, but only nearer than 64: 63.9 is taken, 64 is not.
  for (const Case& c : {Case{2, 0, false}, Case{1, 64, false}, Case{1, 63.9f, true}}) {
    ai.m_gEnemy = &hero;
    stage.SetPos({c.x, 0, 0});
    engine::globalRandom().force({c.draw});
    EXPECT_TRUE(Run(&ZRAIEntity::Func_Story3Search));
    EXPECT_EQ(ai.GetEnemy(), c.station ? static_cast<ZRObject*>(&stage) : &hero) << c.draw << " " << c.x;
    // Nothing may be left over: the draw is used up in each case, even when the station is too
    // far, so forced values cannot leak into the next round.
    EXPECT_EQ(engine::globalRandom().forcedLeft(), 0u);
  }
}

}  // namespace
