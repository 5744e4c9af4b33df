// The steering: stand-off points, steps, the multiplayer send threshold, turns, height matching,
// the resource-height step, next areas, block approach and the banked dodge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

using engine::SceneObject;
using engine::Vec3;

// A flying object: what the height matching follows.
class Flyer : public ZRObject {
 public:
  // HeightRun follows an enemy only if this is true; the fixture's turret is a plain ZRObject and
  // is not followed.
  bool IsDrone() override { return true; }
};

// One captured call of the SendMoveData hook, in the order of its arguments.
struct Sent {
  std::int32_t id;
  Vec3 pos;
  float yaw;
};

// A full scene for one steered unit: a face map to fly over, a turret and a flyer as enemies, and
// a player's ship with id 7 for ownership. Tests set the public fields and then either call a
// steering method directly or start its routine and step the harness. Moves that go to the server
// are collected in `sent`.
class Steer : public ::testing::Test {
 protected:
  Steer() {
    // The steering reaches the ground through the map manager's selected map, so the test's face
    // has to be set there before blocks and heights mean anything.
    map.m_kSelectMap = &face;
    face.CreateMap(1, 256);
    Arm(unitObject);
    Arm(enemyObject);
    Arm(flyerObject);
    unit.m_nID = 10000001;
    hero.m_nID = 7;
    profile.m_gHero = &hero;
    ai.m_gParent = &unit;
    // Returns true as a successful send and keeps the arguments; `sent` is cleared by the tests
    // between checks.
    ZRAIEntity::g_kServices.SendMoveData = [this](std::int32_t id, const Vec3& p, float y) {
      sent.push_back({id, p, y});
      return true;
    };
  }
  ~Steer() override {
    // Both this flag and the hooks are static and outlive the fixture. Restoring them here also
    // covers a test that stops halfway in multiplayer mode.
    ZRGlobal::g_bSingleGame = true;
    ZRAIEntity::g_kServices = {};
  }
  // Gives an object a power component with 100 points and links it to its ZRObject, which must
  // already be on the object because it is looked up here.
  static void Arm(SceneObject* o) {
    ZRPower& power = o->addComponent<ZRPower>();
    power.m_nHp = 100;
    power.SetHP(100);
    o->getComponent<ZRObject>()->KPower(&power);
  }

  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes}}};
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRMapManager& map = SceneObject::create("ZRMapManager", root.get())->addComponent<ZRMapManager>();
  ZRAIOwnerManager& owners = SceneObject::create("ZRAIOwnerManager", root.get())->addComponent<ZRAIOwnerManager>();
  ZRFaceMap& face = SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  ZRObject& hero = SceneObject::create("Hero")->addComponent<ZRObject>();
  // The object is declared before the components that are added to it, since members are
  // initialised in declaration order.
  SceneObject* unitObject = SceneObject::create("Unit", root.get()).get();
  ZRObject& unit = unitObject->addComponent<ZRObject>();
  ZRAIEntity& ai = unitObject->addComponent<ZRAIEntity>();
  SceneObject* enemyObject = SceneObject::create("Turret", root.get()).get();
  ZRObject& turret = enemyObject->addComponent<ZRObject>();
  SceneObject* flyerObject = SceneObject::create("Flyer", root.get()).get();
  Flyer& flyer = flyerObject->addComponent<Flyer>();
  std::vector<Sent> sent;
};

TEST_F(Steer, TheStandOffIsSevenTenthsOfTheRangeTruncated) {
  // 0.7 times the range, cut to a whole number: 32 gives 22.4 and so 22, 64 gives 44, 80 gives 56
  // and 128 gives 89. With the turret at z = 200 and range 32, the unit heads for 178.
  for (auto [range, k] : {std::pair{32.0f, 22.0f}, {64.0f, 44.0f}, {80.0f, 56.0f}, {128.0f, 89.0f}}) {
    ai.m_Range = range;
    unit.SetPos({0, 50, 0});
    turret.SetPos({0, 50, 200});
    ai.m_gEnemy = &turret;
    EXPECT_NEAR(ai.GetMoveVector().z, 200.0f - k, 1e-3f) << range;
  }
  // Nearer than the stand-off: the unit backs away until it is 22 off.
  ai.m_Range = 32;
  ai.m_Speed = 30;
  // At 10 away the same rule gives 10 - 22 = -12, a point behind the unit.
  turret.SetPos({0, 50, 10});
  EXPECT_NEAR(ai.GetMoveVector().z, -12.0f, 1e-3f);
  ai.startRoutine(ai.MoveRun(), "MoveRun");
  // Twelve units at speed 30 take 0.4 seconds, so two seconds are ample. The tolerance of 0.6
  // covers one step of 0.5, as the unit may stop a step short.
  h.stepSeconds(2.0f);
  EXPECT_FALSE(ai.m_bMoved);
  EXPECT_NEAR(unit.GetPosition().z, -12.0f, 0.6f);
}

