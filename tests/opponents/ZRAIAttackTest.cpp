// The attack nodes and shots: the shared time stamp and its strict cool-downs, the double volley
// under way, the stop switch, the zero target cell and the bomb record.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/runtime/time.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "tests/opponents/AIFixture.hpp"

namespace {

using aitest::Flyer;
using aitest::Nodes;
using engine::SceneObject;
using engine::Vec3;

// Fires the attack nodes of a walker and compares what its unit recorded with what was announced
// through the service callbacks. The constructor points both send callbacks at the lists `shots`
// and `cells`, while the unit keeps its own `m_kShots`, `m_kCells` and `m_kBombs`, so a shot fired
// but not announced, or announced but not fired, fails a test. Nodes go through `Run`, which takes
// frames of the stepped clock and hands back the result flag; `Shoot` and the cool-down checks are
// called directly where the exact time matters.
class Attack : public Nodes {
 protected:
  Attack() {
    ZRAIEntity::g_kServices.SendShoot = [this](std::int32_t s, std::int32_t t, std::int32_t w) { shots.emplace_back(s, t, w); };
    ZRAIEntity::g_kServices.SendShootPOS = [this](std::int32_t s, const Vec3& p, std::int32_t w) {
      cells.emplace_back(s, p, w);
    };
  }
  // The id 7001 is the target number expected in the announced shots.
  ZRObject& enemy = Make<Flyer>("Enemy", {10, 20, 30}, 9, 7001);
  std::vector<std::tuple<int, int, int>> shots;
  std::vector<std::tuple<int, Vec3, int>> cells;
};

// The elapsed time has to exceed the cool-down: a shot at 10 with a cool-down of 1 is still held
// back at 11 and free one frame later.
TEST_F(Attack, TheCoolDownIsStrictAndShotsAndBombsShareTheTimeStamp) {
  ai.m_fCooltime = 1;
  h.stepSeconds(10.0f);
  ASSERT_FLOAT_EQ(engine::Time::now(), 10.0f);
  ai.Shoot(&enemy);
  EXPECT_FLOAT_EQ(ai.m_fShoottime, 10.0f);
  h.stepSeconds(1.0f);
  EXPECT_FALSE(ai.IsCoolTime());  // exactly 1 s later
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Attack_YES));  // decided a frame later, at 11.017
  EXPECT_FALSE(Run(&ZRAIEntity::Func_Attack_NO));

  // A bomb at 20 holds shots back for the shot cool-down too.
  h.stepSeconds(20.0f - engine::Time::now());
  // `Run` has used up frames of its own, so the step above is measured from the current time. The
  // strict comparisons below need a start at exactly 20.
  ASSERT_FLOAT_EQ(engine::Time::now(), 20.0f);
  ai.m_vTargetBlockPos = {5, 5, 5};
  ai._TargetBlockBoomShoot();
  EXPECT_FLOAT_EQ(ai.m_fShoottime, 20.0f);
  h.stepSeconds(1.0f);
  EXPECT_FALSE(ai.IsCoolTime());
  h.step();
  EXPECT_TRUE(ai.IsCoolTime());
  // It is now one frame past 21, about 1.017 s after the bomb: enough for the shot cool-down of 1,
  // too little for the bomb's 3. Two seconds later 3.017 s have passed.
  ai.m_fBoomCooltime = 3;
  EXPECT_FALSE(ai.IsBombCoolTime());
  h.stepSeconds(2.0f);
  EXPECT_TRUE(ai.IsBombCoolTime());
}

TEST_F(Attack, UnderWayTheAttackFiresTwoVolleysAndAnnouncesBoth) {
  for (const bool moving : {false, true}) {
    // Both rounds share one fixture, so the records of the standing round must go before the
    // moving one is counted.
    unit.m_kShots.clear();
    shots.clear();
    ai.m_gEnemy = &enemy;
    ai.m_bMoved = moving;
    EXPECT_TRUE(Run(&ZRAIEntity::Func_Attack));
    const std::size_t n = moving ? 2 : 1;
    EXPECT_EQ(unit.m_kShots, std::vector<ZRObject*>(n, &enemy));
    EXPECT_EQ(shots, (std::vector<std::tuple<int, int, int>>(n, {10000001, 7001, 0})));
    EXPECT_EQ(ai.m_vTarget, enemy.GetPosition());
  }
}

