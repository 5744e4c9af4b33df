/*
 * Tests how the event router picks a target for mouse, touch and named events and which handlers
 * then run. Injected input is routed when f.h.step() runs a frame, while click and drag on the
 * router act on a given object at once. UI is tried first; when none is under the pointer, a
 * camera with a WorldPointer can reach colliders in the scene. Most tests build buttons with
 * makeButton and compare click counts, and call lists reach the Counter component through names
 * set up by registerCounter.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/kit2/event_trigger.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/world_pointer.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using namespace engine::ui;

// Counts named calls, so call lists can target it.
struct Counter : engine::Component {
  int closes = 0;
  // Keeps the order of the notices: true for a press, false for a release.
  std::vector<bool> presses;
  void OnClose() { ++closes; }
  void OnPress(bool down) { presses.push_back(down); }
};

// Call lists find their target by these strings, so they must match the ones passed to add() in
// the tests. The fixture takes this function in its constructor.
void registerCounter(engine::TypeRegistry& r) {
  r.component<Counter>("TestCounter").message("OnClose", &Counter::OnClose).message("OnPress", &Counter::OnPress);
}

Ref<SceneObject> overlayCanvas() {
  auto root = SceneObject::create("Canvas", nullptr, true);
  root->addComponent<Canvas>();
  return root;
}

// A 200 x 100 button centred at (640 + x, 360 + y) whose clicks count in *clicks.
Ref<SceneObject> makeButton(SceneObject* parent, Vec2 offset, int* clicks) {
  auto b = SceneObject::create("Button", parent, true);
  b->rect()->setAnchoredPosition(offset);
  b->rect()->setSizeDelta({200, 100});
  // Gives the button an area that raycasts can hit.
  b->addComponent<Image>();
  // The listener copies the pointer, so the counter must still exist whenever the button can be
  // clicked.
  b->addComponent<Button>().onClick.addListener([clicks] { ++*clicks; });
  return b;
}

TEST(EventRouter, AClickPassesThroughANonRaycastImageToTheButtonBelow) {
  UiFixture f;
  auto root = overlayCanvas();
  int clicks = 0;
  auto button = makeButton(root.get(), {0, 0}, &clicks);
  auto cover = SceneObject::create("Cover", root.get(), true);  // later sibling: drawn on top
  cover->rect()->setSizeDelta({400, 400});
  auto& coverImage = cover->addComponent<Image>();
  // The cover spans 440 to 840 by 160 to 560 and so hides the whole button; with this flag off,
  // the router looks past it.
  coverImage.raycastTarget = false;

  f.clickAt({650, 370});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.router().hovered(), button.get());
  EXPECT_TRUE(f.router().pointerOverUi());
  EXPECT_EQ(f.router().selected(), button.get());

  coverImage.raycastTarget = true;
  f.clickAt({650, 370});
  EXPECT_EQ(clicks, 1) << "a raycast image on top takes the press";
  EXPECT_EQ(f.router().hovered(), cover.get());
  // Pressing something that can't be selected also clears the earlier selection.
  EXPECT_EQ(f.router().selected(), nullptr);

  coverImage.raycastTarget = false;
  // This point lies outside both the button and the cover, so nothing is hovered.
  f.clickAt({900, 600});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(f.router().pointerOverUi());
  EXPECT_EQ(f.router().hovered(), nullptr);
}

TEST(EventRouter, ReleasingAwayFromThePressedButtonGivesNoClickAndDownAndUpInOneFrameClicks) {
  UiFixture f;
  auto root = overlayCanvas();
  int clicks = 0;
  makeButton(root.get(), {0, 0}, &clicks);
  f.inject().mouseMove({640, 360});
  f.inject().mouseDown(0);
  f.h.step();
  // The button ends at x = 740, so the release happens well outside it.
  f.inject().mouseMove({1000, 360});
  f.inject().mouseUp(0);
  f.h.step();
  EXPECT_EQ(clicks, 0);

  // Move, press and release are queued for the same frame and must be handled in that order, or a
  // quick click would be lost.
  f.inject().mouseMove({640, 360});
  f.inject().mouseDown(0);
  f.inject().mouseUp(0);
  f.h.step();
  EXPECT_EQ(clicks, 1);
}

TEST(EventRouter, ADragPastTenPixelsGoesToTheScrollViewBehindAndCancelsTheClick) {
  UiFixture f;
  auto root = overlayCanvas();
  auto view = SceneObject::create("Scroll", root.get(), true);
  view->rect()->setSizeDelta({400, 300});
  view->addComponent<Image>();
  auto& scroll = view->addComponent<ScrollView>();
  auto content = SceneObject::create("Content", view.get(), true);
  content->rect()->setSizeDelta({400, 900});
  // With pivot and anchors at the top edge, the content's anchored y equals the distance scrolled.
  // It can reach 900 - 300 = 600, the content height minus the view height.
  content->rect()->setPivot({0.5f, 1});
  content->rect()->setAnchors({0.5f, 1}, {0.5f, 1});
  scroll.content = content;
  scroll.horizontal = false;
  int ends = 0;
  scroll.onDragEnd.addListener([&] { ++ends; });
  int clicks = 0;
  auto item = makeButton(content.get(), {0, -100}, &clicks);
  // Changing the anchors keeps the anchored offset of -100, which now counts from the content's
  // top edge.
  item->rect()->setAnchors({0.5f, 1}, {0.5f, 1});  // centred 100 below the content's top

  struct Case {
    const char* name;
    float moveUp;
    int clicks, ends;
    float contentY;  // anchored y afterwards
  };
  // The limit for a drag is ten pixels. Past it the content follows the whole movement, first
  // pixels included, so 40 up gives 40; 2000 is held at the maximum of 600.
  const Case cases[] = {
      {"a 9 px wobble still clicks", 9, 1, 0, 0},
      {"a 40 px drag scrolls and cancels", 40, 0, 1, 40},
      {"a drag past the end stops at the bottom", 2000, 0, 1, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = ends = 0;
    // Each case needs the content back at the top, because the previous one may have scrolled the
    // button away from the start point.
    content->rect()->setAnchoredPosition({0, 0});
    f.h.step();
    // The view's top edge is at 360 + 150 = 510 and the button's centre 100 below it, at 410.
    const Vec2 start(640, 360 + 150 - 100);
    f.inject().mouseMove(start);
    f.inject().mouseDown(0);
    f.h.step();
    // The move is split over two frames. For 9 pixels that means 4.5 and then 9, both under the
    // limit.
    f.inject().mouseMove(start + Vec2(0, c.moveUp / 2));
    f.h.step();
    f.inject().mouseMove(start + Vec2(0, c.moveUp));
    f.h.step();
    f.inject().mouseUp(0);
    f.h.step();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(ends, c.ends);
    EXPECT_NEAR(content->rect()->anchoredPosition().y, c.contentY, 1e-3f);
  }
  EXPECT_NEAR(scroll.normalizedPosition().y, 0.0f, 1e-5f) << "scrolled to the bottom";

  // Named drag: the same rules, at once.
  content->rect()->setAnchoredPosition({0, 0});
  clicks = 0;
  // No frame is stepped here: the router runs press, moves and release inside the call, and the
  // content follows the full 60 pixels.
  ASSERT_TRUE(f.router().drag(*item, {640, 410}, {640, 470}, 3));
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->rect()->anchoredPosition().y, 60, 1e-3f);
}

TEST(EventRouter, ANamedClickRunsTheButtonsCallListAndRefusesInactiveObjects) {
  UiFixture f({registerCounter});
  auto root = overlayCanvas();
  auto& counter = root->addComponent<Counter>();
  int clicks = 0;
  auto button = makeButton(root.get(), {300, 200}, &clicks);
  // The call list entry and the counting lambda share one event, so a click must run both.
  button->getComponent<Button>()->onClick.add(root, "TestCounter", "OnClose");
  f.h.step();

  EXPECT_TRUE(f.router().click(*button));
  EXPECT_EQ(counter.closes, 1);
  EXPECT_EQ(clicks, 1);

  button->getComponent<Button>()->interactable = false;
  // The result tells that the click was delivered, not that the button acted on it, so it is true
  // even here.
  EXPECT_TRUE(f.router().click(*button));
  EXPECT_EQ(counter.closes, 1) << "a non-interactable button ignores clicks";

  button->setActive(false);
  EXPECT_FALSE(f.router().click(*button));
  EXPECT_EQ(f.h.log().countContaining(engine::log::Level::Warning, "inactive"), 1);
  // An active object with nothing to handle a click also gives false, but adds no warning about
  // being inactive.
  auto plain = SceneObject::create("Plain", root.get(), true);
  EXPECT_FALSE(f.router().click(*plain));
}

TEST(EventRouter, TouchesRouteByFingerIdAndATouchCancelGivesNoClick) {
  UiFixture f;
  auto root = overlayCanvas();
  int left = 0;
  int right = 0;
  makeButton(root.get(), {-300, 0}, &left);
  makeButton(root.get(), {300, 0}, &right);
  f.inject().setTouchSupported(true);
  // The ids tell the two fingers apart. Each starts on its own button, at 640 - 300 and 640 + 300,
  // and both finish in the same frame, one by lifting and one by cancelling.
  const int a = f.inject().touchBegin({340, 360});
  const int b = f.inject().touchBegin({940, 360});
  f.h.step();
  f.inject().touchEnd(a);
  f.inject().touchCancel(b);
  f.h.step();
  f.h.step();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 0);
}

TEST(EventRouter, WithoutUiUnderThePointerACameraWithAWorldPointerReachesColliders) {
  UiFixture f({registerCounter});
  auto root = overlayCanvas();
  int clicks = 0;
  // Placed at x = 1040, so the screen centre, where the cube is clicked, has no UI over it.
  makeButton(root.get(), {400, 0}, &clicks);

  auto camObj = SceneObject::create("Camera");
  camObj->addComponent<engine::render::Camera>();
  camObj->addComponent<WorldPointer>();
  auto cube = SceneObject::create("Cube");
  // Straight ahead of the camera, so the ray through the screen centre hits its box.
  cube->transform().setPosition({0, 0, 10});
  cube->addComponent<engine::physics::BoxShape>();
  auto& counter = cube->addComponent<Counter>();
  auto& trigger = cube->addComponent<kit2::EventTrigger>();
  // The same handler is called for both halves of a click, with true on the way down and false on
  // release.
  trigger.onPress.add(cube, "TestCounter", "OnPress");
  trigger.onClick.add(cube, "TestCounter", "OnClose");
  f.h.step();

  f.clickAt({640, 360});
  EXPECT_EQ(counter.closes, 1);
  EXPECT_EQ(counter.presses, (std::vector<bool>{true, false}));
  EXPECT_EQ(f.router().hovered(), cube.get());
  EXPECT_FALSE(f.router().pointerOverUi());

  cube->setLayer(2);  // outside the pointer's own mask
  // The mask has one bit per layer. Clearing bit 2 hides the cube from this pointer, so the click
  // below reaches nothing.
  camObj->getComponent<WorldPointer>()->mask = ~(1u << 2);
  f.clickAt({640, 360});
  EXPECT_EQ(counter.closes, 1);

  f.clickAt({1040, 360});  // the UI button covers the world there
  EXPECT_EQ(clicks, 1);
}

}  // namespace
