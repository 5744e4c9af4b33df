// The computer's units: drone settings by level and AI type, the attitude draw, the turret
// sweep, the terrain height of a footprint, turn-then-shoot with the idle pause, the hit shake,
// a drone's death and the aim detector.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween_system.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/units/ZRAIObject.hpp"
#include "opponents/units/ZRAIStage.hpp"
#include "opponents/units/ZREnemyDetect.hpp"
#include "opponents/units/ZRTurret.hpp"
#include "tests/opponents/UnitFixture.hpp"
#include "world/weapons/ShootCursor.hpp"

namespace {

using aitest::Flyer;
using aitest::Units;
using engine::SceneObject;
using engine::Vec3;
using ZREnum::AIOBJECTTYPE;

// A unit that records the volleys its weapons would fire.
class Marksman : public ZRAIObject {
 public:
  // Only the target point is kept. The detection flag and the target object are dropped, so a shot
  // at an object and a shot at a bare point are recorded alike.
  void Shoot(bool /*bDetected*/, const Vec3& vTarget, SceneObject* /*gTarget*/) override { m_kVolleys.push_back(vTarget); }
  std::vector<Vec3> m_kVolleys;
};

float Yaw(const SceneObject& o) { return o.transform().euler().y; }

TEST_F(Units, DroneCoolDownFollowsTheLevelAndSpeedStaysInItsRange) {
  struct Case {
    int level;
    float cooldown;
  };
  // The levels stand on both sides of each step: 3 up to level 3, 2 for levels 4 and 5, 1 from
  // level 6 on. Level 12 shows that it does not fall further.
  for (const Case c : {Case{1, 3}, Case{3, 3}, Case{4, 2}, Case{5, 2}, Case{6, 1}, Case{12, 1}}) {
    ZRDrone& d = LooseDrone(AIOBJECTTYPE::DRONE, c.level);
    d.AiAttach(&d.object());
    const ZRAIEntity* ai = d.object().getComponent<ZRAIEntity>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->m_fCooltime, c.cooldown) << "level " << c.level;
    EXPECT_EQ(ai->m_Range, 64);
    EXPECT_EQ(ai->m_fSightRange, 128);
    EXPECT_TRUE(ai->m_bFirstAttack);
    EXPECT_EQ(d.object().tag(), "AI");
  }
  // The seed makes the 400 draws repeatable. The checks on lo and hi ask for equality, so both
  // ends of the range must really come up, not merely bound the draws.
  engine::globalRandom().seed(41);
  ZRDrone& d = LooseDrone(AIOBJECTTYPE::DRONE, 2);
  float lo = 1000, hi = 0;
  for (int i = 0; i < 400; ++i) {
    // Attaching again to the same drone draws its speed anew, so one drone serves for the whole
    // sample.
    d.AiAttach(&d.object());
    const float speed = d.object().getComponent<ZRAIEntity>()->m_Speed;
    lo = std::min(lo, speed);
    hi = std::max(hi, speed);
  }
  EXPECT_EQ(lo, 28);
  EXPECT_EQ(hi, 35);
}

TEST_F(Units, AITypeChoosesScriptAndBossStrength) {
  // Level 1 of the mob table: HP 101.
  struct Case {
    AIOBJECTTYPE type;
    bool script;
    int hp;
    float speed;  // 0: the drawn speed stays
    float range;
  };
  // From the base of 101 the middle boss gets half as much again, 151.5 cut to 151, and the boss
  // gets double, 202. A member of a group has a range of 4 in place of 64.
  const Case cases[] = {
      {AIOBJECTTYPE::DRONE, true, 101, 0, 64},    {AIOBJECTTYPE::MIDDLEBOSS, true, 151, 60, 64},
      {AIOBJECTTYPE::BOSS, true, 202, 90, 64},    {AIOBJECTTYPE::DRONE4, true, 101, 0, 64},
      {AIOBJECTTYPE::GROUPAI, true, 101, 0, 4},   {AIOBJECTTYPE::BUILDING, false, 101, 0, 64},
      {AIOBJECTTYPE::STAGE, false, 101, 0, 64},
  };
  for (const Case& c : cases) {
    ZRDrone& d = LooseDrone(c.type, 1);
    d.SettingPower();
    d.AiAttach(&d.object());
    const ZRAIEntity* ai = d.object().getComponent<ZRAIEntity>();
    const int type = static_cast<int>(c.type);
    // Types without a script still get the interpreter component, but it holds no data and is not
    // marked as created. A ZRAIStage, tested further down, gets no component at all.
    EXPECT_EQ(ai->m_jData != nullptr, c.script) << "type " << type;
    EXPECT_EQ(ai->m_bCreated, c.script) << "type " << type;
    EXPECT_EQ(d.KPower()->m_nHp, c.hp) << "type " << type;
    EXPECT_EQ(ai->m_Range, c.range) << "type " << type;
    if (c.speed > 0) {
      EXPECT_EQ(ai->m_Speed, c.speed) << "type " << type;
    }
  }
  // A boss whose mob HP is 100 gets 200.
  data.m_kMOBList[0].nHp = 100;
  ZRDrone& boss = LooseDrone(AIOBJECTTYPE::BOSS, 1);
  boss.SettingPower();
  boss.AiAttach(&boss.object());
  EXPECT_EQ(boss.KPower()->m_nHp, 200);
}

