// Weapon parts: the muzzle, the shots and bombs, the timed turn and the idle sweep; the mount's
// shot.
#include "world/ship/ZRItemObject.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/world/ShipFixture.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/ship/ZRShoot.hpp"

namespace {

using engine::Json;
using engine::SceneObject;
using engine::Vec3;
using namespace shiptest;

struct Parts : Ship {
  Parts() { ZRGlobal::g_GameStop = false; }

  // A part under a ship, with or without a muzzle, that learns its muzzle only when it fires.
  ZRItemObject& Part(ZRAirObject& ship, bool muzzle) {
    SceneObject* part = SceneObject::create("Part", &ship.object()).get();
    part->setTag("AI");
    if (muzzle) SceneObject::create("Dummy", SceneObject::create("Barrel", part).get());
    return part->addComponent<ZRItemObject>();
  }

  float Yaw(const ZRItemObject& p) const { return p.transform().euler().y; }
};

TEST_F(Parts, TheFirstShotFindsTheMuzzleAndFiresAndAPartWithoutOneNeverFires) {
  ZRAirObject& ship = NewShip();
  ZRItemObject& armed = Part(ship, true);
  ZRItemObject& bare = Part(ship, false);
  ASSERT_FALSE(armed.m_gDummy);  // not a "weapon" record: nothing was looked up at start
  armed.m_nBlockCount = 4;
  armed.m_nDamage = 9;
  armed.Shoot(&ship, true, Vec3(1, 2, 3), nullptr);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(armed.m_gDummy->name(), "Dummy");
  EXPECT_EQ(armed.m_szMissile, "weapon_3");
  EXPECT_EQ(shots[0].part, "Barrel");
  EXPECT_EQ(shots[0].shooter, &ship);
  EXPECT_EQ(shots[0].target, Vec3(1, 2, 3));
  EXPECT_EQ(shots[0].tag, "AI");
  EXPECT_EQ(shots[0].blocks, 4);
  EXPECT_EQ(shots[0].damage, 9);

  shots.clear();
  bare.Shoot(&ship, true, Vec3(1, 2, 3), nullptr);
  bare.BombShoot("Hero", Vec3(1, 2, 3), 5, "weapon_3");
  bare.BuildShoot(Vec3(1, 2, 3));
  EXPECT_TRUE(shots.empty());
  EXPECT_FALSE(bare.m_gDummy);
}

TEST_F(Parts, ABombTakesItsOwnTagAndBlocksWithDamageOneAndNeedsNoShooter) {
  ASSERT_TRUE(h.content.writeTemplate("Missile/Bomb_1", Json{{"format", "engine-template/1"}, {"root", {{"name", "Bomb_1"}}}}));
  SceneObject* loose = SceneObject::create("Loose").get();
  SceneObject::create("dummy", loose);
  ZRItemObject& part = loose->addComponent<ZRItemObject>();
  part.m_nDamage = 50;
  part.BombShoot("Hero", Vec3(4, 0, 4), 12, "Bomb_1");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].shooter, nullptr);
  EXPECT_EQ(shots[0].tag, "Hero");
  EXPECT_EQ(shots[0].blocks, 12);
  EXPECT_EQ(shots[0].damage, 1);
  part.BombShoot("Hero", Vec3(4, 0, 4), 12, "NoSuchBomb");  // no template: no missile, no shot
  EXPECT_EQ(shots.size(), 1u);
}

