/*
 * Checks transform composition, reparenting, rotation and UI rectangle layout against values
 * worked out by hand. The hierarchy tests change a parent or a child and read the derived world,
 * local or size values back, which also shows that results depending on the parent are refreshed.
 * Every test builds a Harness before it creates an object.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

TEST(Transform, WorldIsParentComposedWithLocalIncludingScale) {
  engine::test::Harness h;
  auto parent = SceneObject::create("P");
  parent->transform().setLocalScale({0.5f, 0.5f, 0.5f});
  parent->transform().setLocalEuler({0, 90, 0});
  auto child = SceneObject::create("C", parent.get());
  child->transform().setLocalPosition({1, 0, 0});
  // Scale applies first, then rotation: (1, 0, 0) shrinks to (0.5, 0, 0), and 90 degrees about y
  // turns +x to -z.
  EXPECT_EQ(child->transform().position(), Vec3(0, 0, -0.5f));
  EXPECT_EQ(child->transform().lossyScale(), Vec3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(child->transform().forward(), Vec3(1, 0, 0));
  // Moving the parent moves the cached child.
  parent->transform().setPosition({0, 2, 0});
  EXPECT_EQ(child->transform().position(), Vec3(0, 2, -0.5f));
  EXPECT_EQ(child->transform().inverseTransformPoint({0, 2, -0.5f}), Vec3(0, 0, 0));
  // Undoes the parent in reverse: subtracting (0, 2, 0) gives (0, 0, -0.5), turning back gives
  // (0.5, 0, 0), and dividing by the 0.5 scale gives (1, 0, 0).
  EXPECT_EQ(parent->transform().inverseTransformPoint({0, 2, -0.5f}), Vec3(1, 0, 0));
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalValues) {
  engine::test::Harness h;
  auto a = SceneObject::create("A");
  a->transform().setPosition({5, 0, 0});
  a->transform().setLocalScale({2, 2, 2});
  auto b = SceneObject::create("B");
  b->transform().setPosition({1, 1, 1});
  b->setParent(a.get());
  EXPECT_EQ(b->transform().position(), Vec3(1, 1, 1));
  // The world pose is kept, so the local values are solved for: (1 - 5) / 2 = -2 and 1 / 2 = 0.5.
  EXPECT_EQ(b->transform().localPosition(), Vec3(-2, 0.5f, 0.5f));
  EXPECT_EQ(b->transform().lossyScale(), Vec3(1, 1, 1));
  auto c = SceneObject::create("C");
  c->transform().setLocalPosition({1, 0, 0});
  // With false the local values stay and the world pose moves instead: 5 + 2 * 1 = 7.
  c->setParent(a.get(), false);
  EXPECT_EQ(c->transform().localPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(c->transform().position(), Vec3(7, 0, 0));
}

TEST(Transform, RotateAroundAndLookAt) {
  engine::test::Harness h;
  auto o = SceneObject::create("O");
  o->transform().setPosition({1, 0, 0});
  o->transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90);
  EXPECT_EQ(o->transform().position(), Vec3(0, 0, -1));
  // Looking from (0, 0, -1) along +z leaves a yaw of 0, so the 90 degree turn below can be read
  // directly as euler y.
  o->transform().lookAt({0, 0, 5});
  EXPECT_EQ(o->transform().forward(), Vec3(0, 0, 1));
  o->transform().rotate({0, 90, 0});
  EXPECT_NEAR(o->transform().euler().y, 90, 1e-3);
}

TEST(UiRect, SizeAndPositionFollowAnchorsPivotAndParent) {
  engine::test::Harness h;
  auto canvas = SceneObject::create("Canvas", nullptr, true);
  canvas->rect()->setSizeDelta({800, 600});  // no parent rectangle: size = sizeDelta
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec2 size, local;
  };
  // Size is the anchor span times the parent size plus sizeDelta: the stretched case gives 800 -
  // 40 = 760 by 600 - 40 = 560. Local positions count from the canvas centre, so its bottom-left
  // corner is (-400, -300) and the offset (10, 20) leads to (-390, -280). The top strip hangs from
  // y = 300, less 5.
  const Case cases[] = {
      // Centred 100x100 default.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {100, 100}, {0, 0}},
      // Stretched across with a 20 margin.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {760, 560}, {0, 0}},
      // Bottom-left corner, pivot at its own corner, offset.
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {50, 30}, {-390, -280}},
      // Top strip.
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 40}, {800, 40}, {0, 295}},
  };
  for (const Case& c : cases) {
    auto o = SceneObject::create("R", canvas.get(), true);
    engine::UiRect& r = *o->rect();
    r.setAnchors(c.anchorMin, c.anchorMax);
    r.setPivot(c.pivot);
    r.setAnchoredPosition(c.anchored);
    r.setSizeDelta(c.sizeDelta);
    EXPECT_EQ(r.size(), c.size);
    EXPECT_EQ(o->transform().localPosition().xy(), c.local);
    // The rectangle is relative to the pivot: the centred 100x100 case starts at (-50, -50).
    EXPECT_EQ(r.rect().min(), -Vec2::scale(c.pivot, c.size));
  }
  auto plain = SceneObject::create("Plain");
  EXPECT_EQ(plain->rect(), nullptr);
  // Resizing the parent re-places its children.
  auto child = SceneObject::create("Stretch", canvas.get(), true);
  child->rect()->setAnchors({0, 0}, {1, 1});
  child->rect()->setSizeDelta({0, 0});
  canvas->rect()->setSize({400, 300});
  EXPECT_EQ(child->rect()->size(), Vec2(400, 300));
  // setSize leaves the anchors alone and solves for sizeDelta: 100 - 400 = -300 and 100 - 300 =
  // -200.
  child->rect()->setSize({100, 100});
  EXPECT_EQ(child->rect()->sizeDelta(), Vec2(-300, -200));
}

}  // namespace
