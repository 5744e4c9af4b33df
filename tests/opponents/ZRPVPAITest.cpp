// The duel pilot on two ships: a player's ship tagged "Hero" and the opponent ship it flies, with
// the built pilot template, duel paths and PvP table.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/test/harness.hpp"
#include "engine/tween/path_tween.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "blockworld/register_types.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "opponents/pvp/ZRPVPAI.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRPower.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/weapons/ZRMissile.hpp"

namespace {

using engine::SceneObject;
using engine::Vec3;

// A ship that records the game time of every shot it is asked to fire at a target.
class Ship : public ZRAirObject {
 public:
  // Nothing is launched: the override only notes the time, and only for a detected target, so
  // `shots` shows when the pilot decided to fire.
  void AIShoot(bool bDetected, ZRObject* kTarget) override {
    if (bDetected && kTarget != nullptr) shots.push_back(engine::Time::now());
  }
  std::vector<float> shots;
};

// Holds the two ships and the managers a pilot needs. The frame time is a parameter because the
// ship's approach to its path depends on it, so the derived fixtures differ in nothing else.
class Duel : public ::testing::Test {
 protected:
  explicit Duel(float frameDelta)
      : h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes},
           frameDelta}} {
    // The members below, harness and managers included, exist before this body runs. The shipped
    // content has to be in the harness's root before the file and table managers are started, as
    // the pilot's template, paths and table come from there.
    const std::filesystem::path from = ZR_BUILT_RESOURCES;
    for (const char* folder : {"Gamedata", "Path", "Templates"}) {
      std::filesystem::copy(from / folder, h.content.root() / folder,
                            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    files.Create();
    tables.ReceiveCSV(engine::Json{{"Result", "ok"}, {"CSVFile", engine::Json::array()}});
    target = &MakeShip("Player", "Hero", 100, 10);
    own = &MakeShip("Opponent", "Untagged", 100, 10);
    // Makes the draws that a test does not force repeat from run to run.
    engine::globalRandom().seed(5);
  }

  // A ship with hit points, damage, a centre object and a body collider, under the game root.
  Ship& MakeShip(const std::string& name, const std::string& tag, int hp, int damage) {
    SceneObject* o = SceneObject::create(name, root.get()).get();
    o->setTag(tag);
    Ship& ship = o->addComponent<Ship>();
    // The power has to be attached before Power() below, which writes through KPower().
    ship.KPower(&o->addComponent<ZRPower>());
    Power(ship, hp, damage);
    // The sidestep rolls this child about z while the ship's own object keeps its heading.
    ship.m_gCenterObject = SceneObject::create("Center", o);
    o->addComponent<engine::physics::SphereShape>().setRadius(3.0f);
    return ship;
  }

  // Full hit points hp and damage.
  static void Power(Ship& ship, int hp, int damage) {
    ship.KPower()->m_nHp = hp;
    ship.KPower()->SetHP(hp);
    ship.KPower()->m_nDamage = damage;
  }

  // A pilot from the shipped template under the environment object.
  ZRPVPAI& MakePilot() {
    const auto templ = h.rt.resources().templ("Templates/PVPAI");
    EXPECT_TRUE(templ && templ->root());
    SceneObject* o = engine::instantiate(*templ, env.get()).get();
    return *o->getComponent<ZRPVPAI>();
  }

  // Begins a pilot at the start with level 1 and path PVP_0, range 32 and cool-down 0.5.
  ZRPVPAI& BeginPilot(const Vec3& start) {
    ZRPVPAI& pilot = MakePilot();
    // Begin draws the level first and the path second, so the order of these two values matters.
    engine::globalRandom().force({1, 0});
    pilot.Begin(start, target, own);
    // Set after Begin, which fills both from the table row and would overwrite them. The tests'
    // distances and times are worked out from 32 and 0.5.
    pilot.m_fRange = 32.0f;
    pilot.m_fCooltime = 0.5f;
    return pilot;
  }

  // A player's missile: a collider tagged "Hero" with the projectile on a child (held still),
  // flying from its position along dir.
  SceneObject& Missile(const Vec3& at, const Vec3& dir) {
    SceneObject* shot = SceneObject::create("Shot", root.get()).get();
    // The tag and the collider sit on the outer object and the projectile on its child, so the
    // pilot has to get from the collider it touches to the missile below it.
    shot->setTag("Hero");
    shot->transform().setPosition(at);
    shot->addComponent<engine::physics::SphereShape>().setRadius(0.5f);
    ZRMissile& m = SceneObject::create("Core", shot)->addComponent<ZRMissile>();
    // Disabled, the projectile does not move itself: the contact stays where the test put it, and
    // the pilot judges the course from m_vStart and m_vDir alone. `dir` must not be zero, as it is
    // normalized.
    m.setEnabled(false);
    m.m_vStart = at;
    m.m_vDir = dir.normalized();
    return *shot;
  }

  // The centre of the pilot's trigger.
  static Vec3 TriggerCentre(ZRPVPAI& pilot) { return pilot.transform().position() + Vec3{0, 60, 0}; }

  // Declared first and so destroyed last: the objects below live in its runtime. `root` likewise
  // comes before the managers created under it.
  engine::test::Harness h;
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRFileManager& files = SceneObject::create("ZRFileManager", root.get())->addComponent<ZRFileManager>();
  ZRTableManager& tables = SceneObject::create("ZRTableManager", root.get())->addComponent<ZRTableManager>();
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRResourceManager& resources =
      SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
  engine::Ref<SceneObject> env = SceneObject::create("Environment", root.get());
  Ship* target = nullptr;
  Ship* own = nullptr;
};

// Sixty frames a second, at which the ship covers half the way to its path in a frame.
class Pilot : public Duel {
 protected:
  Pilot() : Duel(1.0f / 60.0f) {}
};

// Thirty frames a second, at which one frame covers the whole way to the path point.
class Pilot30 : public Duel {
 protected:
  Pilot30() : Duel(1.0f / 30.0f) {}
};

TEST_F(Pilot, ShippedTableAndPathsCoverEveryDraw) {
  for (int diff = 0; diff <= 4; ++diff) {
    for (int level = 1; level <= 9; ++level) {
      int rows = 0;
      // Each comparison adds 0 or 1. Exactly one row for each pair of difficulty 0..4 and level
      // 1..9 means no draw finds a gap and none is ambiguous.
      for (const ZRArrayManager::PVPData& p : data.m_kPVPDataList) rows += p.m_nDiff == diff && p.m_nLevel == level;
      EXPECT_EQ(rows, 1) << diff << " " << level;
      const ZRArrayManager::PVPData row = data.GetPVPData(diff, level);
      EXPECT_TRUE(row.m_fCooltime > 0 && row.m_fSpeedRate > 0 && row.m_fRange > 0) << diff << " " << level;
    }
  }
  const auto pilotTempl = h.rt.resources().templ("Templates/PVPAI");
  ASSERT_TRUE(pilotTempl && pilotTempl->root());
  const auto* trigger = pilotTempl->root()->getComponent<engine::physics::SphereShape>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger());
  // The nine paths PVP_0 to PVP_8, numbered from 0 while the levels start at 1.
  for (int i = 0; i < 9; ++i) {
    const std::string name = "PVP_" + std::to_string(i);
    const auto templ = h.rt.resources().templ("Path/" + name);
    ASSERT_TRUE(templ && templ->root()) << name;
    const auto* path = templ->root()->getComponent<engine::tween::PathTween>();
    ASSERT_NE(path, nullptr) << name;
    // Played under the pilot's root from its centre at height 60, round and round, inside the trigger.
    EXPECT_EQ(path->space, engine::tween::PathSpace::Local) << name;
    EXPECT_FALSE(path->autoPlay) << name;
    EXPECT_EQ(path->loops, -1) << name;
    ASSERT_GE(path->waypoints.size(), 3u) << name;
    EXPECT_EQ(path->waypoints.front(), (Vec3{0, 60, 0})) << name;
    for (const Vec3& p : path->waypoints) {
      // The 3 is the collider radius that MakeShip gives a ship, so a ship on any waypoint lies
      // wholly inside the trigger and a missile meets the trigger before it meets the ship.
      EXPECT_LT((p - trigger->center()).magnitude() + 3.0f, trigger->radius()) << name;
    }
  }
}