TEST_F(Units, MobStatsReachEveryWeaponAndTheTeamIsTheComputers) {
  ZRStruct::WEAPON blaster;
  blaster.szmissile = "Missile_2";
  data.m_kWeapon.set(107, blaster);
  ZRTurret& t = Make<ZRTurret>("Gun", {}, 0, 10000001);
  // Item 107 has a weapon record and 999 has none. Both take over the unit's stats; only the
  // missile name stays empty for 999.
  for (const int item : {107, 999}) {
    SceneObject* part = SceneObject::create("Part", &t.object()).get();
    ZRItemObject& w = part->addComponent<ZRItemObject>();
    w.m_ID = item;
    t.m_kWeapon.emplace_back(&w);
  }
  // Level n reads row n - 1 of the mob table, so level 7 takes its 107 HP, damage 7 and speed 17
  // from row 6.
  t.NLevel(7);
  t.SettingPower();
  for (const engine::Ref<ZRItemObject>& w : t.m_kWeapon) {
    EXPECT_TRUE(w->m_bAIflag);
    EXPECT_EQ(w->m_nBlockCount, 1);
    EXPECT_EQ(w->m_nDamage, 7);
    EXPECT_EQ(w->m_fSpeed, 17.0f);
    EXPECT_EQ(w->m_szMissile, w->m_ID == 107 ? "Missile_2" : "");
  }
  EXPECT_EQ(t.KPower()->m_nHp, 107);
  // Outside the table: no stats.
  t.NLevel(0);
  // Level 0 would be row -1. The HP drops from 107 to 0, so stats from an earlier level do not
  // linger.
  t.SettingPower();
  EXPECT_EQ(t.KPower()->m_nHp, 0);

  // The unit's create puts it on the computer's side; the plain AI-side object keeps its own.
  t.Create(10000001);
  EXPECT_EQ(t.NTeam, 1);
  ZRManagerAI& plain = Make<ZRManagerAI>("Plain", {}, 0);
  plain.Create(10000002);
  EXPECT_EQ(plain.NTeam, 10000002);
}

TEST_F(Units, AttitudeIsActiveOnlyForADrawOfOne) {
  for (const float draw : {1.0f, 2.0f, 3.0f, 4.0f}) {
    ZRDrone& d = LooseDrone(AIOBJECTTYPE::DRONE, 1);
    // Forced values are handed out in order: the 4 makes the speed 28 and the second value decides
    // the attitude. A further draw placed before either of them in AiAttach would shift both
    // results.
    engine::globalRandom().force({4.0f, draw});
    d.AiAttach(&d.object());
    const ZRAIEntity* ai = d.object().getComponent<ZRAIEntity>();
    EXPECT_EQ(ai->m_Speed, 28);
    EXPECT_EQ(ai->m_AITYPE, draw == 1.0f ? ZREnum::AITYPE::ACTIVE : ZREnum::AITYPE::PASSIVE) << draw;
  }
}