TEST_F(Steer, ATargetCloserThanOneStepIsNotReached) {
  ai.m_Speed = 60;  // one unit per frame
  unit.SetPos({10, 50, 10});
  // The target is 0.9 away, less than the step of one unit. MoveObject then reports false and
  // leaves the unit where it is, without snapping to the target.
  ai.SetMove({10, 50, 10.9f});
  h.step();
  EXPECT_FALSE(ai.MoveObject());
  EXPECT_EQ(unit.GetPosition(), (Vec3{10, 50, 10}));
}

TEST_F(Steer, MultiplayerMovesSendPastTheThresholdOnlyForOwnedUnits) {
  ZRGlobal::g_bSingleGame = false;
  owners.AddOwnerList(unit.m_nID, 7);
  struct Case {
    Vec3 pos;
    float yaw;
    bool sends;
  };
  // The send check starts from position zero and yaw zero. Moving 2.9 with a turn of 10 degrees
  // stays below the threshold; moving 3.0 reaches it.
  ai.m_vCheckPos = {};
  ai.m_fCheckYaw = 0;
  const Case cases[] = {
      {{2.9f, 0, 0}, 10, false}, {{3.0f, 0, 0}, 10, true}, {{3.0f, 0, 0}, 359, true}, {{3.0f, 0, 0}, 1, true}};
  for (const Case& c : cases) {
    sent.clear();
    ai.SendMove(c.pos, c.yaw);
    EXPECT_EQ(sent.size(), c.sends ? 1u : 0u) << c.pos.x << " " << c.yaw;
    // The wanted position is stored even when the change is too small to send.
    EXPECT_EQ(ai.m_vPos, c.pos);
  }
  EXPECT_EQ(unit.GetPosition(), Vec3{});  // nothing moves locally
  // With the table empty the unit has no owner, so even a move of 50 is not sent.
  owners.Clear();
  sent.clear();
  ai.SendMove({50, 0, 0}, 90);
  EXPECT_TRUE(sent.empty());  // not this client's unit
  // In single player the same call sends nothing and places the unit directly.
  ZRGlobal::g_bSingleGame = true;
  ai.SendMove({5, 6, 7}, 90);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(unit.GetPosition(), (Vec3{5, 6, 7}));
}

TEST(SteerTurn, AHalfTurnTakesJustOver18SecondsAtAnyFrameRate) {
  for (float fps : {30.0f, 60.0f}) {
    // Each rate gets its own harness, with the frame length as second argument, which is why this
    // test does not use the fixture.
    engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                               opponents::registerTypes},
                              1.0f / fps}};
    SceneObject* o = SceneObject::create("Unit").get();
    ZRObject& unit = o->addComponent<ZRObject>();
    ZRAIEntity& ai = o->addComponent<ZRAIEntity>();
    ai.m_gParent = &unit;
    // The unit faces +z, so a target at z = -10 needs a half turn and one at z = 10 needs none.
    for (auto [target, dist] : {std::pair{Vec3{0, 0, -10}, 180.0f}, {Vec3{0, 0, 10}, 0.0f}}) {
      int frames = 0, calls = 0;
      bool done = false;
      ai.startRoutine(ai.TurnFucntion(target, [&] { done = true; ++calls; }), "TurnFucntion");
      // The frame limit ends the loop if the callback never comes; `calls` would show one that
      // came twice.
      while (!done && frames < 1000) {
        h.step();
        ++frames;
      }
      EXPECT_EQ(calls, 1);
      // The first step turns inside the start frame: a 0-degree turn calls back there.
      if (dist == 0) {
        EXPECT_EQ(frames, 0) << fps;
      } else {
        // The start itself counts as a step, hence the extra frame. At 60 frames a second 1.8
        // seconds are 108 frames, so the turn must take 109 or 110.
        const float t = (frames + 1) / fps;
        EXPECT_GT(t, 1.8f) << fps;
        EXPECT_LE(t, 1.8f + 2.5f / fps) << fps;
      }
      // Faces the unit forward again; after the half turn the second target would otherwise lie
      // behind it.
      unit.Rotate({0, 0, 0});
    }
  }
}

