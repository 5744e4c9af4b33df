#include "world/object/ZRObject.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/world/WorldFixture.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/object/ZRPower.hpp"

namespace {

using engine::Vec3;
using worldtest::World;

// Counts the HP events that reach the object's own handler.
class CountingObject : public ZRObject {
 public:
  void HpEvent() override {
    ++events;
    ZRObject::HpEvent();
  }
  int events = 0;
};

struct Object : World {
  ZRObject& obj = Make<ZRObject>("Ship");
};

TEST_F(Object, EnemiesAreTwoObjectsWithTeamsAboveZeroThatDiffer) {
  // Teams: 0 unset, -1 minerals, 1 the computer side, any other a player's own id.
  struct Case {
    int a;
    int b;
    bool enemies;
  };
  const Case cases[] = {
      {0, 5, false},  {-1, 5, false}, {-1, 1, false}, {0, 0, false}, {-1, -1, false},
      {1, 1, false},  // two computer units
      {1, 5, true},   // a player and a computer unit
      {5, 7, true},   // two players
      {5, 5, false},
  };
  ZRObject& other = Make<ZRObject>("Other");
  for (const Case& c : cases) {
    obj.NTeam = c.a;
    other.NTeam = c.b;
    EXPECT_EQ(obj.IsEnemy(&other), c.enemies) << c.a << " vs " << c.b;
    EXPECT_EQ(other.IsEnemy(&obj), c.enemies) << c.b << " vs " << c.a;
  }
  EXPECT_FALSE(obj.IsEnemy(nullptr));

  // A player's team is its own id once created.
  obj.Create(42);
  other.Create(ZRGlobal::NPC_STARTNUBER);
  other.NTeam = 1;
  EXPECT_EQ(obj.NTeam, 42);
  EXPECT_TRUE(obj.IsEnemy(&other));
}

TEST_F(Object, CreatePowerPointsTheEventAtTheObjectAndASecondCallReplacesIt) {
  CountingObject& ship = Make<CountingObject>("Counted");
  ship.CreatePower();
  ZRPower* power = ship.KPower();
  ASSERT_NE(power, nullptr);
  power->m_nHp = 10;
  power->UpdateHP(-1);
  EXPECT_EQ(ship.events, 1);

  ship.CreatePower();
  EXPECT_EQ(ship.KPower(), power);  // the component is reused
  power->UpdateHP(-1);
  EXPECT_EQ(ship.events, 2);
  ship.SetHPRate(0.5f);
  EXPECT_EQ(ship.events, 3);
}

TEST_F(Object, IsMovedReportsEachChangeOnce) {
  EXPECT_FALSE(obj.IsMoved());  // at the origin, facing +z: as stored
  obj.transform().setPosition({1, 2, 3});
  EXPECT_TRUE(obj.IsMoved());
  EXPECT_FALSE(obj.IsMoved());
  obj.transform().setPosition({1.000001f, 2, 3});  // within the tolerance
  EXPECT_FALSE(obj.IsMoved());
  obj.SetYaw(90.0f);
  EXPECT_TRUE(obj.IsMoved());
  EXPECT_FALSE(obj.IsMoved());
}

TEST_F(Object, StatTextsReadTheStatsComponent) {
  EXPECT_EQ(obj.GetRateStr("HP"), "0/0");  // no stats component yet
  EXPECT_EQ(obj.GetHP(), 0.0f);
  obj.CreatePower();
  ZRPower& p = *obj.KPower();
  p.m_nHp = 200;
  p.fhpRate = 0.5f;
  p.m_fEnergy = 100.0f;
  p._fEnRate = 0.25f;
  p.m_nDamage = 7;
  struct Case {
    const char* key;
    std::string value;
    std::string rateStr;
    float rate;
  };
  const Case cases[] = {
      {"HP", "100", "100/200", 0.5f},
      {"Energy", "25", "25/100", 0.25f},  // the maximum in float text: "100", not "100.0"
      {"Damage", "7", "", 0.0f},
      {"Speed", "", "", 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(obj.GetValue(c.key), c.value) << c.key;
    EXPECT_EQ(obj.GetRateStr(c.key), c.rateStr) << c.key;
    EXPECT_EQ(obj.GetRate(c.key), c.rate) << c.key;
  }
  p.m_fEnergy = 12.5f;
  p._fEnRate = 1.0f;
  EXPECT_EQ(obj.GetRateStr("Energy"), "12/12.5");
}

TEST_F(Object, PriceAndRepairCountTruncate) {
  for (auto [price, want] : std::vector<std::pair<int, int>>{{0, 0}, {399, 0}, {400, 1}, {799, 1}, {800, 2}}) {
    obj.m_nPrice = price;
    EXPECT_EQ(obj.GetPrice(), want) << price;
  }
  obj.CreatePower();
  obj.NLevel(10);
  EXPECT_EQ(obj.GetRepairCount(), 0);  // full HP
  obj.SetHPRate(0.99f);
  EXPECT_EQ(obj.GetRepairCount(), 1);  // int(0.01 * 10 * 0.5) + 1
  obj.SetHPRate(0.0f);
  EXPECT_EQ(obj.GetRepairCount(), 6);
}

TEST_F(Object, CreateSetsTheWidthTypeIdAndStatsAndRefusesAnInactiveObject) {
  EXPECT_EQ(obj.SELLWIDTH, 64);
  ZRObject& asleep = Make<ZRObject>("Asleep");
  asleep.object().setActive(false);
  h.expectErrors(1);
  asleep.Create(9);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "여긴 어디?"), 1);
  EXPECT_EQ(asleep.SELLWIDTH, 64);
  EXPECT_EQ(asleep.m_nID, 0);
  EXPECT_EQ(asleep.object().getComponent<ZRPower>(), nullptr);