TEST_F(Units, NameCarriesLevelAndBossMark) {
  ZRDrone& d = LooseDrone(AIOBJECTTYPE::BOSS, 12);
  EXPECT_EQ(d.GetName(), "Lv. 12");
  d.m_bBoss = true;
  EXPECT_EQ(d.GetName(), "Lv. 12 BOSS");
  EXPECT_EQ(Make<ZRAIStage>("S", {}, 1).GetName(), "정거장");
}

TEST_F(Units, TurretSweepKeepsOrTurnsItsHeading) {
  struct Case {
    float k;
    float rate;
    float turn;  // expected yaw change, degrees
  };
  // k picks the direction and rate the angle: k 0 turns by 180 * 1.2 = 216 degrees, k 1 by 180 *
  // 0.5 = 90 the other way. For k 2 and 3 the rate has no effect on the heading.
  for (const Case c : {Case{2, 1.0f, 0}, Case{3, 1.4f, 0}, Case{0, 1.2f, 216}, Case{1, 0.5f, -90}}) {
    ZRTurret& t = Make<ZRTurret>("Turret", {}, 1);
    t.object().transform().setEuler({0, 90, 0});
    // The count is taken before the sweep starts, so the later comparison holds whatever other
    // routines the turret runs.
    const int running = t.runningRoutineCount();
    engine::globalRandom().force({c.k, c.rate});
    t.RotateWeaponIdle();
    h.stepSeconds(1.8f);
    // A heading that is right at the end could also come from turning away and back, so the cases
    // without a turn are checked in mid-sweep as well.
    if (c.turn == 0) {
      EXPECT_NEAR(Yaw(t.object()), 90, 0.01) << "k " << c.k;  // half-way
    }
    h.stepSeconds(2.0f);
    EXPECT_EQ(t.runningRoutineCount(), running);  // the sweep has ended
    // Both sides are folded into -180..180, because the same heading can be read as different
    // angles. A turn of 216 becomes -144 on either side.
    const float turned = std::remainder(Yaw(t.object()) - 90.0f, 360.0f);
    EXPECT_NEAR(turned, std::remainder(c.turn, 360.0f), 2.0) << "k " << c.k;
  }
}

TEST_F(Units, AreaHeightAveragesTheColumnsAtLeastTheMean) {
  // Footprint 5 x 3 at (10, 20): x 8..12, z 19..21; three non-empty columns.
  const int columns[][3] = {{8, 19, 4}, {12, 21, 4}, {10, 20, 10}};
  for (const auto& c : columns) {
    // A height is the y of the top block, not a number of blocks: height 4 fills y 0 to 4, which
    // is five blocks.
    for (int y = 0; y <= c[2]; ++y) face.SetBlock(c[0], y, c[1], 4);
  }
  face.MakeHeight();
  for (const auto& c : columns) ASSERT_EQ(face.GetHeight(c[0], c[1]), c[2]);
  // The position is cut to (10, 20). The columns 4, 4 and 10 have a mean of 18 / 3 = 6; only the
  // 10 reaches it, so the result is 10. Were the twelve empty columns counted, the mean would be
  // 1.2 and the low columns would pull the result down.
  EXPECT_EQ(ZRAIObject::GetAreaHeight({5, 1, 3}, {10.5f, 0, 20.7f}), 10);
  // Columns just outside the footprint do not count.
  EXPECT_EQ(ZRAIObject::GetAreaHeight({3, 1, 1}, {9, 0, 20}), 10);
  EXPECT_EQ(ZRAIObject::GetAreaHeight({1, 1, 1}, {50, 0, 50}), 0);

  // Turrets and stations settle on that height at once and every second after.
  ZRTurret& t = Make<ZRTurret>("Gun", {10.5f, 40, 20.7f}, 1);
  t.UserType(ZREnum::USERTYPE::TURRET);
  // The size must be set before AiAttach, which settles the unit within the call: y goes from 40
  // to 10 without a frame being stepped, while x and z keep their fractions.
  t.m_vSize = {5, 1, 3};
  t.AiAttach(&t.object());
  EXPECT_EQ(t.GetPosition(), (Vec3{10.5f, 10, 20.7f}));
  ZRAIStage& s = Make<ZRAIStage>("Station", {12, 30, 21}, 1);
  s.m_vSize = {1, 1, 1};
  s.AiAttach(&s.object());
  EXPECT_EQ(s.GetPosY(), 4);
  EXPECT_EQ(s.object().tag(), "AI");
  EXPECT_EQ(s.object().getComponent<ZRAIEntity>(), nullptr);  // no script
  // The station's own column grows from 4 to 8, and 1.1 s is enough to pass the next of the
  // once-a-second checks.
  for (int y = 5; y <= 8; ++y) face.SetBlock(12, y, 21, 4);
  face.MakeHeight();
  h.stepSeconds(1.1f);
  EXPECT_EQ(s.GetPosY(), 8);

  // With no map selected the height is 0, over the same footprint that gave 10 above.
  map.m_kSelectMap = nullptr;
  EXPECT_EQ(ZRAIObject::GetAreaHeight({5, 1, 3}, {10, 0, 20}), 0);
}