TEST_F(Steer, HeightMatchingFollowsFlyersOnly) {
  unit.SetPos({100, 50, 100});
  ai.m_gEnemy = &turret;
  turret.SetPos({100, 0, 120});
  ai.startRoutine(ai.HeightRun(), "HeightRun");
  h.step();
  EXPECT_EQ(unit.GetPosY(), 50.0f);  // a turret: ends at once
  // 4.9 above the unit, just under the gap of 5 that starts a height change.
  flyer.SetPos({100, 54.9f, 120});
  ai.m_gEnemy = &flyer;
  ai.startRoutine(ai.HeightRun(), "HeightRun");
  h.step();
  EXPECT_EQ(unit.GetPosY(), 50.0f);  // less than 5 apart
  for (int y = 0; y <= 20; ++y) face.SetBlock(100, y, 100, 4);
  // Rebuilds the heights from the edited blocks before GetHeight is asked; blocks 0 to 20 give a
  // ground of 20.
  face.MakeHeight();
  const float ground = static_cast<float>(face.GetHeight(Vec3{100, 0, 100}));
  flyer.SetPos({100, 12, 120});
  ai.startRoutine(ai.HeightRun(), "HeightRun");
  // The flyer at 12 is lower than 10 above the ground, so the unit aims for 30 instead. The first
  // step runs inside startRoutine and closes 5/60 of the gap: 50 - 20/12 is about 48.33.
  EXPECT_NEAR(unit.GetPosY(), 50.0f + (ground + 10.0f - 50.0f) * (5.0f / 60.0f), 1e-3f);
  EXPECT_EQ(ground, 20.0f);
}

TEST_F(Steer, ResourceHeightStepAndNextAreaAndBlockApproach) {
  unit.SetPos({10, 30, 10});
  ai.m_vTargetBlockPos = {10, 0, 40};
  // A frame has to pass first, because the height step scales with the frame time.
  h.step();
  EXPECT_FALSE(ai.Res_Height());
  EXPECT_LT(unit.GetPosY(), 30.0f);  // toward 10
  for (int y = 0; y <= 50; ++y) face.SetBlock(10, y, 10, 4);
  face.MakeHeight();
  // Now far above a column 50 high, the unit still sinks, but the answer becomes true.
  unit.SetPos({10, 100, 10});
  EXPECT_TRUE(ai.Res_Height());
  EXPECT_LT(unit.GetPosY(), 100.0f);

  // Kept as a base so that the check does not depend on the starting area.
  const int area = ai.m_nNowArea;
  ai.Move_NextArea(1);
  ai.Move_NextArea(1);
  EXPECT_EQ(ai.m_nNowArea, area + 2);  // advances whether or not an area was usable
  EXPECT_TRUE(ai.m_bResult);

  ai.m_Range = 32;
  unit.SetPos({0, 0, 0});
  ai.m_vTargetBlockPos = {0, 0, 20};  // nearer than the range: still at least the range ahead
  ai.MoveBlock_();
  EXPECT_NEAR(ai.m_vMove.z, 32.0f, 1e-3f);
  // A far block gives a move point short of it, at 70 out of 100, where the minimum of 32 no
  // longer matters.
  ai.m_vTargetBlockPos = {0, 0, 100};
  ai.MoveBlock_();
  EXPECT_NEAR(ai.m_vMove.z, 70.0f, 1e-3f);
}

TEST_F(Steer, ResourceHeightStepTargets) {
  // Column (20, 20) stands 50 high; (10, 10) is bare.
  for (int y = 0; y <= 50; ++y) face.SetBlock(20, y, 20, 4);
  face.MakeHeight();
  // The second and fourth cases depend on this column, so a wrong height stops the test here.
  ASSERT_EQ(face.GetHeight(Vec3{20, 0, 20}), 50);
  h.step();
  // The share of the height gap closed in one frame, 1/12 at 60 frames a second: from 30 toward 10
  // the unit drops to about 28.33.
  const float t = engine::Time::delta() * 5.0f;
  struct Case {
    Vec3 pos;
    float cell;
    float toward;
    bool result;
  };
  const Case cases[] = {
      {{10, 30, 10}, 0, 10, false},   // 20 from the goal: straight toward it
      {{20, 100, 20}, 0, 10, true},   // far, high and well above the ground
      {{10, 20, 10}, 50, 36, false},  // far and low: up to 36 first
      {{20, 40, 20}, 0, 10, false},   // far but not 5 above the ground
  };
  for (const Case& c : cases) {
    unit.SetPos(c.pos);
    // The cell lies 30 ahead in z, and the height aimed for is 10 above it. For cell height 50
    // that is 60, which is 40 above the unit, so the climb stops at 36 for now.
    ai.m_vTargetBlockPos = {c.pos.x, c.cell, c.pos.z + 30};
    EXPECT_EQ(ai.Res_Height(), c.result) << c.pos.y;
    EXPECT_NEAR(unit.GetPosY(), c.pos.y + (c.toward - c.pos.y) * t, 1e-4f) << c.pos.y;
    // The step changes height alone; the horizontal flight is left to other steering.
    EXPECT_EQ(unit.GetPosition().x, c.pos.x);
    EXPECT_EQ(unit.GetPosition().z, c.pos.z);
  }
}