TEST_F(Pilot, BeginDrawsLevelAndPathAndTakesTheTableRow) {
  ZRPVPAI& pilot = MakePilot();
  // Level 7, then path 3. Both ships have strength 3 x 10 + 100 = 130, a ratio of 1.
  engine::globalRandom().force({7, 3});
  pilot.Begin({64, 60, 64}, target, own);  // equal ships: difficulty 2
  EXPECT_EQ(pilot.m_nDiff, 2);
  EXPECT_EQ(pilot.m_nLevel, 7);
  const ZRArrayManager::PVPData row = data.GetPVPData(2, 7);
  EXPECT_EQ(pilot.m_fCooltime, row.m_fCooltime);
  EXPECT_EQ(pilot.m_fRange, row.m_fRange);
  EXPECT_EQ(pilot.m_fSpeed, row.m_fSpeedRate);
  EXPECT_EQ(pilot.transform().position(), (Vec3{64, 60, 64}));
  SceneObject* path = pilot.m_gChild.get();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->name(), "PVP_3");
  EXPECT_EQ(path->parent(), &pilot.object());
  EXPECT_EQ(path->transform().localPosition(), (Vec3{0, 60, 0}));
  // Played at four times the stored duration.
  const auto stored = h.rt.resources().templ("Path/PVP_3")->root()->getComponent<engine::tween::PathTween>()->duration;
  // Reading the duration from the template again also shows that the pilot stretched its own copy
  // and left the shared one as stored.
  EXPECT_FLOAT_EQ(path->getComponent<engine::tween::PathTween>()->duration, stored * 4.0f);
  EXPECT_TRUE(path->getComponent<engine::tween::PathTween>()->isPlaying());
}