TEST_F(Units, ShotsTurnFirstAndPauseTheIdleSweepForFiveSeconds) {
  Marksman& m = Make<Marksman>("Marksman", {}, 1);
  Flyer& east = Make<Flyer>("East", {20, 0, 0}, 9);
  Flyer& north = Make<Flyer>("North", {0, 0, 20}, 9);
  m.AIShoot(true, &east);
  EXPECT_TRUE(m.m_bIdleStop);
  h.stepSeconds(1.0f);
  EXPECT_TRUE(m.m_kVolleys.empty());  // still turning
  // Each call runs its own turn, and its volley follows within 2.1 s. The shots are made at 0 s
  // and 1 s, so the checks at 2.1 s and 3.1 s find one volley and then two.
  m.AIShoot(true, &north);
  h.stepSeconds(1.1f);
  EXPECT_EQ(m.m_kVolleys.size(), 1u);  // the first turn ended: it fires at the stored target
  h.stepSeconds(1.0f);
  ASSERT_EQ(m.m_kVolleys.size(), 2u);
  EXPECT_EQ(m.m_kVolleys[1], north.GetHitPos());
  EXPECT_NEAR(Yaw(m.object()), 0, 0.5);
  // The first shot's pause ends 5 s after it.
  h.stepSeconds(5.0f - 3.1f - 0.1f);
  EXPECT_TRUE(m.m_bIdleStop);
  h.stepSeconds(0.2f);
  // The clock stood at 4.9 s for the check before and is now at 5.1 s. The second shot, made at 1
  // s, has not moved the end of the pause to 6 s.
  EXPECT_FALSE(m.m_bIdleStop);

  // No shot at nothing, at a resting target, or from a dying unit.
  m.AIShoot(true, nullptr);
  north.m_nRest = 1;
  m.AIShoot(true, &north);
  m.m_bDieFlag = true;
  m.AIShoot(true, &east);
  m.AIShootPos(true, {1, 2, 3});
  // A refused shot does not start the pause either. The 3 s that follow are longer than a turn, so
  // a volley wrongly under way would have been recorded by then.
  EXPECT_FALSE(m.m_bIdleStop);
  h.stepSeconds(3.0f);
  EXPECT_EQ(m.m_kVolleys.size(), 2u);

  m.m_bDieFlag = false;
  // A shot at a point needs no target object, and it is fired with the detection flag off too.
  m.AIShootPos(false, {0, 0, -30});
  h.stepSeconds(2.1f);
  ASSERT_EQ(m.m_kVolleys.size(), 3u);
  EXPECT_EQ(m.m_kVolleys[2], (Vec3{0, 0, -30}));
}

TEST_F(Units, HitShakesTheBodyOnceAtATime) {
  engine::tween::TweenSystem& tweens = *engine::tween::TweenSystem::current();
  Marksman& m = Make<Marksman>("Shaken", {}, 1);
  m.m_gBody = SceneObject::create("Body", &m.object());
  const std::size_t before = tweens.runningCount();
  m.HitReAction();
  m.HitReAction();
  // The second hit arrives while the first shake is running and adds no tween of its own. Counting
  // from before keeps other running tweens out of the check.
  EXPECT_EQ(tweens.runningCount(), before + 1);
  h.stepSeconds(0.4f);
  EXPECT_FALSE(m.m_bHitReAction);
  EXPECT_EQ(tweens.runningCount(), before);
  m.HitReAction();
  EXPECT_EQ(tweens.runningCount(), before + 1);
  h.stepSeconds(0.4f);

  Marksman& bare = Make<Marksman>("Bare", {}, 1);
  bare.HitReAction();
  EXPECT_EQ(tweens.runningCount(), before);
  EXPECT_TRUE(bare.m_bHitReAction);
}

