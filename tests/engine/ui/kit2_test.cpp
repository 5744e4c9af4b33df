/*
 * Tests the kit2 widgets: label text conversion, tweens, the spring mover, and a mix of button,
 * sprite, drag trigger and sorted grid. Animations advance only when f.h.step() runs frames, at 60
 * per second, so durations are checked as frame counts: 0.25 s is 15 frames. Components write
 * their results to an Image, a ClipPanel or the object's transform, and the tests read them back
 * from there. Finish listeners count how often an animation ends.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/kit2/button.hpp"
#include "engine/ui/kit2/clip_panel.hpp"
#include "engine/ui/kit2/event_trigger.hpp"
#include "engine/ui/kit2/label.hpp"
#include "engine/ui/kit2/scroll_view.hpp"
#include "engine/ui/kit2/spring_mover.hpp"
#include "engine/ui/kit2/sprite.hpp"
#include "engine/ui/kit2/tween.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace engine::ui;
using namespace engine::ui::kit2;

Ref<SceneObject> overlayCanvas() {
  auto root = SceneObject::create("Canvas", nullptr, true);
  root->addComponent<Canvas>();
  return root;
}

TEST(Kit2Label, TheHookRunsOnlyOnNonEmptyChangedTextAndBackslashNBreaksTheLine) {
  UiFixture f;
  auto obj = SceneObject::create("Money", nullptr, true);
  Label& label = obj->addComponent<Label>();
  std::vector<std::string> hooked;
  label.conversion = [&](const std::string& s) {
    hooked.push_back(s);
    // The hook adds a backslash and an n as two characters; the label turns them into a real line
    // break afterwards.
    return s + "\\nGold";
  };
  struct Step {
    const char* set;
    const char* shown;
    std::size_t hookCalls;
  };
  // The steps build on each other, since each compares with the text left by the one before and
  // hookCalls is a running total. Setting the shown text again must skip the hook, or "Gold" would
  // be appended twice.
  const Step steps[] = {
      {"1000", "1000\nGold", 1},
      {"1000\nGold", "1000\nGold", 1},  // the held text again
      {"", "", 1},                      // cleared without the hook
      {"2000", "2000\nGold", 2},
      {"a\\nb", "a\nb\nGold", 3},  // the hook's output is what gets the line breaks
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.set);
    label.setText(s.set);
    EXPECT_EQ(label.text(), s.shown);
    EXPECT_EQ(hooked.size(), s.hookCalls);
  }

  label.conversion = nullptr;
  label.setText("x\\ny\\\\z");
  // A single backslash followed by n becomes a line break, while the doubled backslash stays as it
  // is.
  EXPECT_EQ(label.text(), "x\ny\\\\z");
  // The default is shared by labels without a conversion of their own, which is why this label had
  // its own cleared first.
  Label::setDefaultConversion([](const std::string& s) { return "[" + s + "]"; });
  label.setText("d");
  EXPECT_EQ(label.text(), "[d]");
  // The default is static and outlives this test, so it must be reset or later labels would get
  // brackets too.
  Label::setDefaultConversion(nullptr);
}

TEST(Kit2Tween, APingPongAlphaTweenReturnsToItsStart) {
  UiFixture f;
  auto root = overlayCanvas();
  auto obj = SceneObject::create("Blink", root.get(), true);
  Image& image = obj->addComponent<Image>();
  AlphaTween& tw = obj->addComponent<AlphaTween>();
  tw.from = 1.0f;
  tw.to = 0.0f;
  tw.duration = 0.5f;
  tw.style = TweenStyle::PingPong;
  struct Point {
    int frames;  // since the start
    float alpha;
  };
  int done = 0;
  // One way takes 0.5 s, or 30 frames, so a full cycle is 60: alpha is 0 at frame 30 and back at 1
  // at frame 60.
  for (Point p : {Point{15, 0.5f}, Point{30, 0.0f}, Point{45, 0.5f}, Point{60, 1.0f}, Point{90, 0.0f},
                  Point{120, 1.0f}}) {
    // The table gives frames since the start, so only the difference is stepped.
    f.h.step(p.frames - done);
    done = p.frames;
    SCOPED_TRACE(p.frames);
    EXPECT_NEAR(image.color.a, p.alpha, 1e-4f);
  }
  EXPECT_TRUE(tw.enabled()) << "ping-pong never ends";
}

TEST(Kit2Tween, AOnceTweenDisablesItselfAtTheEndAndPlaysBackInReverse) {
  UiFixture f;
  auto obj = SceneObject::create("Fade", nullptr, true);
  auto& panel = obj->addComponent<ClipPanel>();
  int finished = 0;
  // begin takes the current alpha, 1, as the start value, which is what playReverse returns to
  // below.
  AlphaTween& tw = AlphaTween::begin(*obj, 0.25f, 0.0f);
  tw.onFinished.addListener([&] { ++finished; });
  // The tween lasts 15 frames. After 14 some alpha must be left, and the next step ends it.
  f.h.step(14);
  EXPECT_GT(panel.alpha, 0.0f);
  f.h.step();
  EXPECT_FLOAT_EQ(panel.alpha, 0.0f) << "a ClipPanel's alpha when the object has one";
  EXPECT_FALSE(tw.enabled());
  EXPECT_EQ(finished, 1);
  f.h.step(5);
  EXPECT_EQ(finished, 1);

  // Playing in reverse enables the finished tween again and notifies a second time at the end.
  tw.playReverse();
  f.h.step(15);
  EXPECT_FLOAT_EQ(panel.alpha, 1.0f);
  EXPECT_EQ(finished, 2);

  tw.delay = 0.1f;
  tw.playForward();
  // The delay of 0.1 s is 6 frames, so 5 frames change nothing. The next 16 cover the last delay
  // frame and the 15 of the fade.
  f.h.step(5);
  EXPECT_FLOAT_EQ(panel.alpha, 1.0f) << "still in its delay";
  f.h.step(16);
  EXPECT_FLOAT_EQ(panel.alpha, 0.0f);

  auto mover = SceneObject::create("Mover", nullptr, true);
  PositionTween::begin(*mover, 0.5f, {30, 0, 0});
  // Half of the 0.5 s has passed, so x is half of 30.
  f.h.step(15);
  EXPECT_NEAR(mover->transform().localPosition().x, 15.0f, 1e-3f);
  EXPECT_NEAR(mover->rect()->anchoredPosition().x, 15.0f, 1e-3f) << "through the UI rectangle";
}

TEST(Kit2SpringMover, ItClosesTheGapExponentiallyShiftsTheClipAndSnapsAtTheEnd) {
  UiFixture f;
  auto obj = SceneObject::create("Panel", nullptr, true);
  auto& panel = obj->addComponent<ClipPanel>();
  int finished = 0;
  SpringMover& m = SpringMover::begin(*obj, {100, 0, 0}, 8.0f);
  m.onFinished.addListener([&] { ++finished; });
  f.h.step();
  // Each frame leaves exp(-8 / 60), about 0.875, of the gap, so the first one moves about 12.5 of
  // the 100 units.
  const float expected = 100.0f * (1.0f - std::exp(-8.0f / 60.0f));
  EXPECT_NEAR(obj->transform().localPosition().x, expected, 1e-3f);
  // The clip offset moves by the opposite amount, so the clipped window stays in place while the
  // panel slides under it.
  EXPECT_NEAR(panel.clipOffset.x, -expected, 1e-3f);
  // Exponential motion only approaches its target, so the mover has to snap to it and disable
  // itself. The limit of 600 frames keeps a failure from looping forever.
  EXPECT_TRUE(f.h.stepUntil([&] { return !m.enabled(); }, 600));
  EXPECT_EQ(obj->transform().localPosition(), Vec3(100, 0, 0));
  EXPECT_NEAR(panel.clipOffset.x, -100.0f, 1e-3f);
  EXPECT_EQ(finished, 1);
}

TEST(Kit2Controls, ButtonSoundTriggerDragSpriteSizeAndSortedGrid) {
  UiFixture f;
  auto root = overlayCanvas();
  auto listener = SceneObject::create("Listener");
  listener->addComponent<engine::audio::SoundListener>();
  auto buttonObj = SceneObject::create("Button", root.get(), true);
  buttonObj->rect()->setSizeDelta({100, 40});
  buttonObj->addComponent<kit2::Sprite>();
  auto& button = buttonObj->addComponent<kit2::Button>();
  button.clickSound = std::make_shared<engine::audio::SoundClip>("click", 0.1f);
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  f.clickAt({640, 360});
  EXPECT_EQ(clicks, 1);
  auto* rec = f.h.rt.audio().recording();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->count(engine::audio::PlayEvent::Kind::OneShot), 1);

  auto& sprite = *buttonObj->getComponent<kit2::Sprite>();
  // Sizes are rounded to the nearest whole number, not cut off: 39.6 gives 40.
  buttonObj->rect()->setSizeDelta({100.4f, 39.6f});
  EXPECT_EQ(sprite.width(), 100);
  EXPECT_EQ(sprite.height(), 40);

  auto& trigger = buttonObj->addComponent<EventTrigger>();
  std::vector<Vec2> deltas;
  trigger.dragListeners.addListener([&](Vec2 d) { deltas.push_back(d); });
  // 30 pixels in 2 steps give two deltas of 15. The drag ends at x = 670, still over the button,
  // so only the drag itself keeps the release from counting as a click.
  ASSERT_TRUE(f.router().drag(*buttonObj, {640, 360}, {670, 360}, 2));
  EXPECT_EQ(deltas, (std::vector<Vec2>{{15, 0}, {15, 0}}));
  EXPECT_EQ(clicks, 1) << "the trigger took the drag";

  auto list = SceneObject::create("List", root.get(), true);
  list->rect()->setSizeDelta({100, 300});
  auto& grid = list->addComponent<Grid>();
  grid.cellSize = {100, 100};
  grid.sorted = true;
  // Created in reverse name order, so that creation order would give the wrong result.
  auto b = SceneObject::create("b", list.get(), true);
  auto a = SceneObject::create("a", list.get(), true);
  grid.reposition();
  EXPECT_EQ(a->rect()->anchoredPosition(), Vec2(50, -50)) << "name order puts a first";
  EXPECT_EQ(b->rect()->anchoredPosition(), Vec2(50, -150));
}

}  // namespace