TEST_F(Steer, TheDodgeBanksAndLevelsOutAgain) {
  SceneObject* o = SceneObject::create("Dodger", root.get()).get();
  ZRAirObject& ship = o->addComponent<ZRAirObject>();
  Arm(o);
  SceneObject* center = SceneObject::create("Center", o).get();
  // The bank turns this child, not the ship's own object, so the roll is read from it below.
  ship.m_gCenterObject = center;
  ZRAIEntity& dodger = o->addComponent<ZRAIEntity>();
  dodger.m_gParent = &ship;
  dodger.m_Speed = 5;
  struct Case {
    float draw;  // the sphere point's x draw: x = 2 draw - 1
    float roll;  // the bank, as the local angle reads back
  };
  // A draw of 0.8 gives x = 0.6 and a bank of 35 degrees; 0.2 gives x = -0.6 and -35, which reads
  // back as 325.
  for (const Case c : {Case{0.8f, 35.0f}, Case{0.2f, 325.0f}}) {
    ship.SetPos({100, 40, 100});
    // Sphere point (+-0.6, 0, 0), distance 20, speed 10: 12 units in 1.2 s.
    engine::globalRandom().force({c.draw, 0.5f, 0.5f, 20, 10});
    dodger.startRoutine(dodger.AvoidMoveRun(), "AvoidMoveRun");
    // The flight takes 1.2 seconds, so after one second the ship is still moving and holds its
    // full bank.
    h.stepSeconds(1.0f);
    EXPECT_TRUE(dodger.m_bMoved);
    EXPECT_NEAR(center->transform().localEuler().z, c.roll, 0.01f) << c.draw;
    // At 1.3 seconds the flight is over; the next 0.35 seconds are for levelling out.
    h.stepSeconds(0.3f);
    EXPECT_FALSE(dodger.m_bMoved);
    h.stepSeconds(0.35f);
    // The angle may read just under 360 when level, so it is folded to the range around zero
    // before the comparison.
    EXPECT_NEAR(std::remainder(center->transform().localEuler().z, 360.0f), 0.0f, 0.01f) << c.draw;
    EXPECT_NEAR(std::fabs(ship.GetPosition().x - 100.0f), 12.0f, 10.0f / 60.0f + 1e-3f) << c.draw;
    EXPECT_EQ(ship.GetPosition().y, 40.0f);
  }
}

TEST_F(Steer, TheDodgeOfAUnitThatIsNoFlyingObjectFliesWithoutARoll) {
  SceneObject* center = SceneObject::create("Center", unitObject).get();
  unit.m_gCenterObject = center;
  ai.m_Speed = 5;
  unit.SetPos({100, 40, 100});
  // The same draws as the rightward dodge above, so the path is again 12 units; only the roll must
  // be missing.
  engine::globalRandom().force({0.8f, 0.5f, 0.5f, 20, 10});
  ai.startRoutine(ai.AvoidMoveRun(), "AvoidMoveRun");
  // Ninety frames are 1.5 seconds and cover the whole flight. Checking each frame catches a roll
  // that would be gone again by the end.
  for (int i = 0; i < 90; ++i) {
    h.step();
    ASSERT_EQ(center->transform().localEuler(), Vec3{}) << i;
    ASSERT_EQ(unitObject->transform().euler().z, 0.0f) << i;
  }
  EXPECT_FALSE(ai.m_bMoved);
  EXPECT_NEAR(unit.GetPosition().x, 112.0f, 10.0f / 60.0f + 1e-3f);
}

TEST_F(Steer, TheDodgeFliesSidewaysAndEnds) {
  ai.m_Speed = 10;
  unit.SetPos({100, 40, 100});
  // Here the draws are seeded, not forced, so the test checks bounds rather than an exact path.
  engine::globalRandom().seed(3);
  ai.startRoutine(ai.AvoidMoveRun(), "AvoidMoveRun");
  // Already true before any frame is stepped, because the routine runs up to its first wait when
  // started.
  EXPECT_TRUE(ai.m_bMoved);
  h.stepSeconds(2.0f);
  EXPECT_FALSE(ai.m_bMoved);
  const Vec3 p = unit.GetPosition();
  EXPECT_EQ(p.y, 40.0f);
  // Only x and z are measured, since the dodge must keep the height of 40 exactly.
  const float moved = std::hypot(p.x - 100.0f, p.z - 100.0f);
  EXPECT_GT(moved, 0.0f);
  EXPECT_LE(moved, 23.0f);
}

}  // namespace
