// The wave manager and its path mobs: wave timing, the fire hold, the boss order, mob stats,
// volley patterns, flight under the global pause, the lowering, aims without a target dummy,
// clean-up with the manager, the event mob's rolls and the path's world waypoints.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/path_tween.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "tests/opponents/MobFixture.hpp"
#include "world/object/ZRPower.hpp"
#include "world/ship/ZRItemObject.hpp"

namespace aitest {
namespace {

using engine::Vec3;

// Tests here build a manager with Manager(), step the harness and watch Spawned(), so a wave's
// timing is seen from outside rather than read from the manager's fields.
class Waves : public Mobs {
 protected:
  ZRMobManager& Manager(int nCount) {
    ZRMobManager& m = SceneObject::create("GroupAI", root.get())->addComponent<ZRMobManager>();
    // A copy of the stage row: overriding the count leaves the row in data as it was. A count of 0
    // gives a wave without mobs, which the boss and kill tests use to have the field to
    // themselves.
    ZRArrayManager::StageData stage = data.GetStageData(1);
    stage.m_nCount1 = nCount;
    m.Begin(stage, true);
    return m;
  }
  // The seconds at which the holder's mob count grew, stepping up to `seconds`.
  std::vector<float> SpawnTimes(float seconds) {
    std::vector<float> times;
    std::size_t seen = Spawned().size();
    // A mob that Begin spawned at once gets time 0. However many are already there, they add a
    // single entry.
    if (seen > 0) times.push_back(0.0f);
    // The 60 must match the harness's frame rate, since times are frame numbers divided by it: 40
    // s is 2400 steps.
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int f = 1; f <= frames; ++f) {
      h.step();
      const std::size_t now = Spawned().size();
      // Adds one entry per new mob, so two mobs in one frame give two equal times and a gap of 0.
      // `seen` never goes down, so the count is right only while no mob leaves.
      for (; seen < now; ++seen) times.push_back(static_cast<float>(f) / 60.0f);
    }
    return times;
  }
};

// Three mobs come 4 to 7 s apart, four mobs 1 to 3 s apart. The longest waves need 2 x 7 = 14 s
// and 3 x 3 = 9 s of gaps, so 40 s covers either, and a mob too many would show up as well.
TEST_F(Waves, SpacingFollowsTheCountOfTheStage) {
  struct Case {
    int count;
    float low, high;
  };
  for (const Case& c : {Case{3, 4.0f, 7.0f}, Case{4, 1.0f, 3.0f}}) {
    engine::globalRandom().seed(42);
    ZRMobManager& m = Manager(c.count);
    const std::vector<float> times = SpawnTimes(40.0f);
    ASSERT_EQ(times.size(), static_cast<std::size_t>(c.count)) << c.count;
    for (std::size_t i = 1; i < times.size(); ++i) {
      const float gap = times[i] - times[i - 1];
      // Times are whole frames, so a gap can be off by one frame, about 0.017 s; the 0.02 s
      // tolerance covers that.
      EXPECT_GE(gap, c.low - 0.02f) << c.count;
      EXPECT_LE(gap, c.high + 0.02f) << c.count;
    }
    EXPECT_EQ(m.m_kMobList.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(ZRObject::g_kSelectObject.get(), m.m_kMobList.front().get());
    // The mobs must go with their manager. One left over would enter the next case's times as a
    // spawn at 0 and spoil its count.
    engine::destroy(&m.object());
    h.step();
    EXPECT_TRUE(Spawned().empty());
  }
}

TEST_F(Waves, AnEmptyWaveStillHoldsTheFireThenShowsTheBanner) {
  Manager(0);
  EXPECT_TRUE(ZRGlobal::g_bStopAIAttack);
  // The probes at 1.9 s and 2.1 s bracket a hold of about 2 s without depending on the exact
  // frame. The banner count must change between the same two probes, so release and banner belong
  // together.
  h.stepSeconds(1.9f);
  EXPECT_TRUE(ZRGlobal::g_bStopAIAttack);
  EXPECT_EQ(banners, 0);
  h.stepSeconds(0.2f);
  EXPECT_FALSE(ZRGlobal::g_bStopAIAttack);
  EXPECT_EQ(banners, 1);
  EXPECT_TRUE(Spawned().empty());
}

TEST_F(Waves, TheTargetViewSwitchReplacesTheHoldAndIsClearedAtTheFirstMob) {
  bool targetView = true;
  int productions = 0;
  ZRMobManager::g_kServices.IsTargetViewON = [&] { return targetView; };
  ZRMobManager::g_kServices.SetTargetViewON = [&](bool on) { targetView = on; };
  ZRMobManager::g_kServices.PlayProduction = [&](const std::string& name, std::function<void()> close) {
    EXPECT_EQ(name, "TargetView");
    ++productions;
    // Closing inside the call runs the manager's follow-up before Begin returns, so the checks
    // below need no stepping.
    close();
  };
  Manager(1);
  EXPECT_FALSE(ZRGlobal::g_bStopAIAttack);
  EXPECT_FALSE(targetView);
  EXPECT_EQ(productions, 1);
  EXPECT_EQ(banners, 1);  // the production's close action
}

// The second order comes at 0.5 s, while the first is still pending. It must neither restart the
// delay, which would put the boss at 1.7 s, nor add a second boss.
TEST_F(Waves, TheBossComesOnce1Point2SecondsAfterTheFirstOrder) {
  ZRMobManager& m = Manager(0);
  m.MakeBoss();
  h.stepSeconds(0.5f);
  m.MakeBoss();
  // Now at 0.5 + 0.68 = 1.18 s, just short of the delay; the next 0.04 s lead to 1.22 s, just past
  // it.
  h.stepSeconds(0.68f);
  EXPECT_TRUE(Spawned().empty());
  h.stepSeconds(0.04f);
  ASSERT_EQ(Spawned().size(), 1u);
  // Long enough for a boss of the second order to appear, had that order been queued.
  h.stepSeconds(3.0f);
  ASSERT_EQ(Spawned().size(), 1u);
  ZRMobPath* boss = Spawned().front();
  EXPECT_TRUE(boss->m_bBoss);
  EXPECT_EQ(boss->MissileType, 2);
  // Its type comes from level 5 + 4 (kind 2), its stats from the stage level.
  EXPECT_EQ(boss->m_nMob, 2);
  EXPECT_EQ(boss->NLevel(), 5);
  EXPECT_EQ(boss->object().name(), "NPC_S_2_4");
}

TEST_F(Waves, EveryDeathReachesItsKillReportOnce) {
  ZRMobManager& m = Manager(0);
  ZRMobPath* mob = m.MakeDrone(1, false, "NPath_1", 1.0f);
  ZRMobPath* boss = m.MakeDrone(1, true, "NBoss_1", 1.0f);
  ASSERT_TRUE(mob && boss);
  mob->SetDie();
  // The object is still there until the next step, so the mob itself has to ignore the repeat;
  // otherwise droneKills would be 2 and there would be three notices.
  mob->SetDie();  // a second hit in the same frame
  boss->SetDie();
  EXPECT_EQ(droneKills, 1);
  EXPECT_EQ(bossKills, 1);
  // Ordinary mob and boss give the same notice; what tells them apart is which kill counter rises.
  EXPECT_EQ(notices, (std::vector<std::string>{"적기를 파괴하였습니다!!", "적기를 파괴하였습니다!!"}));
  h.step();
  EXPECT_TRUE(Spawned().empty());
}

// --- Stats ---------------------------------------------------------------------------------

class Stats : public Mobs {
 protected:
  // A mob of level lv with n bare weapon parts.
  ZRMobPath& Mob(int lv, bool boss, int n) {
    // Level, boss flag, kind and weapons are all in place before a test calls CalPower, which sets
    // the hit points and writes damage, missile and speed onto the weapons present at that moment.
    ZRMobPath& m = Make<ZRMobPath>("Mob", {}, 1);
    m.NLevel(lv);
    m.m_bBoss = boss;
    m.m_nMob = 1;
    for (int i = 0; i < n; ++i) {
      SceneObject* part = SceneObject::create("Part", &m.object()).get();
      m.m_kWeapon.emplace_back(&part->addComponent<ZRItemObject>());
    }
    return m;
  }
};

TEST_F(Stats, BossAndOrdinaryMobStatsByLevel) {
  // Rows are indexed by level - 1, so this is the row of level 5: 1000 hit points, damage 40,
  // speed 9.
  data.m_kMOBList[4] = {1000, 40, 9.0f, 1.0f, 4.0f, 2.0f, 1};
  struct Case {
    bool boss;
    int weapons;
    int hp, damage;
    float speed;
    const char* missile;
  };
  // The boss has 3 x 1000 hit points and 3 x 40 = 120 damage on each weapon. The ordinary mob
  // splits its 40 over four weapons, 10 each. The last case has no weapon to share among: the loop
  // below runs zero times and the hit points must still come out.
  for (const Case& c : {Case{true, 3, 3000, 120, 9.0f, "Missile_Boss1"}, Case{false, 4, 1000, 10, 9.0f, "Missile_Enemy1"},
                        Case{false, 0, 1000, 40, 9.0f, "Missile_Enemy1"}}) {
    ZRMobPath& m = Mob(5, c.boss, c.weapons);
    m.CalPower();
    EXPECT_EQ(m.GetMaxHP(), c.hp) << c.boss;
    for (const auto& w : m.m_kWeapon) {
      EXPECT_EQ(w->m_nDamage, c.damage);
      EXPECT_EQ(w->m_szMissile, c.missile);
      EXPECT_FLOAT_EQ(w->m_fSpeed, c.speed);
      EXPECT_TRUE(w->m_bAIflag);
      EXPECT_EQ(w->m_nBlockCount, 1);
    }
    EXPECT_FLOAT_EQ(m.m_fMaxDelaySec, 4.0f);
    EXPECT_FLOAT_EQ(m.m_fMinDelaySec, 2.0f);
  }
}

TEST_F(Stats, ABossFromLevel15FiresTwiceAsFast) {
  ZRMobPath& m = Mob(12, true, 1);
  m.CalPower();
  EXPECT_FLOAT_EQ(m.m_kWeapon[0]->m_fSpeed, 12.0f);  // above the rows: the second-to-last row
  // Level 15 needs a row of its own, or it would fall back like level 12 above. Row n - 1 then
  // gets speed n, so the result shows which row was read: level 15 gives 15, doubled to 30.
  data.m_kMOBList.resize(20, data.m_kMOBList.back());
  for (int n = 13; n <= 20; ++n) data.m_kMOBList[n - 1].fSpeed = static_cast<float>(n);
  ZRMobPath& fast = Mob(15, true, 1);
  fast.CalPower();
  EXPECT_FLOAT_EQ(fast.m_kWeapon[0]->m_fSpeed, 30.0f);
  // The boss's hit-point factor is 5 here, against 3 at level 5.
  EXPECT_EQ(fast.GetMaxHP(), 5 * data.m_kMOBList[14].nHp);
}

TEST_F(Stats, AFanOfThreeLeavesAtMinusAZeroAndPlusA) {
  ZRMobPath& m = Mob(1, false, 3);
  m.MissileType = 1;
  m.transform().setPosition({10, 70, 10});
  // Straight ahead along z, 100 away at the mob's own height, so the aims can be checked for
  // turning about the mob without changing distance.
  const Vec3 t{10, 70, 110};
  const std::vector<Vec3> aims = m.ShotAims(t, 3);
  ASSERT_EQ(aims.size(), 3u);
  const float straight = ZRVexalLib::ZRMath::GetLookYaw(m.GetPosition(), t);
  const float expected[] = {-3.0f, 0.0f, 3.0f};
  for (int i = 0; i < 3; ++i) {
    float off = ZRVexalLib::ZRMath::GetLookYaw(m.GetPosition(), aims[i]) - straight;
    // Yaws wrap at a full turn: an aim at 357 against a straight yaw of 0 gives 357, which becomes
    // -3.
    if (off > 180.0f) off -= 360.0f;
    if (off < -180.0f) off += 360.0f;
    EXPECT_NEAR(off, expected[i], 0.01f) << i;
    EXPECT_NEAR((aims[i] - m.GetPosition()).magnitude(), 100.0f, 0.01f);
  }
  m.MissileType = 0;
  for (const Vec3& a : m.ShotAims(t, 3)) EXPECT_EQ(a, t);
  // The boss spread: a new draw per weapon.
  m.MissileType = 2;
  // One forced value for each of the three weapons. A single draw shared by the volley would give
  // three equal offsets.
  engine::globalRandom().force({-10.0f, 0.0f, 9.0f});
  const std::vector<Vec3> spread = m.ShotAims(t, 3);
  std::vector<float> offs;
  for (const Vec3& a : spread) offs.push_back(std::round(ZRVexalLib::ZRMath::GetLookYaw(m.GetPosition(), a) - straight));
  for (float& o : offs) o = o > 180 ? o - 360 : (o < -180 ? o + 360 : o);
  EXPECT_EQ(offs, (std::vector<float>{-10.0f, 0.0f, 9.0f}));
}

TEST_F(Stats, EventMobRollsAndHitPoints) {
  struct Case {
    int roll, item;
    const char* name;
  };
  // Rolls at the edges of the bands: 9 is the last for Event_1, 10 the first for Event_2, 89 the
  // last for Event_4 and 90 the first for Event_5. The item number is 62 plus the event's number.
  for (const Case& c : {Case{1, 63, "Event_1"}, Case{9, 63, "Event_1"}, Case{10, 64, "Event_2"}, Case{69, 65, "Event_3"},
                        Case{89, 66, "Event_4"}, Case{90, 67, "Event_5"}, Case{99, 67, "Event_5"}}) {
    const auto [item, name] = ZREventMob::RollItem(c.roll);
    EXPECT_EQ(item, c.item) << c.roll;
    EXPECT_EQ(name, c.name) << c.roll;
  }
  // Set before the mob is made, because its hit points are a drawn factor times this damage: 4 x 7
  // = 28.
  hero.KPower()->m_nDamage = 7;
  ZRMobManager& m = SceneObject::create("GroupAI", root.get())->addComponent<ZRMobManager>();
  // Roll 10 (item 64), then the HP factor 4.
  engine::globalRandom().force({10.0f, 4.0f});
  m.MakeEvent();
  ASSERT_EQ(Spawned().size(), 1u);
  auto* event = dynamic_cast<ZREventMob*>(Spawned().front());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->m_nItem, 64);
  EXPECT_EQ(event->object().name(), "Event_2");
  EXPECT_EQ(event->m_ObjectType, ZREnum::ZROBJECTTYPE::EVENT);
  EXPECT_EQ(event->GetMaxHP(), 4 * 7);
  EXPECT_EQ(tips, (std::vector<std::string>{"이벤트 몹이 나타났습니다!! 파괴하면 이벤트 아이템을 받을 수 있습니다!"}));
  event->SetDie();
  EXPECT_EQ(rewards, (std::vector<int>{64}));
  // An event mob's death goes to the reward report instead of the ordinary kill count.
  EXPECT_EQ(droneKills, 0);
}

// --- Flight and fire -------------------------------------------------------------------------

class Flight : public Mobs {
 protected:
  Flight() {
    manager.Begin(data.GetStageData(1), false);
    shots.clear();
    // Records the aim point in place of launching, so the tests can look at the fire without
    // missiles flying about.
    ZRItemObject::g_kServices.LaunchMissile = [this](SceneObject&, bool, ZRObject*, SceneObject&, const Vec3& t,
                                                     const std::string&, float, int, int, SceneObject*) {
      shots.push_back(t);
    };
  }
  // The services are static and the recorder holds `this`; left in place, a later test's shot
  // would write into a destroyed fixture.
  ~Flight() override { ZRItemObject::g_kServices = {}; }
  ZRMobManager& manager = SceneObject::create("GroupAI", root.get())->addComponent<ZRMobManager>();
  std::vector<Vec3> shots;
};

TEST_F(Flight, FacesTheShipAtHeight70AndLowersByItsFirstWeapon) {
  ZRMobPath* mob = manager.MakeDrone(1, false, "NPath_1", 1.0f);
  ASSERT_NE(mob, nullptr);
  ASSERT_FALSE(mob->m_kWeapon.empty());
  ZRItemObject* first = mob->m_kWeapon.front().get();
  // The weapon's height above the mob, summed over the weapon and its parent. The mob flies lower
  // by this much: with a drop of 2 it is at 68 and the weapon at 70.
  const float drop = first->transform().localPosition().y + first->object().parent()->transform().localPosition().y;
  h.step();
  for (int i = 0; i < 30; ++i) {
    h.step();
    // The physics step places the mob before the path's tween moves on: a frame of motion behind.
    const Vec3 path = mob->m_gPath->transform().position();
    // The random start offset shifts the flight sideways in x; z follows the path as it is.
    EXPECT_NEAR(mob->GetPosX(), path.x + mob->m_vStartPos.x, 0.5f);
    EXPECT_NEAR(mob->GetPosZ(), path.z, 0.5f);
    EXPECT_NEAR(mob->GetPosY(), 70.0f - drop, 0.01f);
    const float yaw = ZRVexalLib::ZRMath::GetLookYaw(mob->GetPosition(), hero.GetPosition());
    // Folds the difference into -180..180 before comparing: 359 + 540 = 899, the remainder by 360
    // is 179, less 180 is -1.
    EXPECT_NEAR(std::fmod(mob->GetYaw() - yaw + 540.0f, 360.0f) - 180.0f, 0.0f, 0.1f);
  }
  EXPECT_GT(drop, 0.0f);
  EXPECT_GE(mob->m_vStartPos.x, -10.0f);
  EXPECT_LT(mob->m_vStartPos.x, 10.0f);
}

TEST_F(Flight, TheGlobalPauseHoldsPathAndFireAndBothResume) {
  ZRMobPath* mob = manager.MakeDrone(1, false, "NPath_1", 1.0f);
  ASSERT_NE(mob, nullptr);
  h.stepSeconds(6.0f);  // the first pause is at most 5 s
  EXPECT_FALSE(shots.empty());
  ZRGlobal::g_GameStop = true;
  // One step lets the pause take hold before the position is noted.
  h.step();
  const Vec3 held = mob->GetPosition();
  shots.clear();
  // Longer than the longest pause between volleys, so a fire loop still running would have shot by
  // now.
  h.stepSeconds(8.0f);
  EXPECT_TRUE(mob->m_bStopFlag);
  EXPECT_FALSE(mob->GetPathTween()->isPlaying() && mob->m_gPath->transform().position() != held);
  EXPECT_EQ(mob->GetPosition(), held);
  EXPECT_TRUE(shots.empty());
  ZRGlobal::g_GameStop = false;
  h.stepSeconds(6.0f);
  EXPECT_FALSE(mob->m_bStopFlag);
  EXPECT_NE(mob->GetPosition(), held);
  EXPECT_FALSE(shots.empty());
}

TEST_F(Flight, WithoutAHitDummyOrdinaryShotsAimAtTheOriginsXAndZ) {
  manager.m_gTarget = nullptr;
  // Well away from the origin, so that a shot at the origin cannot be mistaken for one at the
  // ship.
  hero.SetPos({100, 30, 90});
  ZRMobPath* mob = manager.MakeDrone(1, false, "NPath_1", 1.0f);
  ASSERT_NE(mob, nullptr);
  mob->MissileType = 0;  // straight, so each shot lands on the aim point
  h.stepSeconds(20.0f);
  ASSERT_FALSE(shots.empty());
  int origin = 0;
  for (const Vec3& s : shots) {
    const bool atOrigin = s.x == 0.0f && s.z == 0.0f;
    const bool atShip = std::abs(s.x - hero.GetHitPos().x) < 0.01f && std::abs(s.z - hero.GetHitPos().z) < 0.01f;
    EXPECT_TRUE(atOrigin || atShip);
    EXPECT_NEAR(s.y, hero.GetHitPos().y, 0.01f);
    origin += atOrigin ? 1 : 0;
  }
  // Without this the loop would also pass if all shots went for the ship.
  EXPECT_GT(origin, 0);
}

TEST_F(Flight, TheFirstVolleyFiresNothing) {
  ZRMobPath* mob = manager.MakeDrone(1, false, "NPath_1", 1.0f);
  ASSERT_NE(mob, nullptr);
  EXPECT_TRUE(shots.empty());
  // Just under the shortest pause: a shot seen by now could only belong to the volley at the
  // start.
  h.stepSeconds(1.9f);  // pauses are 2..3 s at this level
  EXPECT_TRUE(shots.empty());
}

TEST_F(Flight, ThePathReadsBackInWorldSpaceAndGoesWithTheMob) {
  ZRMobPath* mob = manager.MakeDrone(1, false, "NPath_1", 1.0f);
  ASSERT_NE(mob, nullptr);
  engine::tween::PathTween* path = mob->GetPathTween();
  ASSERT_NE(path, nullptr);
  const std::vector<Vec3> world = path->worldWaypoints();
  ASSERT_EQ(world.size(), 8u);
  EXPECT_NEAR(world[0].x, 128.0f, 0.01f);
  EXPECT_NEAR(world[0].z, 200.0f, 0.01f);
  // This reference does not keep the object alive; it reads null once the path is destroyed, which
  // is how the check below sees that the mob took its path along.
  engine::Ref<SceneObject> pathObject = mob->m_gPath;
  engine::destroy(&mob->object());
  h.step();
  EXPECT_EQ(pathObject.get(), nullptr);
}

TEST_F(Flight, ARefusedSheetCellLoadsNothing) {
  // Both the ship's file name here and the path name passed below climb out of their folder, and
  // each refusal logs one of the two expected errors. The mob is still created, but without
  // weapons or path.
  data.m_kMobDataList.set(3, {"x", "../NPC_S_1_1", "Missile_Enemy1", "Missile_Boss1", "NPC_S_1_4"});
  h.expectErrors(2);
  ZRMobPath* mob = manager.MakeDrone(3, false, "../NPath_1", 1.0f);
  ASSERT_NE(mob, nullptr);
  EXPECT_TRUE(mob->m_kWeapon.empty());
  EXPECT_EQ(mob->m_gPath.get(), nullptr);
}

}  // namespace
}  // namespace aitest
