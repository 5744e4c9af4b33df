/*
 * Checks how two kinds of world object leave the scene: an event object is only hidden by its
 * first hit, while a health bar is destroyed after thirty seconds without a refresh. The harness
 * advances simulated time, and a Ref that turns empty tells a destroyed object from a hidden one.
 */
#include "world/ZREventObject.hpp"

#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/slider.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/UnitHPBar.hpp"
#include "world/ZRPower.hpp"

namespace {

using engine::SceneObject;
using worldtest::World;

TEST_F(World, AnEventObjectVanishesAtItsFirstHitWithoutDying) {
  ZREventObject& event = Make<ZREventObject>("Gift");
  SceneObject& child = *SceneObject::create("Child", &event.object());
  event.Create(20000001);
  EXPECT_EQ(event.m_ObjectType, ZREnum::ZROBJECTTYPE::EVENT);
  auto* sphere = event.object().getComponent<engine::physics::SphereShape>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_FLOAT_EQ(sphere->radius, 6.0f);
  EXPECT_EQ(event.object().layer(), 10);
  EXPECT_EQ(child.layer(), 10);
  ASSERT_NE(event.KPower(), nullptr);

  event.Hit(nullptr, {}, {}, {}, 0, 0, 0, 0, 0, "AI");
  EXPECT_FALSE(event.object().activeSelf());
  EXPECT_FALSE(event.IsDie());
  // A step gives any pending destruction time to happen, so the Ref check below means something.
  h.step();
  EXPECT_NE(engine::Ref<ZREventObject>(&event).get(), nullptr);  // still there to be shown again
}

struct HPBar : World {
  ZRObject& owner = MakeOwner();
  SceneObject& bar = *SceneObject::create("HPbar", &owner.object());
  engine::ui::Slider& slider = SceneObject::create("Slider", &bar)->addComponent<engine::ui::Slider>();
  UnitHPBar& hp = bar.addComponent<UnitHPBar>();

  // CreatePower has to run first, since the hit points are stored in the object KPower returns.
  ZRObject& MakeOwner() {
    ZRObject& o = Make<ZRObject>("Drone");
    o.CreatePower();
    o.KPower()->m_nHp = 100;
    return o;
  }
};

TEST_F(HPBar, ABarShowsItsObjectsHPAndGoesThirtySecondsAfterItsLastRefresh) {
  owner.SetHPRate(0.25f);
  h.step();
  EXPECT_FLOAT_EQ(slider.value, 0.25f);
  engine::Ref<SceneObject> kept(&bar);
  h.stepSeconds(29.0f);
  // The refresh at 29 s moves the end to 59 s: the bar is still there at 58.9 s and gone at 59.1
  // s.
  hp.SetUpdate();  // hit again
  h.stepSeconds(29.9f);
  EXPECT_TRUE(kept);
  h.stepSeconds(0.2f);
  EXPECT_FALSE(kept);
}

TEST_F(HPBar, ABarNotRefreshedIsGoneAfterThirtySeconds) {
  engine::Ref<SceneObject> kept(&bar);
  h.stepSeconds(29.9f);
  EXPECT_TRUE(kept);
  h.stepSeconds(0.2f);
  EXPECT_FALSE(kept);
}

}  // namespace
