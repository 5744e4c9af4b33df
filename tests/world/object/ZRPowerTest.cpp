/*
 * Checks how ZRPower keeps hit points and energy as fractions of a maximum, and how the turbo
 * bonus raises the speeds. The fixture hooks hpEvent to a counter, so the tests can tell which
 * calls announce a change. That counter runs on within a test, so a loop that reads it per case
 * clears it first.
 */
#include "world/object/ZRPower.hpp"

#include <gtest/gtest.h>

#include "tests/world/WorldFixture.hpp"
#include "engine/scene/scene_object.hpp"

namespace {

using worldtest::World;

struct Power : World {
  ZRPower& power = Make<ZRPower>("Ship");
  int events = 0;
  Power() {
    power.hpEvent = [this] { ++events; };
  }
};

TEST_F(Power, UpdateHPKeepsHitPointsWithinZeroAndTheMaximumWithOneEvent) {
  struct Case {
    int max;
    float rate;
    int delta;
    float want;
  };
  // The result is a fraction of the maximum: 0.9 of 100 is 90, plus 30 makes 120, which is cut to
  // 100 and reads 1.0.
  const Case cases[] = {
      {100, 0.5f, -1000, 0.0f},  // overkill stops at 0
      {100, 0.9f, 30, 1.0f},     // healing stops at the maximum
      {100, 0.5f, -20, 0.3f},
      {3, 0.5f, 0, 1.0f / 3.0f},  // the current HP is taken whole: int(1.5) = 1 of 3
      {0, 1.0f, -5, 0.0f},       // no maximum: the fraction is 0, not a division by zero
  };
  for (const Case& c : cases) {
    power.m_nHp = c.max;
    power.fhpRate = c.rate;
    events = 0;
    power.UpdateHP(c.delta);
    EXPECT_NEAR(power.FhpRate(), c.want, 1e-6f) << c.max << " " << c.rate << " " << c.delta;
    EXPECT_EQ(events, 1) << c.max << " " << c.rate << " " << c.delta;
  }
}

TEST_F(Power, TheRateSetterClampsAndAnnouncesWhileSetHPDoesNeither) {
  power.m_nHp = 100;
  power.FhpRate(1.5f);
  EXPECT_EQ(power.FhpRate(), 1.0f);
  EXPECT_EQ(events, 1);

  power.SetHP(120);  // a repair past the maximum is stored as it is
  EXPECT_FLOAT_EQ(power.FhpRate(), 1.2f);
  EXPECT_EQ(power.GetHP(), 120);
  EXPECT_EQ(events, 1);
}

TEST_F(Power, EnergyStaysWithinItsMaximumAndNeedsOne) {
  power._fEnRate = 0.5f;
  // Without a maximum there is nothing to scale the gain by, so the fraction stays at 0.5.
  power.UpdateEnergy(10.0f);  // no maximum energy
  EXPECT_EQ(power.FEnRate(), 0.5f);

  power.m_fEnergy = 100.0f;
  power.UpdateEnergy(80.0f);
  EXPECT_EQ(power.FEnRate(), 1.0f);
  power.UpdateEnergy(-250.0f);
  EXPECT_EQ(power.FEnRate(), 0.0f);
  power.UpdateEnergy(25.0f);
  EXPECT_EQ(power.GetEnergy(), 25);
  EXPECT_EQ(events, 0);
}

TEST_F(Power, TheTurboBonusAddsToEverySpeedUntilItEnds) {
  auto nozzle = engine::SceneObject::create("Nozzle_Fire", &power.object());
  nozzle->transform().setLocalScale({1.0f, 30.0f, 1.0f});
  power.FSpeed(10.0f);
  power.FSpeedR(4.0f);
  power.FSpeedL(3.0f);
  // The bonus is added when a speed is read, 10 + 5 = 15, and the stored 10 is back once it ends.
  power.m_fTubo = 5.0f;
  EXPECT_EQ(power.FSpeed(), 15.0f);
  EXPECT_EQ(power.FSpeedR(), 9.0f);
  EXPECT_EQ(power.FSpeedL(), 8.0f);

  power.EndTubo();
  EXPECT_EQ(power.FSpeed(), 10.0f);
  EXPECT_FLOAT_EQ(nozzle->transform().localScale().y, 3.0f);  // found ignoring case
}

}  // namespace
