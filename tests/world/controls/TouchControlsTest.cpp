/*
 * Drives the touch sticks, game pads, tilt control and touch event source through injected
 * fingers, mouse, wheel and attitude. Results are read from the fixture's recorded turns and yaws,
 * the ship's shot count, the camera's field of view and the alpha of the stick groups. Handlers
 * such as OnNGMouseDown take no position, so the pointer is moved and a frame stepped before they
 * are called. Several checks sit exactly on a limit of time, distance or tilt, so frame lengths
 * and coordinates cannot be changed freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/controls/ControlsFixture.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/kit2/event_trigger.hpp"
#include "engine/ui/kit2/label.hpp"
#include "engine/ui/kit2/sprite.hpp"
#include "engine/ui/kit2/tween.hpp"
#include "world/controls/ZRCtrMobible.hpp"
#include "world/controls/ZRGamePad.hpp"
#include "world/controls/ZRGyrosope.hpp"
#include "world/controls/ZRTouchEvent.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::kit2::AlphaTween;
using namespace controlstest;

// Adds stick parts and zoom gestures to the flight fixture. Pinch and Wheel both start from a
// field of view of 60 and leave the outcome in fov, so cases do not build on one another.
struct Touch : Controls {
  // A stick pad sprite 81 wide: radius 40.
  Ref<SceneObject> Pan() {
    Ref<SceneObject> pan = SceneObject::create("Pan", nullptr, true);
    // Half of 81 is 40.5, and the controls are expected to arrive at 40.
    pan->addComponent<engine::ui::kit2::Sprite>().setWidth(81);
    return pan;
  }
  // A group with an alpha tween on an image.
  Ref<SceneObject> Group(const std::string& name) {
    Ref<SceneObject> group = SceneObject::create(name, nullptr, true);
    group->addComponent<engine::ui::Image>();
    // Disabled, so the alpha stays put until a control sets the tween going.
    group->addComponent<AlphaTween>().setEnabled(false);
    return group;
  }
  // Two fingers gap0 apart, then gap1 apart a frame later (both on the screen's middle row).
  void Pinch(float gap0, float gap1, engine::render::Camera& cam) {
    Inject().setTouchSupported(true);
    const int a = Inject().touchBegin({300, 360});
    const int b = Inject().touchBegin({300 + gap0, 360});
    h.step();
    // Reset after the frame in which the fingers land, so only the change of gap in the next frame
    // counts.
    cam.fieldOfView = 60.0f;
    Inject().touchMove(b, {300 + gap1, 360});
    h.step();
    // Read before the fingers lift, so the release cannot affect the result.
    fov = cam.fieldOfView;
    Inject().touchEnd(a);
    Inject().touchEnd(b);
    // Lets the ended touches pass through before touch support is switched off.
    h.step(2);
    Inject().setTouchSupported(false);
    h.step();
  }
  void Wheel(float notches, engine::render::Camera& cam) {
    cam.fieldOfView = 60.0f;
    Inject().wheel(notches);
    h.step();
    fov = cam.fieldOfView;
  }
  float fov = 0.0f;
};

// The wheel (negated) and a pinch zoom the view of the older joystick, the left pad and the
// slider, never outside [24, 80]; fingers coming together widen it.
TEST_F(Touch, ZoomHoldsTheFieldOfViewBetween24And80) {
  engine::render::Camera& cam = MainCamera();
  // A notch is worth 5 degrees and a pinch a tenth of the change in gap: from 100 to 200 takes 10
  // off 60, from 300 to 100 adds 20 and lands right on 80. The large inputs overshoot to reach the
  // limits.
  const struct {
    bool pinch;
    float a, b;  // wheel notches, or the finger gaps before and after
    float fov;
  } cases[] = {{false, 1, 0, 55},     {false, -1, 0, 65},     {false, 100, 0, 24}, {false, -100, 0, 80},
               {true, 300, 100, 80},  {true, 100, 200, 50},   {true, 100, 2000, 24}};
  auto run = [&](SceneObject& control, const char* name) {
    for (const auto& c : cases) {
      if (c.pinch) {
        Pinch(c.a, c.b, cam);
      } else {
        Wheel(c.a, cam);
      }
      EXPECT_NEAR(fov, c.fov, 1e-3f) << name << " " << c.pinch << " " << c.a << " " << c.b;
    }
    // The controls answer the same wheel and fingers, so each one is removed before the next is
    // made; two at once would both zoom.
    engine::destroy(&control);
    h.step();
  };
  run(Make<ZRCtrMobible>("Mobible").object(), "ZRCtrMobible");
  run(Make<ZRGamePadLeft>("Left").object(), "ZRGamePadLeft");
  run(Make<ZRGamePadSlider>("Slider").object(), "ZRGamePadSlider");
}

TEST_F(Touch, OlderJoystickFollowsThePressAndATapFiresUnlessAPinchCameBetween) {
  MainCamera();
  Target();
  ZRCtrMobible& stick = Make<ZRCtrMobible>("Mobible");
  stick.m_gJoyStick = SceneObject::create("Stick");
  stick.m_gBall = SceneObject::create("Ball");
  stick.m_gPan = Pan();
  Inject().mouseMove({100, 100});
  h.step();

  stick.OnNGMouseDown();
  EXPECT_TRUE(stick.m_bDrag);
  EXPECT_EQ(stick.m_fJoyRadius, 40.0f);
  // The stick is placed relative to the middle of the 1280 by 720 screen, so a press at {100, 100}
  // lands at {-540, -260}.
  EXPECT_EQ(stick.m_gJoyStick->transform().localPosition(), Vec3(100 - 640, 100 - 360, 0));
  Inject().mouseMove({300, 100});
  h.step();
  EXPECT_EQ(action->m_vDir, Vec3(1, 0, 1));
  // The pointer is 200 to the right of the press, but the ball stops at the radius of 40.
  EXPECT_EQ(stick.m_gBall->transform().localPosition(), Vec3(40, 0, 0));
  h.stepSeconds(0.2f);
  stick.OnNGMouseUp();
  EXPECT_EQ(hero->m_nShootCount, 0);  // held 0.2 s: no tap
  EXPECT_TRUE(action->m_bStop);
  EXPECT_FALSE(stick.m_bDrag);
  h.step();
  EXPECT_TRUE(action->m_bStop);  // no drag once released

  stick.OnNGMouseDown();
  // Five frames are short enough for a tap, so this release fires the first shot.
  h.step(5);
  stick.OnNGMouseUp();
  EXPECT_EQ(hero->m_nShootCount, 1);

  stick.OnNGMouseDown();
  // The press is as brief as a tap, so the two fingers are the only reason for it not to fire.
  Inject().setTouchSupported(true);
  Inject().touchBegin({300, 100});
  Inject().touchBegin({400, 100});
  h.step();
  stick.OnNGMouseUp();
  EXPECT_EQ(hero->m_nShootCount, 1);  // the pinch cancelled the tap
}

// Each control fires on a release shorter than its tap limit, only at something under the pointer.
TEST_F(Touch, GamePadTapsFireUnderTheirLimitsAndOnlyAtSomething) {
  MainCamera();
  const struct {
    int control;  // 0 ZRGameCtrl, 1 left, 2 right, 3 slider
    float held;
    bool target;
    bool fires;
  } cases[] = {{0, 0.29f, true, true}, {0, 0.3f, true, false}, {1, 0.19f, true, true}, {1, 0.2f, true, false},
               {2, 0.19f, true, true}, {2, 0.2f, true, false}, {3, 0.19f, true, true}, {3, 0.2f, true, false},
               {0, 0.1f, false, false}, {2, 0.1f, false, false}};
  // The centre of the screen, where the camera's ray along +z meets the target when there is one.
  Inject().mouseMove({640, 360});
  for (const auto& c : cases) {
    Ref<SceneObject> target = c.target ? Target() : Ref<SceneObject>();
    Ref<SceneObject> pad = SceneObject::create("Pad");
    auto press = [&](auto& control) {
      // Lets the new control start up before it is pressed.
      h.step();
      control.OnNGMouseDown();
      // The hold is one frame of exactly this length, which allows a check right on the limit: 0.3
      // s no longer counts as a tap for ZRGameCtrl, nor 0.2 s for the others.
      h.rt.step(c.held);
      control.OnNGMouseUp();
    };
    // The count runs on across cases, so only its increase is compared.
    const int before = hero->m_nShootCount;
    switch (c.control) {
      case 0: press(pad->addComponent<ZRGameCtrl>()); break;
      case 1: press(pad->addComponent<ZRGamePadLeft>()); break;
      case 2: press(pad->addComponent<ZRGamePadRight>()); break;
      default: press(pad->addComponent<ZRGamePadSlider>()); break;
    }
    EXPECT_EQ(hero->m_nShootCount - before, c.fires ? 1 : 0) << c.control << " " << c.held << " " << c.target;
    engine::destroy(pad.get());
    // A target left behind would give the cases without one something to hit.
    if (target) engine::destroy(target.get());
    h.step();
  }
}

TEST_F(Touch, GameCtrlStartsForwardMovesInsideItsRadiusAndTurnsSidewaysOutside) {
  ZRGameCtrl& stick = Make<ZRGameCtrl>("GameCtrl");
  stick.m_gPan = Pan();
  stick.m_gBall = SceneObject::create("Ball");
  stick.m_gJoyStick = Group("Stick");
  stick.m_HeightStick = Group("Height");
  Inject().mouseMove({640, 360});
  h.step();
  stick.OnNGMouseDown();
  EXPECT_EQ(action->m_vDir, Vec3(0, 0, 2));  // forward at once
  EXPECT_EQ(stick.m_fJoyRadius, 40.0f);

  // The stick centre is {640, 360}. A touch 20 or 30 to the side is inside the radius of 40 and
  // moves; 100 to the side is outside and turns by 10. Straight up, straight down and the exact
  // diagonal still move from outside, so a turn needs the sideways part to be the larger one.
  const struct {
    Vec2 touch;
    float turn;  // 0: a move
    Vec3 move;
  } cases[] = {{{660, 360}, 0, {1, 0, 1}},   {{740, 360}, 10, {}},          {{540, 360}, -10, {}},
               {{640, 460}, 0, {0, 0, 2}},   {{640, 260}, 0, {0, 0, -1}},   {{740, 260}, 0, {0.70710677f, 0, -0.70710677f}},
               {{670, 360}, 0, {1, 0, 1}}};
  for (const auto& c : cases) {
    // A turn is passed on to the real mover, and moves follow the ship's heading, so the heading
    // is put back before each case.
    hero->transform().setLocalEuler({0, 0, 0});
    action->turns.clear();
    action->m_vDir = {};
    stick.JoyRun(c.touch);
    if (c.turn != 0.0f) {
      ASSERT_EQ(action->turns.size(), 1u) << c.touch.x << "," << c.touch.y;
      EXPECT_EQ(action->turns[0], c.turn);
    } else {
      EXPECT_TRUE(action->turns.empty()) << c.touch.x << "," << c.touch.y;
      EXPECT_EQ(action->m_vDir, c.move) << c.touch.x << "," << c.touch.y;
    }
    EXPECT_LE(stick.m_gBall->transform().localPosition().magnitude(), 40.0f + 1e-4f);
  }

  h.stepSeconds(2.0f);
  stick.OnNGMouseUp();
  EXPECT_TRUE(action->m_bStop);
  // The two groups fade at different speeds: the joystick is gone 0.6 s after the release, while
  // the height stick still shows then and is gone by 3 s.
  h.stepSeconds(0.6f);
  EXPECT_EQ(AlphaTween::currentAlpha(*stick.m_gJoyStick), 0.0f);
  EXPECT_GT(AlphaTween::currentAlpha(*stick.m_HeightStick), 0.0f);
  h.stepSeconds(2.4f);
  EXPECT_EQ(AlphaTween::currentAlpha(*stick.m_HeightStick), 0.0f);
}

// A touch area of the second toolkit drives the left pad through its named press handler.
TEST_F(Touch, LeftPadBoundToATouchAreaMovesWhileHeldAndStopsOnRelease) {
  ZRGamePadLeft& pad = Make<ZRGamePadLeft>("Left");
  pad.m_gPan = Pan();
  pad.m_gJoyStick = SceneObject::create("Stick");
  pad.m_gJoyStick->setActive(false);
  Ref<SceneObject> canvas = SceneObject::create("Canvas", nullptr, true);
  canvas->addComponent<engine::ui::Canvas>();
  Ref<SceneObject> area = SceneObject::create("Area", canvas.get(), true);
  area->rect()->setSizeDelta({400, 400});
  area->addComponent<engine::ui::Image>();
  // The handler is named by strings, so the compiler will not notice if the class or method is
  // renamed.
  area->addComponent<engine::ui::kit2::EventTrigger>().onPress.add(&pad.object(), "ZRGamePadLeft", "OnPress");
  h.step();

  Inject().mouseMove({640, 360});
  Inject().mouseDown();
  h.step();
  EXPECT_TRUE(pad.m_bDrag);
  EXPECT_TRUE(pad.m_gJoyStick->activeSelf());
  // 60 below the press, which is straight back and so carries no forward bias.
  Inject().mouseMove({640, 300});
  h.step();
  EXPECT_EQ(action->m_vDir, Vec3(0, 0, -1));
  // Held past the 0.2 s tap limit, so the release only stops the ship.
  h.stepSeconds(0.3f);
  Inject().mouseUp();
  h.step();
  EXPECT_FALSE(pad.m_bDrag);
  EXPECT_TRUE(action->m_bStop);
  EXPECT_FALSE(pad.m_gJoyStick->activeSelf());  // no tween: hidden at once
}

TEST_F(Touch, SliderTurnsWhileThePointerIsHeldOffWidgetsAndDimsItsHeightStickASecondAfter) {
  ZRGamePadSlider& slider = Make<ZRGamePadSlider>("Slider");
  slider.m_gHeightStick = Group("Height");
  h.stepSeconds(0.6f);
  EXPECT_NEAR(AlphaTween::currentAlpha(*slider.m_gHeightStick), 0.5f, 1e-4f);  // dimmed from the start
  Inject().mouseMove({400, 600});
  Inject().mouseDown();
  h.step();
  Inject().mouseMove({500, 600});
  h.step();
  ASSERT_FALSE(action->yaws.empty());
  // The pointer moved 100 to the right of the press, which yaws by 10.
  EXPECT_EQ(action->yaws.back(), 10.0f);
  h.stepSeconds(0.5f);
  Inject().mouseUp();
  h.step();
  EXPECT_FALSE(slider.m_bDrag);
  // The release starts the timer that delays the dimming; it is back at 0 once the stick has
  // dimmed.
  EXPECT_GT(slider.m_fdeltime, 0.0f);
  AlphaTween& dim = *slider.m_gHeightStick->getComponent<AlphaTween>();
  // The stick is already dim, so without this the later dimming would not show.
  dim.sample(0.0f);  // shown at full alpha again
  // Still at full alpha after 0.9 s; after 1.7 s the delay has run out and the tween has brought
  // it down to 0.5.
  h.stepSeconds(0.9f);
  EXPECT_EQ(AlphaTween::currentAlpha(*slider.m_gHeightStick), 1.0f);
  h.stepSeconds(0.8f);
  EXPECT_EQ(slider.m_fdeltime, 0.0f);
  EXPECT_NEAR(AlphaTween::currentAlpha(*slider.m_gHeightStick), 0.5f, 1e-4f);

  // A press over a widget of its own does not drag the slider.
  Ref<SceneObject> canvas = SceneObject::create("Canvas", nullptr, true);
  canvas->addComponent<engine::ui::Canvas>();
  Ref<SceneObject> button = SceneObject::create("Button", canvas.get(), true);
  button->rect()->setSizeDelta({400, 400});
  button->addComponent<engine::ui::Image>();
  Inject().mouseMove({640, 360});
  Inject().mouseDown();
  h.step();
  EXPECT_FALSE(slider.m_bDrag);
  Inject().mouseUp();
  h.step();
}

TEST_F(Touch, TiltTurnsBeyond0016PerFrame) {
  ZRGyrosope& gyro = Make<ZRGyrosope>("Gyro");
  Ref<SceneObject> text = SceneObject::create("Text", nullptr, true);
  gyro.mText = &text->addComponent<engine::ui::kit2::Label>();
  h.step();
  EXPECT_TRUE(engine::input::Input::gyro().enabled);
  // The limit itself does not turn the ship. Just past it the yaw is 500, with its sign opposite
  // to that of the tilt.
  const struct {
    float x;
    float yaw;  // 0: no turn
  } cases[] = {{-0.016f, 0}, {-0.017f, 500}, {0.016f, 0}, {0.017f, -500}};
  for (const auto& c : cases) {
    Inject().setAttitude({0, 0, 0, 1});
    h.step();
    // Going back to level in the frame before is itself a tilt and may turn the ship, so the log
    // is cleared only after that frame.
    action->yaws.clear();
    Inject().setAttitude({c.x, 0, 0, 1});
    h.step();
    if (c.yaw == 0.0f) {
      EXPECT_TRUE(action->yaws.empty()) << c.x;
    } else {
      ASSERT_EQ(action->yaws.size(), 1u) << c.x;
      EXPECT_EQ(action->yaws[0], c.yaw);
    }
  }
  // Left by the last case, with 0.017 rounded to two places.
  EXPECT_EQ(gyro.mText->text(), "-0.02 0.00 0.02  ");
  EXPECT_EQ(ZRGyrosope::GetHelp(0), "Center");
  EXPECT_EQ(ZRGyrosope::GetHelp(-1), "Left");
  EXPECT_EQ(ZRGyrosope::GetHelp(1), "Right");

  // Without a ship a detected tilt keeps the old reading.
  profile->m_gHero = nullptr;
  Inject().setAttitude({0.5f, 0, 0, 1});
  h.step();
  EXPECT_EQ(gyro.m_fFirstDelta, 0.017f);
}

TEST_F(Touch, TouchEventZoomsApartNarrowerAndByThePlainWheel) {
  engine::render::Camera& cam = MainCamera();
  Make<ZRTouchEvent>("Touch");
  // The wheel is not negated here and a notch is worth 15 degrees: 1 gives 75 and -1 gives 45. A
  // pinch again counts a tenth of the gap's change, so 100 to 300 narrows 60 to 40. A hundred
  // notches end at 179.9.
  const struct {
    bool pinch;
    float a, b;
    float fov;
  } cases[] = {{true, 100, 300, 40}, {true, 300, 100, 80}, {false, 1, 0, 75}, {false, -1, 0, 45}, {false, 100, 0, 179.9f}};
  for (const auto& c : cases) {
    if (c.pinch) {
      Pinch(c.a, c.b, cam);
    } else {
      Wheel(c.a, cam);
    }
    EXPECT_NEAR(fov, c.fov, 1e-3f) << c.pinch << " " << c.a;
  }
}

TEST_F(Touch, TouchEventRaisesReleaseLongPressDragAndPinchInsideItsBox) {
  Ref<SceneObject> area = SceneObject::create("Area");
  area->addComponent<engine::physics::BoxShape>().setSize({200, 200, 1});  // screen x 540..740, y 260..460
  ZRTouchEvent& ev = area->addComponent<ZRTouchEvent>();
  int ups = 0, longs = 0, drags = 0;
  std::vector<bool> scales;
  ev.TouchUpFuc = [&](const Vec3&) { ++ups; };
  ev.TouchLongDowning = [&](const Vec3&) { ++longs; };
  ev.TouchDraging = [&](const Vec3&) { ++drags; };
  ev.TouchScaleFuc = [&](bool apart) { scales.push_back(apart); };
  Inject().setTouchSupported(true);
  // The test calls Run itself, after the step that brings in the frame's touches, so events are
  // raised once for each frame counted here.
  auto frame = [&](int n = 1) {
    for (int i = 0; i < n; ++i) {
      h.step();
      ev.Run();
    }
  };
  h.step();
  // The box includes its edges: the corner at x 540, y 460 is inside, and 0.1 further left is not.
  EXPECT_TRUE(ev.CheckBox({540, 460, 0}));
  EXPECT_FALSE(ev.CheckBox({539.9f, 360, 0}));

  // A long press takes the place of the release event, a drag does not. Movement that arrives in
  // the same frame as the release raises no drag, only the release.
  const struct {
    const char* name;
    Vec2 at;
    int holdFrames;  // frames between the press and the release
    float dragBy;    // moved by this after the press (0: still)
    bool moveOnRelease;
    int ups, longs, drags;
  } cases[] = {{"tap", {640, 360}, 1, 0, false, 1, 0, 0},
               {"held 0.6 s", {640, 360}, 36, 0, false, 0, 1, 0},
               {"drag, then release", {640, 360}, 1, 20, false, 1, 0, 1},
               {"drag and release in one frame", {640, 360}, 1, 20, true, 1, 0, 0},
               {"outside", {100, 100}, 1, 0, false, 0, 0, 0}};
  for (const auto& c : cases) {
    ups = longs = drags = 0;
    const int id = Inject().touchBegin(c.at);
    frame();
    if (c.dragBy != 0.0f && !c.moveOnRelease) {
      Inject().touchMove(id, {c.at.x + c.dragBy, c.at.y});
      frame();
    }
    // The frame that brought the press already counts as one of the held frames.
    frame(c.holdFrames - 1);
    if (c.moveOnRelease) Inject().touchMove(id, {c.at.x + c.dragBy, c.at.y});
    Inject().touchEnd(id);
    // The second frame shows that a release is not reported again.
    frame(2);
    EXPECT_EQ(ups, c.ups) << c.name;
    EXPECT_EQ(longs, c.longs) << c.name;
    EXPECT_EQ(drags, c.drags) << c.name;
  }

  const int a = Inject().touchBegin({600, 360});
  const int b = Inject().touchBegin({640, 360});
  frame();
  // The first frame with two fingers has no earlier gap to compare with.
  EXPECT_TRUE(scales.empty());
  // The gap goes from 40 to 100, which is apart, and then to 50, which is together.
  Inject().touchMove(b, {700, 360});
  frame();
  Inject().touchMove(b, {650, 360});
  frame();
  frame();  // still: no event
  EXPECT_EQ(scales, (std::vector<bool>{true, false}));
  Inject().touchEnd(a);
  Inject().touchEnd(b);
  frame(2);
}

}  // namespace
