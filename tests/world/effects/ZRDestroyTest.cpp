/*
 * Checks small components that act on their own object or on a static switch over time: delayed
 * destruction and hiding, a sinking wreck, a label that pops up, a blinking renderer, a mob marker
 * and a debug switch. Most tests add the component, step the harness to just before and just after
 * the moment it should act, and look at the object each time. Several components read their
 * settings when they are enabled, so the order of adding, setting and enabling matters.
 */
#include "world/effects/ZRDestroy.hpp"

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/mesh_drawer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/effects/MobFucusUI.hpp"
#include "world/effects/ZRDieAction.hpp"
#include "world/effects/ZREffectManager.hpp"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using worldtest::World;

// Begins with play not started, which the timed destruction depends on. The marker's callbacks are
// cleared at the end because they capture locals of the test.
struct Small : World {
  Small() { ZRGlobal::g_bGameStart = false; }
  ~Small() override {
    ZRGlobal::g_bGameStart = false;
    MobFucusUI::g_kServices = {};
  }
};

TEST_F(Small, TimedDestructionWaitsForPlayAndActsOncePerEnabling) {
  // Enabled before play starts: never destroyed.
  engine::Ref<SceneObject> early = SceneObject::create("Early");
  // Enabling looks at the play flag, which is still false here. Raising it afterwards starts no
  // timer, so this object survives to the end.
  early->addComponent<ZRDestroy>();
  ZRGlobal::g_bGameStart = true;
  // Set up while inactive, so that enabling sees the settings.
  engine::Ref<SceneObject> self = SceneObject::create("Self");
  // On an active object the component would be enabled as soon as it is added, before its time is
  // set.
  self->setActive(false);
  self->addComponent<ZRDestroy>().time = 1.0f;
  engine::Ref<SceneObject> target = SceneObject::create("Target");
  engine::Ref<SceneObject> holder = SceneObject::create("Holder");
  holder->setActive(false);
  // Its delay is left at the default, which runs out between 1.1 s and 2.1 s after enabling.
  holder->addComponent<ZRDestoryTarget>().m_gTarget = target;
  self->setActive(true);
  holder->setActive(true);
  h.stepSeconds(0.9f);
  EXPECT_TRUE(self);
  // At 1.1 s the object with the 1 s delay is gone, while the target of the other component still
  // stands.
  h.stepSeconds(0.2f);
  EXPECT_FALSE(self);
  EXPECT_TRUE(target);
  h.stepSeconds(1.0f);
  EXPECT_FALSE(target);
  h.stepSeconds(5.0f);
  EXPECT_TRUE(early);
}

TEST_F(Small, AHidingObjectReusedBeforeItHidesWaitsItsWholeTimeAgain) {
  SceneObject& spark = *SceneObject::create("Spark");
  spark.addComponent<ZRDisbale>().time = 1.0f;
  h.stepSeconds(0.8f);
  // Switching off at 0.8 s drops the pending hide, and switching on starts a new full second, so
  // the hide moves from 1.0 s to 1.8 s.
  spark.setActive(false);
  spark.setActive(true);  // handed out again by its pool
  // 1.3 s in all: past the first deadline, before the new one.
  h.stepSeconds(0.5f);
  EXPECT_TRUE(spark.activeSelf());
  h.stepSeconds(0.6f);
  EXPECT_FALSE(spark.activeSelf());
}