// Against an own strength of 100, a target of up to 50 is difficulty 0, up to 90 is 1, up to 110
// is 2, up to 150 is 3 and more is 4. The cases sit on both sides of each limit. The row {30, 10}
// shows the weight of damage: 3 x 30 + 10 = 100, so 2. An own strength of 0 gives 4, even against
// a target of 0.
TEST_F(Pilot, DifficultyFollowsTheStrengthRatio) {
  ZRPVPAI& pilot = MakePilot();
  pilot.m_gTarget = target;
  pilot.m_gActor = own;
  struct Case {
    int targetDamage, targetHP, ownDamage, ownHP, diff;
  };
  // Strength is 3 x damage + whole hit points; the own ship's is 100 unless told.
  for (const Case& c : std::vector<Case>{{0, 50, 0, 100, 0},
                                         {0, 51, 0, 100, 1},
                                         {0, 90, 0, 100, 1},
                                         {0, 91, 0, 100, 2},
                                         {0, 110, 0, 100, 2},
                                         {0, 111, 0, 100, 3},
                                         {0, 150, 0, 100, 3},
                                         {0, 151, 0, 100, 4},
                                         {30, 10, 0, 100, 2},
                                         {10, 70, 10, 70, 2},
                                         {10, 70, 0, 0, 4},
                                         {0, 0, 0, 0, 4}}) {
    Power(*target, c.targetHP, c.targetDamage);
    Power(*own, c.ownHP, c.ownDamage);
    EXPECT_EQ(pilot.GetDiff(), c.diff) << c.targetDamage << "/" << c.targetHP << " vs " << c.ownDamage << "/" << c.ownHP;
  }
}