TEST_F(Units, HitPointIsARandomItemChildOrTheDummy) {
  Marksman& m = Make<Marksman>("Aimed", {5, 0, 5}, 1);
  EXPECT_EQ(m.GetHitPos(), (Vec3{5, 0, 5}));  // no item body: the ship's aim point
  m.m_gItemBody = SceneObject::create("ItemBody", &m.object());
  EXPECT_EQ(m.GetHitPos(), (Vec3{5, 0, 5}));  // empty: the unit
  engine::Ref<SceneObject> dummy = SceneObject::create("HitDummy", &m.object());
  dummy->transform().setPosition({5, 3, 5});
  EXPECT_EQ(m.GetHitPos(), (Vec3{5, 3, 5}));
  // Each part's x is its index, so the forced draw of 2 shows up as x = 2, the third child. Once
  // there are parts, the dummy is no longer the aim point.
  for (int i = 0; i < 3; ++i) {
    SceneObject::create("Part", m.m_gItemBody.get())->transform().setPosition({static_cast<float>(i), 9, 0});
  }
  engine::globalRandom().force({2});
  EXPECT_EQ(m.GetHitPos(), (Vec3{2, 9, 0}));
}

TEST_F(Units, DyingDroneReportsOnceAndLeavesTheRegistry) {
  ZRObject* made = units.CreateDrone({0, 10, 0}, "D1", 3, AIOBJECTTYPE::DRONE);
  auto* d = dynamic_cast<ZRDrone*>(made);
  ASSERT_NE(d, nullptr);
  // The id is copied while the drone is alive, because the last check looks it up after the drone
  // has gone.
  const int id = d->m_nID;
  d->AiAttach(&d->object());
  ZRAIEntity* ai = d->object().getComponent<ZRAIEntity>();
  ASSERT_GT(ai->runningRoutineCount(), 0);
  int died = 0;
  d->m_DieEvent = [&] { ++died; };
  // The second call must change nothing: one notice and one death event remain. The entry in the
  // turret list and the interpreter's routines are gone as soon as the calls return, before a
  // frame is stepped.
  d->SetDie();
  d->SetDie();
  EXPECT_EQ(notices, (std::vector<std::string>{"적기를 파괴하였습니다!!"}));
  EXPECT_EQ(died, 1);
  EXPECT_EQ(units.m_kTurretlist.find(id), nullptr);
  EXPECT_EQ(ai->runningRoutineCount(), 0);
  h.step();
  EXPECT_EQ(units.GetObject(id), nullptr);
}

TEST_F(Units, EnemyDetectorPulsesTheCursorForWorldObjectsButTheShip) {
  ShootCursor& cursor = SceneObject::create("ShootCursor", root.get())->addComponent<ShootCursor>();
  ZREnemyDetect& detect = SceneObject::create("Detect", root.get())->addComponent<ZREnemyDetect>();
  Flyer& ship = Make<Flyer>("Ship", {}, 7);
  ship.object().setTag("Hero");
  Flyer& enemy = Make<Flyer>("Enemy", {}, 9);
  engine::Ref<SceneObject> part = SceneObject::create("Part", &enemy.object());
  engine::Ref<SceneObject> rock = SceneObject::create("Rock", root.get());
  struct Case {
    SceneObject* other;
    bool pulse;
  };
  // The rock has no world object on it and gives no pulse. The part has none either, but it hangs
  // under the enemy and counts for it.
  for (const Case c : {Case{&ship.object(), false}, Case{rock.get(), false}, Case{&enemy.object(), true},
                       Case{part.get(), true}}) {
    // The flag stays set after a pulse, so without this reset the part would pass on what the
    // enemy's case left behind.
    cursor.m_bDetectEnemy = false;
    auto& collider = c.other->addComponent<engine::physics::SphereShape>();
    collider.setIsTrigger(true);
    detect.onTriggerEnter(collider);
    EXPECT_EQ(cursor.m_bDetectEnemy, c.pulse) << c.other->name();
  }
}

}  // namespace