TEST_F(Small, AWreckSinksTurnsSmokesAndReportsWhenItsActionEnds) {
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
  ZREffectManager& effects = SceneObject::create("ZREffectManager", root.get())->addComponent<ZREffectManager>();
  // The wreck asks for its smoke by name, so a template of that name has to exist under Effect/
  // before the first frame.
  ASSERT_TRUE(h.content.writeTemplate(
      "Effect/ShipSmoke", engine::Json{{"format", "engine-template/1"},
                                       {"root", {{"name", "ShipSmoke"}, {"components", engine::Json::array({{{"type", "ZREffect"}}})}}}}));
  SceneObject& wreck = *SceneObject::create("Wreck");
  wreck.transform().setPosition({0, 50, 0});
  auto& action = wreck.addComponent<ZRDieAction>();
  int closes = 0;
  action.cbclose = [&] { ++closes; };
  // Watches the component rather than the wreck: it goes empty when the action removes itself,
  // while the wreck stays.
  engine::Ref<ZRDieAction> ref(&action);
  h.stepSeconds(1.0f);
  // One second takes the wreck from height 50 to 40 and turns it by 10 degrees.
  EXPECT_NEAR(wreck.transform().position().y, 40.0f, 0.5f);
  EXPECT_NEAR(wreck.transform().euler().y, 10.0f, 0.5f);
  ASSERT_EQ(effects.m_Pool.at("ShipSmoke").m_List.size(), 1u);
  // The smoke hangs below the wreck, so it sinks along with it.
  EXPECT_EQ(effects.m_Pool.at("ShipSmoke").m_List.front()->parent(), &wreck);
  EXPECT_EQ(closes, 0);
  h.stepSeconds(1.1f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(closes, 1);
  // Once the action is gone nothing moves the wreck any more, so its height must stay exactly the
  // same.
  const float y = wreck.transform().position().y;
  h.step(5);
  EXPECT_EQ(wreck.transform().position().y, y);
}

TEST_F(Small, AHideActionPopsUpThenRestoresAndHidesItsElementAndCallsBack) {
  SceneObject& canvas = *SceneObject::create("Canvas", nullptr, true);
  SceneObject& label = *SceneObject::create("Label", &canvas, true);
  label.rect()->setAnchoredPosition({10, 20});
  auto& hide = label.addComponent<ZRHideAction>();
  int calls = 0;
  hide.m_CBFunc = [&] { ++calls; };
  h.stepSeconds(0.75f);
  // The label starts at y = 20 and is 350 higher at 0.75 s.
  EXPECT_NEAR(label.rect()->anchoredPosition().y, 370.0f, 0.01f);
  EXPECT_LT(label.transform().localScale().x, 2.0f);
  EXPECT_TRUE(label.activeSelf());
  h.stepSeconds(0.5f);
  EXPECT_FALSE(label.activeSelf());
  // Position and scale are put back before the label can be shown again, so the next use starts
  // from the same place.
  EXPECT_EQ(label.rect()->anchoredPosition(), Vec2(10, 20));
  EXPECT_EQ(label.transform().localScale(), Vec3::one());
  EXPECT_EQ(label.getComponent<ZRHideAction>(), nullptr);
  EXPECT_EQ(calls, 1);
}

TEST_F(Small, ABlinkingObjectTogglesItsRendererEveryInterval) {
  SceneObject& lamp = *SceneObject::create("Lamp");
  auto& renderer = lamp.addComponent<engine::render::MeshDrawer>();
  lamp.addComponent<BlinkObject>().m_fSec = 0.5f;
  // The first toggle comes on the first frame and not after one interval, so the renderer, which
  // starts enabled, goes off at once.
  h.step();
  EXPECT_FALSE(renderer.enabled());
  h.stepSeconds(0.5f);
  EXPECT_TRUE(renderer.enabled());
  h.stepSeconds(0.5f);
  EXPECT_FALSE(renderer.enabled());
}

TEST_F(Small, TheMobMarkerSitsOnTheSideThePathRunsToward) {
  const std::vector<Vec3> loop{{0, 0, 0}, {100, 0, 0}, {50, 0, 50}};
  struct Case {
    float x;
    int side;
  };
  // Nearest waypoint in x, then the next one: 0 then 100 runs toward larger x (-); 100 then 50
  // (+); 50 then the first, 0 (+); at 25 the tie of 0 and 50 goes to the first (-).
  for (const Case c : {Case{5, -1}, Case{95, 1}, Case{60, 1}, Case{25, -1}}) {
    EXPECT_EQ(MobFucusUI::GetSide(c.x, loop), c.side) << c.x;
  }
  // A path without waypoints has no direction, so neither side is chosen.
  EXPECT_EQ(MobFucusUI::GetSide(5, {}), 0);

  SceneObject& enemy = *SceneObject::create("Mob");
  // At x = 95 the nearest waypoint is 100 and the next is 50, so the side is +1 and the offset of
  // 80 keeps its sign.
  enemy.transform().setPosition({95, 10, 0});
  SceneObject* followed = nullptr;
  float xoff = 0.0f;
  // Fills in the waypoints and returns the enemy that walks them, the two things the marker needs
  // each time it looks.
  MobFucusUI::g_kServices.FirstPathEnemy = [&](std::vector<Vec3>& waypoints) {
    waypoints = loop;
    return &enemy;
  };
  MobFucusUI::g_kServices.SetOverlay = [&](SceneObject&, SceneObject* target, float fXoff) {
    followed = target;
    xoff = fXoff;
    return true;
  };
  SceneObject::create("Marker", nullptr, true)->addComponent<MobFucusUI>().m_fOffset = 80.0f;
  h.step();
  EXPECT_EQ(followed, &enemy);
  EXPECT_FLOAT_EQ(xoff, 80.0f);
}

TEST_F(Small, TheInvincibilityKeeperSetsTheSwitchWhileActiveAndNeverClearsIt) {
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRDebugManager& debug = SceneObject::create("ZRDebugManager", root.get())->addComponent<ZRDebugManager>();
  SceneObject& keeper = *SceneObject::create("Keeper");
  keeper.addComponent<MusukFunction>();
  h.step();
  EXPECT_TRUE(debug.m_bMusuk);
  keeper.setActive(false);
  // Cleared by hand while the keeper is inactive; three more frames must not set it again.
  debug.m_bMusuk = false;
  h.step(3);
  EXPECT_FALSE(debug.m_bMusuk);
}

}  // namespace