TEST_F(Pilot, KeepsItsDistanceByRangeAndDifficulty) {
  ZRPVPAI& pilot = MakePilot();
  // Begin is not called here, so what DistMove works from is set by hand: the object to move, the
  // target, range and speed.
  pilot.m_gParent = &pilot.object();
  pilot.m_gTarget = target;
  pilot.m_fRange = 32.0f;
  pilot.m_fSpeed = 6.0f;
  // Gives the clock a frame time to read; a step is then 6 / 60 = 0.1.
  h.step();
  const float step = 6.0f * engine::Time::delta();
  struct Case {
    float distance;
    int diff;
    bool moving;  // a sidestep is under way
    float change;  // of the distance, in steps
  };
  // At the range or beyond it the pilot closes in, and 32 itself counts as beyond. At 25 it stays
  // whatever the difficulty. At 15 it backs off at difficulty 3 and 4 but not at 2. A sidestep
  // under way suppresses both moves.
  for (const Case& c : std::vector<Case>{{40, 0, false, -1},
                                         {32, 2, false, -1},
                                         {25, 0, false, 0},
                                         {25, 4, false, 0},
                                         {15, 2, false, 0},
                                         {15, 3, false, 1},
                                         {15, 4, false, 1},
                                         {40, 0, true, 0},
                                         {15, 4, true, 0}}) {
    pilot.transform().setPosition({10, 60, 10});
    target->transform().setPosition({10 + c.distance, 60, 10});
    pilot.m_nDiff = c.diff;
    pilot.m_bMoveflag = c.moving;
    pilot.DistMove();
    const float d = (target->GetPosition() - pilot.transform().position()).magnitude();
    // For example, 40 shrinks to 39.9, and 15 at difficulty 3 grows to 15.1.
    EXPECT_NEAR(d, c.distance + c.change * step, 1e-3f) << c.distance << " at " << c.diff;
  }
}

TEST_F(Pilot, OutOfReachItHoldsFireAndTriesAgainACoolDownLater) {
  ZRPVPAI& pilot = BeginPilot({64, 0, 64});
  const float begun = engine::Time::now();
  // 300 away: beyond twice the range of 32.
  target->transform().setPosition(TriggerCentre(pilot) + Vec3{300, 0, 0});
  h.stepSeconds(0.65f);  // the first chance, at 0.5 or 0.6 s, passes without a shot
  EXPECT_TRUE(own->shots.empty());
  // Outside the range of 32 but within twice that, 64: near enough to fire although the pilot is
  // still closing in.
  target->transform().setPosition(TriggerCentre(pilot) + Vec3{35, 0, 0});
  h.stepSeconds(1.5f);
  ASSERT_FALSE(own->shots.empty());
  // The missed chance counts as a shot: the next one comes a cool-down after it.
  EXPECT_GE(own->shots.front() - begun, 0.999f);
  EXPECT_LE(own->shots.front() - begun, 1.25f);
  // Frames are discrete, so a gap may run a little over the cool-down but must not fall short of
  // it.
  for (std::size_t i = 1; i < own->shots.size(); ++i) EXPECT_GE(own->shots[i] - own->shots[i - 1], 0.4999f);
  target->transform().setPosition(TriggerCentre(pilot) + Vec3{300, 0, 0});
  const std::size_t fired = own->shots.size();
  // Six cool-downs' worth of chances, all out of reach.
  h.stepSeconds(3.0f);
  EXPECT_EQ(own->shots.size(), fired);
}

