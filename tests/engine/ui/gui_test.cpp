/*
 * Checks the immediate-mode GUI, where controls are drawn anew in each onToolGui pass and a button
 * reports a click through its return value. Requests by name or point and injected mouse input
 * wait until f.h.step() runs a pass; the screen component then counts the true results.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/gui.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Rect;
using engine::Vec2;

// A tool screen with one button and one repeat button, counting what they return.
struct ToolScreen : engine::Component {
  int made = 0;
  int held = 0;
  int passes = 0;
  // One f.h.step() runs one pass, so made and held grow by at most one per frame.
  void onToolGui() override {
    ++passes;
    engine::gui::label(Rect(10, 10, 200, 20), "Blocks");
    if (engine::gui::button(Rect(10, 40, 100, 30), "Make")) ++made;
    if (engine::gui::repeatButton(Rect(10, 80, 100, 30), "Grow")) ++held;
  }
};

TEST(Gui, APressByNameMakesTheButtonReturnTrueOnceOnTheNextPass) {
  UiFixture f;
  auto obj = engine::SceneObject::create("Tool");
  auto& tool = obj->addComponent<ToolScreen>();
  f.h.step();
  EXPECT_EQ(tool.passes, 1);
  // The request is only stored here. The pass in the next step matches it against the button's
  // label and uses it up.
  engine::gui::press("Make");
  EXPECT_EQ(tool.made, 0);
  f.h.step();
  EXPECT_EQ(tool.made, 1);
  f.h.step(3);
  EXPECT_EQ(tool.made, 1) << "once";

  // The first point lies in "Make" (y 40 to 70), the second in "Grow" (y 80 to 110). Both queued
  // clicks are served by the same pass.
  engine::gui::clickAt({50, 50});
  engine::gui::clickAt({50, 90});
  f.h.step();
  EXPECT_EQ(tool.made, 2);
  EXPECT_EQ(tool.held, 1);

  // A name that matches no button is dropped with one warning, not retried in the second frame.
  engine::gui::press("Missing");
  f.h.step(2);
  EXPECT_EQ(f.h.log().countContaining(engine::log::Level::Warning, "no button 'Missing'"), 1);

  // The list describes the latest pass alone: three controls, although eight passes have run.
  ASSERT_EQ(engine::gui::drawn().size(), 3u);
  EXPECT_EQ(engine::gui::drawn()[0].text, "Blocks");
}

TEST(Gui, TheMouseClicksButtonsInTopLeftPointsAndHoldsRepeatButtons) {
  UiFixture f;
  auto obj = engine::SceneObject::create("Tool");
  auto& tool = obj->addComponent<ToolScreen>();
  // Injected mouse positions count y from the bottom of the screen and the GUI counts it from the
  // top, hence h - y.
  const float h = 720;
  // "Make" spans y 40..70 from the top: pixels 650..680 from the bottom.
  f.inject().mouseMove({50, h - 55});
  f.h.step();
  EXPECT_EQ(engine::gui::pointer(), Vec2(50, 55));
  f.inject().mouseDown(0);
  f.h.step();
  EXPECT_EQ(tool.made, 0) << "a button fires on release";
  f.inject().mouseUp(0);
  f.h.step();
  EXPECT_EQ(tool.made, 1);

  f.inject().mouseMove({50, h - 95});
  f.inject().mouseDown(0);
  f.h.step(3);
  EXPECT_EQ(tool.held, 3) << "true in every pass while held";
  f.inject().mouseMove({500, 300});
  f.h.step();
  EXPECT_EQ(tool.held, 3) << "not once the pointer leaves";
  // Releasing away from both buttons triggers neither, so made keeps its earlier count.
  f.inject().mouseUp(0);
  f.h.step();
  EXPECT_EQ(tool.made, 1);
}

}  // namespace