TEST_F(Attack, NothingFiredStillAnswersTrueAndChangesNothing) {
  // The stamp 5 and the target (1, 1, 1) are markers: a node that fired or aimed would overwrite
  // them.
  ai.m_fShoottime = 5;
  ai.m_vTarget = {1, 1, 1};
  struct Case {
    ZRAIEntity::Node node;
    bool stop;
    bool enemy;
    bool dead;
  };
  const Case cases[] = {
      {&ZRAIEntity::Func_Attack, true, true, false},     // the stop switch
      {&ZRAIEntity::Func_Attack, false, false, false},   // no enemy
      {&ZRAIEntity::Func_Attack, false, true, true},     // a dead enemy
      {&ZRAIEntity::Func_BlockAttack, false, true, false},  // no target cell
      {&ZRAIEntity::Func_Bomb, false, true, false},
  };
  for (const Case& c : cases) {
    ZRGlobal::g_bStopAIAttack = c.stop;
    ZRObject& other = Make<Flyer>("Other", {50, 50, 50}, 9, 7002);
    if (c.dead) other.KPower()->SetHP(0);
    ai.m_gEnemy = c.enemy ? &other : nullptr;
    ai.m_bMoved = true;
    // Starting from false shows that the node itself writes the true result.
    ai.m_bResult = false;
    EXPECT_TRUE(Run(c.node));
    // Even a dead enemy stays selected; the attack node does not drop it.
    EXPECT_EQ(ai.GetEnemy(), c.enemy ? &other : nullptr);
    EXPECT_EQ(ai.m_vTarget, Vec3(1, 1, 1));
    EXPECT_EQ(ai.m_fShoottime, 5.0f);
    EXPECT_TRUE(unit.m_kShots.empty() && unit.m_kCells.empty() && unit.m_kBombs.empty());
    EXPECT_TRUE(shots.empty() && cells.empty());
  }
}

TEST_F(Attack, BlockShotsAndBombsAimAtTheCellAndTheBombIsWeaponRecordZero) {
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRStruct::WEAPON bomb;
  bomb.nID = 0;
  bomb.Range = 4;
  bomb.szmissile = "Bomb_2";
  ASSERT_TRUE(data.m_kWeapon.tryAdd(0, bomb));
  ZRStruct::WEAPON other;
  other.nID = 1;
  other.Range = 9;
  other.szmissile = "Rocket";
  ASSERT_TRUE(data.m_kWeapon.tryAdd(1, other));
  // The unit has weapon 1 selected, yet the bomb below must carry range 4 and "Bomb_2" from record
  // 0, not 9 and "Rocket".
  unit.m_nSelectWeaponType = 1;

  ai.m_vTargetBlockPos = {12, 30, 40};
  EXPECT_TRUE(Run(&ZRAIEntity::Func_BlockAttack));
  EXPECT_EQ(unit.m_kCells, std::vector<Vec3>{Vec3(12, 30, 40)});
  // The forced value is the bomb's next cool-down, checked as 3 below.
  engine::globalRandom().force({3});
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Bomb));
  ASSERT_EQ(unit.m_kBombs.size(), 1u);
  EXPECT_EQ(unit.m_kBombs[0].cell, Vec3(12, 30, 40));
  EXPECT_EQ(unit.m_kBombs[0].blocks, 4);
  EXPECT_EQ(unit.m_kBombs[0].projectile, "Bomb_2");
  EXPECT_EQ(ai.m_fBoomCooltime, 3.0f);
  // One entry comes from the block shot and one from the bomb; both are announced in the same
  // form.
  EXPECT_EQ(cells, (std::vector<std::tuple<int, Vec3, int>>(2, {10000001, Vec3(12, 30, 40), 0})));
  EXPECT_TRUE(shots.empty());
}

TEST_F(Attack, TheUnusedEnemyCheckKeepsOnlyAnEnemyInSightOfHomeAndAwake) {
  ai.m_fSightRange = 80;
  unit.VStartPos(Vec3{0, 0, 0});
  EXPECT_TRUE(ai.CheckEnmey());  // no enemy
  struct Case {
    Vec3 pos;
    int rest;
    bool kept;
  };
  // Height does not count: 500 up but 79 away on the ground is within 80, while 81 is not. A
  // resting enemy is dropped even at 10.
  for (const Case& c : {Case{{79, 500, 0}, 0, true}, Case{{81, 0, 0}, 0, false}, Case{{10, 0, 0}, 1, false}}) {
    ZRObject& e = Make<Flyer>("E", c.pos, 9);
    e.m_nRest = c.rest;
    ai.m_gEnemy = &e;
    EXPECT_EQ(ai.CheckEnmey(), c.kept);
    EXPECT_EQ(ai.GetEnemy(), c.kept ? &e : nullptr);
  }
}

}  // namespace

namespace {

TEST_F(Attack, AHitUnitTurnsOnItsShooterAndADyingOneStopsItsWalk) {
  ASSERT_TRUE(ZRObject::g_kServices.SetEnemy && ZRObject::g_kServices.AIStop);
  ZRObject::g_kServices.SetEnemy(unit, &enemy);
  EXPECT_EQ(ai.GetEnemy(), &enemy);
  EXPECT_EQ(ai.m_vTarget, enemy.GetPosition());
  ZRObject::g_kServices.SetEnemy(enemy, &unit);  // no walker there: nothing
  // A long wait stands in for a walk under way; it has to end inside `AIStop` itself, as no frame
  // is stepped before the check.
  const engine::RoutineHandle wait = ai.startRoutine(ai.Func_WAIT_10(), "Node");
  unit.AIStop();
  EXPECT_FALSE(wait.running());
}

}  // namespace