TEST_F(Pilot, AMissileThatWillMissHoldsTheShipForOneSecond) {
  ZRPVPAI& pilot = BeginPilot({64, 0, 64});
  target->transform().setPosition(TriggerCentre(pilot) + Vec3{25, 0, 0});
  h.stepSeconds(1.0f);
  // The player's own ship in the trigger is no missile: nothing happens.
  EXPECT_FALSE(pilot.m_bStop || pilot.m_bMoveflag);
  // Beside the ship's path but inside the trigger. The direction from the ship to this point leads
  // away from it, so the course cannot hit.
  const Vec3 from = TriggerCentre(pilot) + Vec3{0, 0, -15};
  Missile(from, from - own->GetPosition());  // flies away from the ship
  // Contacts are reported by the physics step, which need not fall in the very next frame, hence
  // up to three.
  ASSERT_TRUE(h.stepUntil([&] { return pilot.m_bStop; }, 3));  // the next physics step
  EXPECT_FALSE(pilot.m_bMoveflag);
  const Vec3 held = own->GetPosition();
  const Vec3 pathAt = pilot.m_gChild->transform().position();
  h.stepSeconds(0.9f);
  // With the next check at 1.1 s this brackets the hold: still in place after 0.9 s, released by
  // 1.1 s.
  EXPECT_EQ(own->GetPosition(), held);
  EXPECT_NE(pilot.m_gChild->transform().position(), pathAt);  // the path goes on
  h.stepSeconds(0.2f);
  EXPECT_FALSE(pilot.m_bStop);
  // The flag clears first; one more frame lets the ship move towards its path again.
  h.step();
  EXPECT_NE(own->GetPosition(), held);
  EXPECT_FALSE(pilot.m_bMoveflag);
}

TEST_F(Pilot, AMissileOnCourseSidestepsOnceAtATimeAndAgainLater) {
  ZRPVPAI& pilot = BeginPilot({64, 0, 64});
  target->transform().setPosition(pilot.transform().position() + Vec3{25, 0, 0});  // in range: no drift
  h.stepSeconds(1.0f);
  engine::SceneObject& center = *own->m_gCenterObject;
  const float x0 = pilot.transform().localPosition().x;
  engine::globalRandom().force({1});  // right
  Vec3 from = TriggerCentre(pilot) + Vec3{0, 0, -15};
  Missile(from, own->GetPosition() - from);
  ASSERT_TRUE(h.stepUntil([&] { return pilot.m_bMoveflag; }, 3));  // the next physics step
  EXPECT_FALSE(pilot.m_bStop);
  // The sidestep is measured from the x noted at its start, so the ship ends a fixed 10 to the
  // side.
  EXPECT_EQ(pilot.m_fPosX, x0);
  // A second missile on course in quick succession: no second sidestep.
  h.step(12);
  // Stays queued if the second missile is ignored. The count of 1 left, checked below, proves that
  // no side was drawn, which the position alone could not show.
  engine::globalRandom().force({0});
  from = TriggerCentre(pilot) + Vec3{0, 0, 15};
  SceneObject& second = Missile(from, own->GetPosition() - from);
  h.step(2);
  EXPECT_EQ(engine::globalRandom().forcedLeft(), 1u);
  // 12 + 2 + 28 = 42 frames, 0.7 s at 60 frames a second. By then the 10 to the side are done and
  // the roll has reached 10 degrees.
  h.step(28);  // 0.7 s after the first contact
  EXPECT_NEAR(pilot.transform().localPosition().x, x0 + 10.0f, 1e-3f);
  EXPECT_NEAR(center.transform().localEuler().z, 10.0f, 1e-2f);
  EXPECT_FALSE(pilot.m_bMoveflag);
  // Another 0.3 s brings the roll back to level.
  h.step(18);
  EXPECT_NEAR(center.transform().localEuler().z, 0.0f, 1e-2f);
  // Taken away so that the next sidestep can only come from the missile created below.
  engine::destroy(&second);
  // A later missile sidesteps again, to the left: the side the ignored missile left unused.
  from = TriggerCentre(pilot) + Vec3{0, 0, -15};
  Missile(from, own->GetPosition() - from);
  ASSERT_TRUE(h.stepUntil([&] { return pilot.m_bMoveflag; }, 3));
  const float x1 = pilot.m_fPosX;
  // Again 42 frames, now with the queued 0: the move ends at x1 - 10.
  h.step(42);
  EXPECT_NEAR(pilot.transform().localPosition().x, x1 - 10.0f, 1e-3f);
  EXPECT_FALSE(pilot.m_bMoveflag);
}