  obj.Create(9);
  EXPECT_EQ(obj.SELLWIDTH, 32);
  EXPECT_EQ(obj.m_nID, 9);
  EXPECT_NE(obj.KPower(), nullptr);
  EXPECT_FALSE(obj.IsLoad());
}

TEST_F(Object, SetPosIsRefusedWithoutHitPoints) {
  obj.SetPos({5, 5, 5});  // no stats component: no hit points
  EXPECT_EQ(obj.GetPosition(), Vec3::zero());
  obj.CreatePower();
  obj.KPower()->m_nHp = 10;
  obj.SetPos({5, 5, 5});
  EXPECT_EQ(obj.GetPosition(), Vec3(5, 5, 5));
}

TEST_F(Object, DeathIsAnnouncedAtOnceAndTheObjectGoesAtTheFramesEnd) {
  CountingObject& unit = Make<CountingObject>("Unit");
  unit.Create(ZRGlobal::NPC_STARTNUBER + 3);
  unit.KPower()->m_nHp = 50;
  unit.KPower()->_fEnRate = 1.0f;
  ZRObject& victim = Make<ZRObject>("Victim");
  victim.m_gKiller = &unit;
  std::vector<int> released;
  ZRObject::g_kServices.ReleaseAIOwner = [&](int id) { released.push_back(id); };

  const int before = unit.events;
  unit.SetDie();
  EXPECT_TRUE(unit.IsDie());
  EXPECT_EQ(unit.GetHpRate(), 0.0f);
  EXPECT_EQ(unit.GetEnRate(), 0.0f);
  EXPECT_EQ(unit.events, before + 1);
  EXPECT_EQ(released, std::vector<int>{ZRGlobal::NPC_STARTNUBER + 3});
  // Kept references read empty at once; the object itself still answers its caller.
  EXPECT_EQ(victim.m_gKiller.get(), nullptr);
  EXPECT_EQ(unit.m_nID, ZRGlobal::NPC_STARTNUBER + 3);
  h.step();
  EXPECT_EQ(victim.m_gKiller.get(), nullptr);
}

TEST_F(Object, AServerHitTakesTheKillerAndTheFractionItReports) {
  ZRObject& hitter = Make<ZRObject>("Hitter");
  ZRObject::g_kServices.GetUser = [&](int id) { return id == 77 ? &hitter : nullptr; };
  obj.CreatePower();
  obj.KPower()->m_nHp = 100;
  obj.SetDamage(77, 999, 0.4f);  // the damage number is not used
  EXPECT_EQ(obj.m_gKiller.get(), &hitter);
  EXPECT_FLOAT_EQ(obj.GetHpRate(), 0.4f);
  obj.SetDamage(5, 0, 1.7f);
  EXPECT_EQ(obj.m_gKiller.get(), nullptr);
  EXPECT_EQ(obj.GetHpRate(), 1.0f);
}

TEST_F(Object, TheTurningRoutineEndsFacingItsTarget) {
  h.step();  // a frame has passed, so the routine's first step sees a frame time
  int done = 0;
  obj.startRoutine(obj.TurnFucntion({0, 0, 50}, [&] { ++done; }));  // straight ahead
  EXPECT_EQ(done, 1);  // the first step runs inside the start
  EXPECT_NEAR(obj.GetYaw(), 0.0f, 1e-3f);

  obj.startRoutine(obj.TurnFucntion({50, 0, 0}, [&] { ++done; }));  // a quarter turn right
  ASSERT_TRUE(h.stepUntil([&] { return done == 2; }, 120));
  // The last frame's step is not applied, so the turn stops within one step of 90 degrees.
  EXPECT_NEAR(obj.GetYaw(), 90.0f, 200.0f / 60.0f + 1e-3f);
}

}  // namespace