TEST_F(Parts, ATurnGoesTheShortWayAtAHundredDegreesASecond) {
  ZRAirObject& ship = NewShip();
  ZRItemObject& part = Part(ship, true);
  h.step();
  struct Case {
    const char* what;
    float from;
    Vec3 target;  // the part stands at the origin
    float turn;   // signed degrees
  };
  const Case cases[] = {
      {"350 to a bearing of 10 turns +20 through 0", 350, Vec3(std::sin(0.1745329f), 0, std::cos(0.1745329f)), 20},
      {"10 to 350 turns -20", 10, Vec3(-std::sin(0.1745329f), 0, std::cos(0.1745329f)), -20},
      {"90 to 0 turns -90", 90, Vec3(0, 5, 7), -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    part.Rotate(Vec3(0, c.from, 0));
    int calls = 0;
    part.TurntoEnmey(c.target, [&calls] { ++calls; });
    // About |turn| / 100 seconds: the first step runs in the call, one more each frame.
    const int frames = static_cast<int>(std::fabs(c.turn) / 100.0f * 60.0f);
    h.step(frames - 2);
    EXPECT_EQ(calls, 0);
    h.step(3);
    EXPECT_EQ(calls, 1);
    // It stops within one frame's step short of the bearing.
    const float turned = Signed(Yaw(part) - c.from);
    EXPECT_NEAR(turned, c.turn, 100.0f / 60.0f + 1e-3f);
    EXPECT_LE(std::fabs(turned), std::fabs(c.turn) + 1e-3f);
    EXPECT_EQ(part.runningRoutineCount(), 0);
  }

  // Already facing the bearing: the callback comes in the first step and nothing turns.
  part.Rotate(Vec3(0, 30, 0));
  int calls = 0;
  part.TurntoEnmey(Vec3(std::sin(0.5235988f), 0, std::cos(0.5235988f)) * 10.0f, [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(Signed(Yaw(part) - 30.0f), 0.0f, 1e-3f);
  part.TurntoEnmey(Vec3(0, 0, -10), nullptr);  // no callback: no failure
  h.step(200);
  const float off = Signed(Yaw(part) - 180.0f);
  EXPECT_LE(off, 1e-3f);
  EXPECT_GE(off, -100.0f / 60.0f - 1e-3f);
}

TEST_F(Parts, TheIdleSweepTurnsOneWayOrStandsStillForAbout3Point6Seconds) {
  ZRAirObject& ship = NewShip();
  ZRItemObject& part = Part(ship, true);
  struct Case {
    float r, u;
    float turn;  // signed degrees over the sweep
  };
  // r = 0 turns +180 u, r = 1 turns -180 u, r = 2 or 3 stands still.
  for (const Case& c : {Case{0, 0.8f, 144}, Case{1, 0.5f, -90}, Case{2, 1.5f, 0}, Case{3, 1.0f, 0}}) {
    SCOPED_TRACE(c.r);
    part.Rotate(Vec3(0, 100, 0));
    engine::globalRandom().force({c.r, c.u});
    part.RotateWeaponIdle();
    h.stepSeconds(3.5f);
    EXPECT_EQ(part.runningRoutineCount(), 1);
    h.step(8);
    EXPECT_EQ(part.runningRoutineCount(), 0);  // over by 3.6 s and a frame or two
    EXPECT_NEAR(Signed(Yaw(part) - 100.0f), c.turn, 2.0f);
  }

  // A sweep stops a running turn; a turn beside a sweep both act.
  part.Rotate(Vec3(0, 0, 0));
  int calls = 0;
  part.TurntoEnmey(Vec3(-10, 0, 0), [&calls] { ++calls; });
  h.step(10);
  const float stopped = Yaw(part);
  EXPECT_LT(Signed(stopped), -10.0f);
  engine::globalRandom().force({2, 1.0f});
  part.RotateWeaponIdle();
  h.stepSeconds(4);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(Signed(Yaw(part) - stopped), 0.0f, 1e-3f);
}

TEST_F(Parts, TheSharedSweepTurnsAWholeObjectAndEndsWhenItGoes) {
  ZRAirObject& turret = NewShip("Turret");
  turret.SetYaw(0);
  engine::globalRandom().force({1, 1.0f});
  const engine::RoutineHandle sweep = turret.startRoutine(ZRItemObject::IdleSweep(&turret.object()), "RotateIdleRun");
  h.stepSeconds(1.0f);
  EXPECT_NEAR(Signed(turret.GetYaw()), -50.0f, 1.0f);

  SceneObject* other = SceneObject::create("Other").get();
  engine::globalRandom().force({0, 1.0f});
  const engine::RoutineHandle gone = turret.startRoutine(ZRItemObject::IdleSweep(other), "Other");
  engine::destroy(other);
  h.step(2);
  EXPECT_FALSE(gone.running());
  EXPECT_TRUE(sweep.running());
}

TEST_F(Parts, AMountFiresAtTheEnemysHitPositionFromItsMuzzle) {
  struct Launch {
    ZRObject* shooter;
    std::string muzzle;
    Vec3 target;
    std::string tag;
    float speed;
    int blocks, damage;
  };
  std::vector<Launch> launches;
  ZRItemObject::g_kServices.LaunchMissile = [&launches](SceneObject&, bool, ZRObject* shooter, SceneObject& muzzle,
                                                        const Vec3& target, const std::string& tag, float speed,
                                                        int blocks, int damage, SceneObject* homing) {
    EXPECT_EQ(homing, nullptr);
    launches.push_back({shooter, muzzle.name(), target, tag, speed, blocks, damage});
  };
  ZRAirObject& owner = NewShip("Owner");
  SceneObject* mountObject = SceneObject::create("Mount", &owner.object()).get();
  mountObject->setTag("Build");
  ZRShoot& mount = mountObject->addComponent<ZRShoot>();
  h.step();
  EXPECT_EQ(mount.m_gRotateBody.get(), mountObject);
  ASSERT_TRUE(mount.m_TweenRotation);
  ZRAirObject& enemy = NewShip("Enemy");
  enemy.transform().setPosition({0, 3, 30});

  mount.Shoot(true, &enemy, "weapon_3", 6);
  mount.Shoot(true, nullptr, "weapon_3", 6);  // no enemy: no shot
  mount.Shoot(true, &enemy, "NoSuchMissile", 6);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].shooter, &owner);
  EXPECT_EQ(launches[0].muzzle, "Mount");
  EXPECT_EQ(launches[0].target, enemy.GetHitPos());
  EXPECT_EQ(launches[0].tag, "Build");
  EXPECT_EQ(launches[0].speed, 30.0f);
  EXPECT_EQ(launches[0].blocks, 1);
  EXPECT_EQ(launches[0].damage, 6);
}

}  // namespace
