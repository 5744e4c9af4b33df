/*
 * Lays out small canvas trees and checks the resulting rectangles, the conversion between screen
 * points and local or world points, and the order in which canvases are drawn. A UiFixture
 * supplies the harness and the UI system, and one step after building a tree runs the layout that
 * the checks read. Expected numbers are for a 1280 x 720 screen, whose centre is {640, 360}. A
 * null camera stands for an overlay canvas; camera and world canvases are looked at through the
 * camera passed in.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/screen_conversion.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace engine::ui;

// The tolerance is in the unit of the arguments, pixels or canvas units, depending on the caller.
void expectNear(Vec2 a, Vec2 b, float tol = 1e-2f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

// The last argument gives the object a UI rectangle, which rect() needs; a null parent makes it a
// root.
Ref<SceneObject> uiChild(const char* name, SceneObject* parent) {
  return SceneObject::create(name, parent, true);
}

// The rectangle's corners on screen.
engine::Rect screenRect(SceneObject& o, const engine::render::Camera* cam = nullptr) {
  // Goes from local corners to world to screen. Two opposite corners are enough only while the
  // rectangle is not rotated on screen.
  const engine::Rect r = o.rect()->rect();
  const Vec2 lo = worldToScreen(o.transform().transformPoint({r.xMin(), r.yMin(), 0}), cam);
  const Vec2 hi = worldToScreen(o.transform().transformPoint({r.xMax(), r.yMax(), 0}), cam);
  return engine::Rect::minMaxRect(lo.x, lo.y, hi.x, hi.y);
}

TEST(Canvas, RectanglesFollowStretchedAnchorsUnderAScaledOverlayCanvas) {
  UiFixture f;
  auto root = uiChild("Canvas", nullptr);
  root->addComponent<Canvas>();
  auto& scale = root->addComponent<CanvasScale>();
  scale.mode = ScaleMode::ScaleWithScreenSize;
  scale.referenceResolution = {640, 360};
  // Width and height both ask for a factor of 2 (1280 / 640 and 720 / 360), so the match value
  // does not affect the first layout.
  scale.match = 0.5f;

  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 size;               // canvas units
    engine::Rect onScreen;   // pixels
  };
  // The size is the anchor span plus sizeDelta, and pixels are canvas units * 2. For the top
  // strip, the width is 640 - 40 = 600 and the top edge is at 360 - 5 = 355, so y runs from 315 to
  // 355, which is 630 to 710 pixels.
  const Case cases[] = {
      {"stretched both ways with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
       {620, 320}, engine::Rect::minMaxRect(20, 40, 1260, 680)},
      {"stretched across the middle", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 12},
       {640, 12}, engine::Rect::minMaxRect(0, 348, 1280, 372)},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50},
       {100, 50}, engine::Rect::minMaxRect(20, 20, 220, 120)},
      {"top strip hanging from its top edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-40, 40},
       {600, 40}, engine::Rect::minMaxRect(40, 630, 1240, 710)},
  };
  std::vector<Ref<SceneObject>> objs;
  // objs is filled in the order of cases, and the checks below pair the two by index.
  for (const Case& c : cases) {
    auto o = uiChild(c.name, root.get());
    o->rect()->setAnchors(c.anchorMin, c.anchorMax);
    o->rect()->setPivot(c.pivot);
    o->rect()->setAnchoredPosition(c.anchoredPosition);
    o->rect()->setSizeDelta(c.sizeDelta);
    objs.push_back(o);
  }
  // Fills the first rectangle completely, so it shows that a size change passes down through more
  // than one level.
  auto inner = uiChild("inner", objs[0].get());
  inner->rect()->setAnchors({0, 0}, {1, 1});
  inner->rect()->setSizeDelta({0, 0});

  f.h.step();
  Canvas& canvas = *root->getComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  expectNear(root->rect()->size(), {640, 360});
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    expectNear(objs[i]->rect()->size(), cases[i].size);
    const engine::Rect r = screenRect(*objs[i]);
    expectNear(r.min(), cases[i].onScreen.min());
    expectNear(r.max(), cases[i].onScreen.max());
  }
  expectNear(inner->rect()->size(), {620, 320});

  // A taller screen: the width sets the scale (match 0), the canvas grows in height.
  scale.match = 0.0f;
  // The factor stays 1280 / 640 = 2 and the height becomes 1024 / 2 = 512. The margin element
  // follows with 512 - 40 = 472, and its top edge is at (512 - 20) * 2 = 984 pixels.
  engine::render::Screen::setSize(1280, 1024);
  f.h.step();
  expectNear(root->rect()->size(), {640, 512});
  expectNear(objs[0]->rect()->size(), {620, 472});
  expectNear(inner->rect()->size(), {620, 472});
  expectNear(screenRect(*objs[0]).max(), {1260, 984});
  // The screen size is set through a static call and outlives this test, so it is put back for the
  // tests that count on 1280 x 720.
  engine::render::Screen::setSize(1280, 720);
}

TEST(Canvas, ScreenToLocalOnOverlayAndCameraCanvases) {
  UiFixture f;
  auto overlay = uiChild("Overlay", nullptr);
  overlay->addComponent<Canvas>();
  auto panel = uiChild("Panel", overlay.get());
  // This canvas has no CanvasScale, so one unit is one pixel: the panel is centred on (740, 410)
  // and covers x 640 to 840 and y 360 to 460.
  panel->rect()->setAnchoredPosition({100, 50});
  panel->rect()->setSizeDelta({200, 100});

  auto camObj = SceneObject::create("Camera");
  auto& cam = camObj->addComponent<engine::render::Camera>();
  auto viewed = uiChild("Viewed", nullptr);
  auto& vc = viewed->addComponent<Canvas>();
  vc.mode = RenderMode::Camera;
  vc.camera = &cam;
  vc.planeDistance = 10.0f;
  auto button = uiChild("Button", viewed.get());
  // Puts the button's centre at pixel (740, 360), so the point (740, 370) is 10 units above it.
  button->rect()->setAnchoredPosition({100, 0});
  button->rect()->setSizeDelta({50, 50});
  f.h.step();

  Vec2 local;
  struct Case {
    const char* name;
    SceneObject* obj;
    const engine::render::Camera* cam;
    Vec2 screen;
    Vec2 local;
    bool inside;
  };
  // Local points are measured from the centre here. The min edge belongs to the rectangle and the
  // max edge does not, so two rectangles that share an edge do not both claim a point on it.
  const Case cases[] = {
      {"overlay centre", panel.get(), nullptr, {740, 410}, {0, 0}, true},
      {"overlay min edge", panel.get(), nullptr, {640, 360}, {-100, -50}, true},
      {"overlay max edge", panel.get(), nullptr, {840, 410}, {100, 0}, false},
      {"camera canvas root centre", viewed.get(), &cam, {640, 360}, {0, 0}, true},
      {"camera canvas element", button.get(), &cam, {740, 370}, {0, 10}, true},
      {"camera canvas outside", button.get(), &cam, {640, 360}, {-100, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // True means that the point meets the rectangle's plane, even outside its edges;
    // containsScreenPoint decides whether it is inside.
    ASSERT_TRUE(screenToLocal(*c.obj, c.screen, c.cam, &local));
    expectNear(local, c.local, 0.05f);
    EXPECT_EQ(containsScreenPoint(*c.obj, c.screen, c.cam), c.inside);
  }
  Vec3 world;
  ASSERT_TRUE(screenToWorldInRect(*viewed, {640, 360}, &cam, &world));
  // The camera is at the origin looking along +z, so the canvas plane lies at planeDistance.
  EXPECT_NEAR(world.z, 10.0f, 1e-3f);

  // The camera canvas follows its camera.
  camObj->transform().setPosition({5, 0, 0});
  camObj->transform().setEuler({0, 90, 0});
  // The canvas is moved to its camera's new pose during the frame, so the checks need this step.
  f.h.step();
  ASSERT_TRUE(screenToLocal(*button, {740, 370}, &cam, &local));
  expectNear(local, {0, 10}, 0.05f);
  ASSERT_TRUE(screenToWorldInRect(*viewed, {640, 360}, &cam, &world));
  // Turned by 90 degrees the camera looks along +x, which puts the plane at 5 + 10 = 15. The same
  // pixel still gives the same local point.
  EXPECT_NEAR(world.x, 15.0f, 1e-3f);
}

TEST(Canvas, AWorldCanvasSeenEdgeOnOrBehindTheCameraMissesAndItsControlsIgnoreTheEvent) {
  UiFixture f;
  auto camObj = SceneObject::create("Camera");
  auto& cam = camObj->addComponent<engine::render::Camera>();
  auto panel = uiChild("Panel", nullptr);
  auto& canvas = panel->addComponent<Canvas>();
  canvas.mode = RenderMode::World;
  panel->rect()->setSizeDelta({200, 40});
  // The scale turns the 200 x 40 rectangle into 2 x 0.4 world units, while its own size stays in
  // canvas units.
  panel->transform().setLocalScale({0.01f, 0.01f, 0.01f});
  panel->transform().setPosition({0, 0, 20});
  f.h.step();
  // A camera object exists at this point, but the canvas has none assigned and does not pick it up
  // by itself.
  EXPECT_EQ(canvas.eventCamera(), nullptr) << "no main camera yet";
  canvas.camera = &cam;
  EXPECT_TRUE(containsScreenPoint(*panel, {640, 360}, &cam));
  EXPECT_NEAR(panel->rect()->size().x, 200.0f, 1e-4f) << "a world canvas keeps its size";

  // The plane now runs along the view ray, so there is no single point where the two meet.
  panel->transform().setEuler({0, 90, 0});
  Vec2 local;
  EXPECT_FALSE(screenToLocal(*panel, {640, 360}, &cam, &local)) << "edge-on";
  panel->transform().setEuler({0, 0, 0});
  // Facing the camera again but behind it: the plane crosses the line of the ray only at a
  // negative distance, which must not count as a hit.
  panel->transform().setPosition({0, 0, -20});
  EXPECT_FALSE(screenToLocal(*panel, {640, 360}, &cam, &local)) << "behind the camera";
  EXPECT_FALSE(containsScreenPoint(*panel, {640, 360}, &cam));
}

TEST(Canvas, TheDrawListPutsViewedCanvasesFirstAndOverlaysBySortingOrder) {
  UiFixture f;
  auto camObj = SceneObject::create("Camera");
  auto& cam = camObj->addComponent<engine::render::Camera>();
  // Top is created before Low, and the viewed canvas after both, so the expected list cannot come
  // from creation order.
  auto top = uiChild("Top", nullptr);
  top->addComponent<Canvas>().sortingOrder = 5;
  auto low = uiChild("Low", nullptr);
  low->addComponent<Canvas>().sortingOrder = 1;
  auto viewed = uiChild("Viewed", nullptr);
  auto& vc = viewed->addComponent<Canvas>();
  vc.mode = RenderMode::Camera;
  vc.camera = &cam;
  auto nested = uiChild("Nested", top.get());
  nested->addComponent<Canvas>();
  // The nested image is added before its parent's, so the order of the graphics must follow the
  // hierarchy and not the order of the calls.
  nested->addComponent<Image>();
  top->addComponent<Image>();
  f.h.step();
  const auto& list = f.ui.canvases();
  ASSERT_EQ(list.size(), 3u) << "nested canvases draw with their root";
  EXPECT_EQ(list[0], &vc);
  EXPECT_EQ(list[1], low->getComponent<Canvas>());
  EXPECT_EQ(list[2], top->getComponent<Canvas>());
  // The nested canvas is absent from the list, but its image is still here, gathered by the root
  // canvas.
  ASSERT_EQ(list[2]->graphics().size(), 2u);
  EXPECT_EQ(&list[2]->graphics()[0]->object(), top.get()) << "parents draw before children";
}

}  // namespace