TEST_F(Pilot30, TheShipFollowsItsPath) {
  ZRPVPAI& pilot = BeginPilot({64, 0, 64});
  target->transform().setPosition({200, 60, 64});
  h.stepSeconds(0.5f);
  Vec3 before = own->GetPosition();
  for (int i = 0; i < 30; ++i) {
    // Read before the step: the ship goes to where the path is when the frame updates, and the
    // path has moved on by the time the step returns.
    const Vec3 pathAt = pilot.m_gChild->transform().position();
    h.step();
    // At 30 frames a second the ship reaches the point the path held at the frame's update.
    EXPECT_LT((own->GetPosition() - pathAt).magnitude(), 1e-3f) << i;
  }
  // Guards against a pass in which ship and path both stood still.
  EXPECT_GT((own->GetPosition() - before).magnitude(), 1.0f);
  // Facing the target.
  Vec3 to = target->GetPosition() - own->GetPosition();
  // The height difference is dropped, as the heading is compared on the level. A product above
  // 0.9999 means less than about 0.8 degrees off.
  to.y = 0;
  EXPECT_GT(Vec3::dot(own->transform().forward(), to.normalized()), 0.9999f);
}

// The share of the way covered grows with the frame time: a whole at 1/30 s, as the test above
// shows, and half at 1/60 s.
TEST_F(Pilot, AtSixtyFramesTheShipGoesHalfwayToItsPath) {
  ZRPVPAI& pilot = BeginPilot({64, 0, 64});
  h.stepSeconds(0.5f);
  const Vec3 ship = own->GetPosition();
  const Vec3 pathAt = pilot.m_gChild->transform().position();
  h.step();
  EXPECT_LT((own->GetPosition() - (ship + pathAt) * 0.5f).magnitude(), 1e-3f);
}

TEST_F(Pilot, EndsWithItsPathWhenEitherShipIsGoneOrSpent) {
  enum class End { TargetSpent, OwnSpent, TargetGone, OwnGone };
  for (End end : {End::TargetSpent, End::OwnSpent, End::TargetGone, End::OwnGone}) {
    // A fresh pair for each case, because the case before left one ship spent or destroyed.
    target = &MakeShip("Player", "Hero", 100, 10);
    own = &MakeShip("Opponent", "Untagged", 100, 10);
    ZRPVPAI& pilot = BeginPilot({64, 0, 64});
    // Both references read null once their object is gone, so they can be checked after the pilot
    // has removed itself; the plain `pilot` reference must not be used after that.
    const engine::Ref<ZRPVPAI> alive(&pilot);
    const engine::Ref<SceneObject> path = pilot.m_gChild;
    h.stepSeconds(0.3f);
    ASSERT_TRUE(alive.get() != nullptr && path.get() != nullptr);
    switch (end) {
      case End::TargetSpent: target->KPower()->SetHP(0); break;
      case End::OwnSpent: own->KPower()->SetHP(0); break;
      case End::TargetGone: engine::destroy(&target->object()); break;
      case End::OwnGone: engine::destroy(&own->object()); break;
    }
    // Nine frames for the pilot to notice the end and remove itself with its path. Losing either
    // ship, or either running out of hit points, must lead to the same result.
    h.stepSeconds(0.15f);
    EXPECT_EQ(alive.get(), nullptr) << static_cast<int>(end);
    EXPECT_EQ(path.get(), nullptr) << static_cast<int>(end);
  }
}

}  // namespace
