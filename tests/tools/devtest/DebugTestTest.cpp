// The developer panel: its five switches from program start, the missile-hit switch through the
// slot the tools program installs, the label, and the buttons that change nothing visible.
#include "tools/devtest/DebugTest.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/game_types.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/kit2/label.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/users/ZRUserManager.hpp"
#include "tools/register_types.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/weapons/ZRMissile.hpp"

namespace {

using engine::SceneObject;
using engine::Vec3;

// The switches as the program starts, before any test or scene has run.
const std::array<bool, 5> kAtStart{DebugTest::g_bTest1, DebugTest::g_bTest2, DebugTest::g_bTest3, DebugTest::g_bTest4,
                                   DebugTest::g_bTest5};

// A unit that counts the hits it takes.
class CountingUnit : public ZRAirObject {
 public:
  int hits = 0;
  bool Hit(ZRObject*, const Vec3&, const Vec3&, const Vec3&, int, float, float, float, int,
           const std::string&) override {
    ++hits;
    return true;
  }
};

// The game's and the tools' types as the tools program registers them, a profile with the hero
// ship and the panel with its label.
class Panel : public ::testing::Test {
 protected:
  Panel() {
    ZRGlobal::g_GameStop = false;
    profile = &SceneObject::create("Profile")->addComponent<ZRHeroManager>();
    hero = &SceneObject::create("Hero")->addComponent<ZRHero>();
    hero->NTeam = 5;
    hero->object().setTag("Hero");
    profile->m_gHero = hero;
    SceneObject* o = SceneObject::create("DebugTest").get();
    panel = &o->addComponent<DebugTest>();
    label = &SceneObject::create("Label", o, true)->addComponent<engine::ui::kit2::Label>();
    panel->m_kLabel = label;
  }
  ~Panel() override {
    DebugTest::g_bTest1 = DebugTest::g_bTest2 = DebugTest::g_bTest3 = DebugTest::g_bTest4 = DebugTest::g_bTest5 = true;
    ZRMissile::g_kServices = {};
  }

  std::array<bool, 4> Shown() const {
    return {DebugTest::g_bTest1, DebugTest::g_bTest2, DebugTest::g_bTest3, DebugTest::g_bTest4};
  }

  // A shot of the player's ship from (0, 10, 0) toward a unit at (0, 10, 20), flown for 1.5 s:
  // whether the unit was hit, and whether the shot flew on past it.
  struct Shot {
    bool hit;
    bool passed;
  };
  Shot Fire() {
    CountingUnit& unit = SceneObject::create("AIUnit")->addComponent<CountingUnit>();
    unit.NTeam = 1;
    unit.object().setTag("AI");
    unit.object().setLayer(10);
    unit.transform().setPosition({0, 10, 20});
    unit.object().addComponent<engine::physics::BoxShape>().setSize({2, 2, 2});
    SceneObject* muzzle = SceneObject::create("Muzzle").get();
    muzzle->transform().setPosition({0, 10, 0});
    ZRMissile& shot = SceneObject::create("Missile")->addComponent<ZRMissile>();
    shot.Begin(true, hero, *muzzle, {0, 10, 20}, "Hero", 60.0f, 3, 7);
    h.stepSeconds(1.5f);
    const Shot out{unit.hits > 0, shot.object().activeSelf() && shot.transform().position().z > 22.0f};
    engine::destroy(&unit.object());
    engine::destroy(&shot.object());
    engine::destroy(muzzle);
    h.step();
    return out;
  }

  engine::test::Harness h{{{app::registerGameTypes, tools::registerTypes}}};
  ZRHeroManager* profile = nullptr;
  ZRHero* hero = nullptr;
  DebugTest* panel = nullptr;
  engine::ui::kit2::Label* label = nullptr;
};

TEST(DebugTestSwitches, AllFiveAreOnAtProgramStart) {
  EXPECT_EQ(kAtStart, (std::array<bool, 5>{true, true, true, true, true}));
}

TEST_F(Panel, Button4TurnsMissileHitsOffThroughTheInstalledSlotAndASecondPressRestoresThem) {
  ASSERT_TRUE(ZRMissile::g_kServices.IsHitOn);
  h.step();
  EXPECT_EQ(label->text(), "True True True True");
  const Shot on = Fire();
  EXPECT_TRUE(on.hit);
  EXPECT_FALSE(on.passed);

  panel->OnButton4();
  h.step();
  EXPECT_EQ(label->text(), "True True True False");
  const Shot off = Fire();
  EXPECT_FALSE(off.hit);
  EXPECT_TRUE(off.passed);

  panel->OnButton4();
  h.step();
  EXPECT_EQ(label->text(), "True True True True");
  EXPECT_TRUE(Fire().hit);
}

TEST_F(Panel, Buttons1And2And5ChangeNothingThePanelShows) {
  h.step();
  const std::string before = label->text();
  struct Case {
    const char* what;
    void (DebugTest::*button)();
    bool flipsHidden;
  };
  for (const Case& c : {Case{"1", &DebugTest::OnButton1, false}, Case{"2", &DebugTest::OnButton2, false},
                        Case{"5", &DebugTest::OnButton5, true}}) {
    SCOPED_TRACE(c.what);
    const bool hidden = DebugTest::g_bTest5;
    (panel->*c.button)();
    h.step();
    EXPECT_EQ(label->text(), before);
    EXPECT_EQ(Shown(), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(DebugTest::g_bTest5, c.flipsHidden ? !hidden : hidden);
  }
  // Button 3 is shown.
  panel->OnButton3();
  h.step();
  EXPECT_EQ(label->text(), "True True False True");
}

TEST_F(Panel, Button6FollowsTheFirstRemoteUserAndNothingWithoutOne) {
  ZRUserManager& users = SceneObject::create("ZRUserManager")->addComponent<ZRUserManager>();
  ZRAirObject& earlier = SceneObject::create("Earlier")->addComponent<ZRAirObject>();
  hero->m_gFollowObject = &earlier;
  panel->OnButton6();
  EXPECT_EQ(hero->m_gFollowObject.get(), &earlier);

  ZRAirObject& second = SceneObject::create("User9")->addComponent<ZRAirObject>();
  ZRAirObject& first = SceneObject::create("User4")->addComponent<ZRAirObject>();
  users.m_kList[9] = &second;
  users.m_kList[4] = &first;
  panel->OnButton6();
  EXPECT_EQ(hero->m_gFollowObject.get(), &first);
}

}  // namespace
