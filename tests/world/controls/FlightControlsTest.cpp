/*
 * Turns touches, pointer events, keys and wheel notches into stick vectors, ship moves, turns,
 * climbs and orbit angles, and checks the results and their limits. In the fixture tests a control
 * reaches the profile's ship, whose RecordingAction logs the calls and passes them on, so the
 * checks can read both the log and the mover's own state. Input arrives either by calling a
 * handler directly or through the injector. Injected input takes effect in the next stepped frame,
 * so the order is inject, step, check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/controls/ControlsFixture.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/controls/ZRHeightCtrl.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/controls/ZRRotateHeightCtrl.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "world/controls/ZRKeyboard.hpp"
#include "world/controls/ZRRotateARound.hpp"
#include "world/controls/ZRRotateCtrl.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace controlstest;

// The touch offset is first reduced to a unit direction, then mapped to x and z. A touch to the
// side or ahead gets 1 added to z, a touch behind does not: {50, 0} becomes (1, 0) and moves {1,
// 0, 1}, {0, 50} moves {0, 0, 2}, but {0, -50} moves only {0, 0, -1}.
TEST(Stick, MoveVectorsAreBiasedForward) {
  const struct {
    Vec2 touch;
    Vec3 move;
  } cases[] = {{{50, 0}, {1, 0, 1}}, {{0, -50}, {0, 0, -1}}, {{0, 50}, {0, 0, 2}}, {{-50, 0}, {-1, 0, 1}}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZRStick::MoveVector(ZRStick::Direction({0, 0}, c.touch, false)), c.move) << c.touch.x << "," << c.touch.y;
  }
  // With x locked, {10, 10} is normalised to (0.7071, 0.7071) and x is then dropped, so y keeps
  // the length it had.
  const Vec2 locked = ZRStick::Direction({0, 0}, {10, 10}, true);
  EXPECT_EQ(locked.x, 0.0f);
  EXPECT_NEAR(locked.y, 0.70710678f, 1e-5f);  // not normalised again
}

TEST_F(Controls, JoystickMovesTheShipHoldsTheKnobInsideAndReturnsIt) {
  Ref<SceneObject> pad = SceneObject::create("Pad");
  Ref<SceneObject> ball = SceneObject::create("Ball", pad.get());
  ZRJoystickCtrl& stick = pad->addComponent<ZRJoystickCtrl>();
  stick.m_gBall = ball;
  stick.JoyBegin({0, 0});
  // Set after JoyBegin, so the bound checked below holds whatever radius JoyBegin leaves in this
  // field.
  stick.m_fJoyRadius = 40.0f;
  // One touch well inside the radius, one far to the side and one far out on the diagonal; the
  // length of the offset is bounded, not each axis by itself.
  for (const Vec2 touch : {Vec2{5, 0}, Vec2{300, 0}, Vec2{-200, -200}}) {
    stick.JoyRun(touch);
    EXPECT_LE(ball->transform().localPosition().magnitude(), 40.0f + 1e-4f);
  }
  EXPECT_FALSE(action->m_bStop);
  stick.JoyRun({1, 0});  // no dead zone
  EXPECT_NEAR(action->m_vDir.x, 1.0f, 1e-5f);
  EXPECT_NEAR(action->m_vDir.z, 1.0f, 1e-5f);
  stick.JoyStop();
  EXPECT_EQ(action->stops, 1);
  EXPECT_TRUE(action->m_bStop);
  // The knob glides home instead of snapping: it is still off centre 0.3 s after the release and
  // home 0.11 s later.
  h.stepSeconds(0.3f);
  EXPECT_GT(ball->transform().localPosition().magnitude(), 0.0f);
  h.stepSeconds(0.11f);
  EXPECT_NEAR(ball->transform().localPosition().magnitude(), 0.0f, 1e-4f);
}

TEST_F(Controls, RotatePanelTapsBelowTenAndTurnsFromTen) {
  Ref<SceneObject> panel = SceneObject::create("Panel");
  ZRRotateCtrl& rotate = panel->addComponent<ZRRotateCtrl>();
  rotate.OnNGMouseDown({100, 100});
  EXPECT_TRUE(rotate.IsTap({109.9f, 100}));
  EXPECT_FALSE(rotate.IsTap({110, 100}));
  rotate.OnNGMouseDrag({109.9f, 100});
  EXPECT_TRUE(action->yaws.empty());
  // This is only 0.1 past the drag before it but ten from the press, so the distance is measured
  // from the press point.
  rotate.OnNGMouseDrag({110, 100});
  ASSERT_EQ(action->yaws.size(), 1u);
  // Works out to a yaw of 2 for ten units to the right.
  EXPECT_NEAR(action->yaws[0], 1.0f * 10.0f * 2.0f * 10.0f / 100.0f, 1e-4f);
}

TEST_F(Controls, RotatePanelTapFiresThroughThePointerEventsAndADragOfTenTurnsInstead) {
  MainCamera();
  Target();
  Ref<SceneObject> canvas = SceneObject::create("Canvas", nullptr, true);
  canvas->addComponent<engine::ui::Canvas>();
  Ref<SceneObject> panel = SceneObject::create("Panel", canvas.get(), true);
  panel->rect()->setSizeDelta({400, 400});
  panel->addComponent<engine::ui::Image>();
  panel->addComponent<ZRRotateCtrl>();
  std::vector<Vec3> fired;
  // The services are static and would outlive this test; the fixture's destructor resets them.
  ZRRotateCtrl::g_kServices.ShootClickTarget = [&](const Vec3& v) { fired.push_back(v); };
  h.step();

  const struct {
    float release;
    bool fires;
  } cases[] = {{9.9f, true}, {10.0f, false}};
  for (const auto& c : cases) {
    fired.clear();
    action->yaws.clear();
    // Press, move and release each get a frame of their own, so the panel receives them as
    // separate pointer events.
    Inject().mouseMove({640, 360});
    Inject().mouseDown();
    h.step();
    Inject().mouseMove({640 + c.release, 360});
    h.step();
    Inject().mouseUp();
    h.step();
    ASSERT_EQ(fired.size(), c.fires ? 1u : 0u) << c.release;
    if (c.fires) {
      EXPECT_NEAR(fired[0].z, 9.5f, 1e-3f);
    }
    EXPECT_EQ(action->yaws.empty(), c.fires) << c.release;
  }
}

TEST_F(Controls, KeyboardReleaseOfOneKeyStopsTheShip) {
  engine::SceneObject::create("Keys")->addComponent<ZRKeyboard>();
  Inject().keyDown(engine::input::Key::E);
  h.step();
  EXPECT_FALSE(action->m_bStop);
  // W goes down and up while E stays held, so the stop comes from the release of the second key
  // alone.
  Inject().keyDown(engine::input::Key::W);
  h.step();
  Inject().keyUp(engine::input::Key::W);
  h.step();
  EXPECT_TRUE(action->m_bStop);
  h.step(3);
  EXPECT_TRUE(action->m_bStop);  // E does not resume until pressed again
}

// The movement keys and their moves; the ship faces +z, so the moves stay in world axes.
const struct {
  engine::input::Key key;
  Vec3 dir;
} kMoveKeys[] = {{engine::input::Key::W, {0, 0, 2}},
                 {engine::input::Key::S, {0, 0, -2}},
                 {engine::input::Key::Q, {-1, 0, 0}},
                 {engine::input::Key::E, {1, 0, 0}}};

TEST_F(Controls, KeyboardKeyHeldBeforeTheShipCouldMoveStartsItsMoveOnceItCan) {
  for (const auto& c : kMoveKeys) {
    Inject().keyDown(c.key);
    h.step(3);  // loading: no keyboard yet, and the held key gives no further edges
    Ref<SceneObject> keys = SceneObject::create("Keys");
    keys->addComponent<ZRKeyboard>();
    h.step();
    EXPECT_FALSE(action->m_bStop) << engine::input::keyName(c.key);
    EXPECT_EQ(action->m_vDir, c.dir) << engine::input::keyName(c.key);
    // A cleared stop flag does not prove travel, so the physics steps counted while running must
    // also grow.
    const int steps = action->runSteps;
    h.step(3);
    EXPECT_GT(action->runSteps, steps) << engine::input::keyName(c.key);
    Inject().keyUp(c.key);
    h.step();
    EXPECT_TRUE(action->m_bStop) << engine::input::keyName(c.key);
    // Removing the keyboard puts the next key back in the loading state, pressed before any
    // keyboard exists.
    engine::destroy(keys.get());
    h.step();
  }
  // A press the paused game refused starts once play resumes, while the key stays held.
  SceneObject::create("Keys")->addComponent<ZRKeyboard>();
  ZRGlobal::g_GameStop = true;
  Inject().keyDown(engine::input::Key::W);
  h.step(2);
  EXPECT_TRUE(action->m_bStop);
  ZRGlobal::g_GameStop = false;
  h.step();
  EXPECT_FALSE(action->m_bStop);
}

TEST_F(Controls, KeyboardTapWithinOneFrameMovesTheShipForTheNextFrame) {
  constexpr float kSlowFrame = 0.25f;  // a 4 fps frame: several physics steps
  SceneObject::create("Keys")->addComponent<ZRKeyboard>();
  for (const auto& c : kMoveKeys) {
    const int stops = action->stops;
    // Press and release fall into the same frame, so the key is already up when the frame ends;
    // the move has to outlast it by one frame.
    Inject().tapKey(c.key);
    h.rt.step(kSlowFrame);
    EXPECT_FALSE(action->m_bStop) << engine::input::keyName(c.key);
    EXPECT_EQ(action->m_vDir, c.dir) << engine::input::keyName(c.key);
    const int steps = action->runSteps;
    // The ship is stopped by the end of this frame, yet runSteps must have grown: the physics
    // steps run before the stop is applied. A stop applied earlier would swallow the tap.
    h.rt.step(kSlowFrame);
    EXPECT_GT(action->runSteps, steps) << engine::input::keyName(c.key);
    EXPECT_TRUE(action->m_bStop) << engine::input::keyName(c.key);
    // Exactly one stop per tap; a second would mean the release was handled twice.
    EXPECT_EQ(action->stops, stops + 1) << engine::input::keyName(c.key);
  }
  // A tap still stops the ship while another movement key is held, and that key stays stopped.
  Inject().keyDown(engine::input::Key::E);
  h.rt.step(kSlowFrame);
  Inject().tapKey(engine::input::Key::W);
  h.rt.step(kSlowFrame);
  EXPECT_EQ(action->m_vDir, Vec3(0, 0, 2));
  h.rt.step(kSlowFrame);
  EXPECT_TRUE(action->m_bStop);
  const int steps = action->runSteps;
  h.rt.step(kSlowFrame);
  h.rt.step(kSlowFrame);
  EXPECT_TRUE(action->m_bStop);
  EXPECT_EQ(action->runSteps, steps);
}

TEST_F(Controls, OrbitPitchAndDistanceStayInTheirLimits) {
  Ref<SceneObject> centre = SceneObject::create("Centre");
  Ref<SceneObject> actor = SceneObject::create("Actor");
  actor->transform().setPosition({0, 0, -10});
  Ref<SceneObject> panel = SceneObject::create("Orbit");
  // Kept inactive until both references are set, so the orbit starts with them in place and takes
  // its distance of 10 from the actor's position.
  panel->setActive(false);
  ZRRotateARound& orbit = panel->addComponent<ZRRotateARound>();
  orbit.m_gTarget = centre;
  orbit.m_gActor = actor;
  panel->setActive(true);
  h.step();
  EXPECT_NEAR(orbit.m_fDist, 10.0f, 1e-4f);
  // Far more drag than the range needs, so the pitch ends exactly on its limit; dragging with
  // negative y raises it and with positive y lowers it.
  for (int i = 0; i < 200; ++i) orbit.DragFunction({0, -1}, 5000.0f);
  EXPECT_EQ(orbit.m_fPitch, 89.0f);
  for (int i = 0; i < 200; ++i) orbit.DragFunction({0, 1}, 5000.0f);
  EXPECT_EQ(orbit.m_fPitch, -89.0f);
  // Both ways of zooming overshoot on purpose: Zoom ends at the far limit of 23 and the wheel at
  // the near limit of 1.
  orbit.Zoom(1000.0f, 5.0f);
  EXPECT_EQ(orbit.m_fDist, 23.0f);
  Inject().wheel(100.0f);
  h.step();
  EXPECT_EQ(orbit.m_fDist, 1.0f);
  EXPECT_NEAR(Vec3::distance(actor->transform().position(), centre->transform().position()), 1.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(Controls, HeightStickSetsTheClimbAndItsReleaseStopsEverything) {
  Ref<SceneObject> pad = SceneObject::create("Height");
  ZRHeightCtrl& stick = pad->addComponent<ZRHeightCtrl>();
  EXPECT_TRUE(stick.m_bFixX);
  // Gives the ship a move first, so that the release has more than the climb to stop.
  action->DirectionMove({0, 0, 1});
  stick.JoyBegin({0, 0});
  EXPECT_EQ(stick.m_fJoyRadius, 10.0f);
  stick.JoyRun({3, 4});
  // {3, 4} has length 5, so its direction is (0.6, 0.8); x is locked, and the 0.8 left is scaled
  // by 20 to a climb of 16.
  EXPECT_NEAR(action->m_fHeightDir, 0.8f * 20.0f, 1e-4f);
  stick.JoyStop();
  EXPECT_EQ(action->m_fHeightDir, 0.0f);
  EXPECT_TRUE(action->m_bStop);
  EXPECT_EQ(ZRHeightCtrl::HeightText(9.0f), "0");
  // The text is the height less 10 without its fraction, 64.9 giving 54, and does not drop below
  // 0, as 9 shows.
  EXPECT_EQ(ZRHeightCtrl::HeightText(64.9f), "54");
}

}  // namespace

namespace {

TEST_F(Controls, TurnAndHeightPadKeepsAboveTheTerrainAndBelowTheCeiling) {
  ZRMapManager& maps = Make<ZRMapManager>("Map");
  ZRFaceMap& face = Make<ZRFaceMap>("Face");
  face.transform().setPosition({0, 0, 10000});
  face.CreateMap(1, 128);
  maps.m_kSelectMap = &face;
  for (int y = 0; y <= 20; ++y) face.SetBlock(61, y, 60, 1);  // a column beside the ship's centre
  // The ship's size reaches over the column at x 61 although its centre is at x 60.5, so the floor
  // must come from its extent and not from the centre alone.
  hero->m_vSize = {2, 2, 2};
  hero->transform().setPosition({60.5f, 40, 60.5f});
  ZRRotateHeightCtrl& pad = Make<ZRRotateHeightCtrl>("Pad");
  h.step();
  // Fast enough to run into either limit within the five frames stepped.
  pad.m_fHeightSpeed = 1000.0f;
  pad.HeightMove({0, -1, 0});
  h.step(5);
  EXPECT_GE(hero->transform().position().y, 23.0f);
  // Exact equality: the ship is placed on the limit itself, not merely near it.
  EXPECT_EQ(hero->transform().position().y, pad.m_fMinHeight);
  pad.HeightMove({0, 1, 0});
  h.step(5);
  EXPECT_EQ(hero->transform().position().y, 100.0f);
}

}  // namespace

namespace {

TEST_F(Controls, TurnAndHeightPadTurnsAndSetsTheClimbFromTenUnitsOut) {
  ZRRotateHeightCtrl& pad = Make<ZRRotateHeightCtrl>("Pad");
  // OnPress takes no position, so the pointer has to be in place, and a frame stepped, before the
  // press.
  Inject().mouseMove({100, 100});
  h.step();
  pad.OnPress(true);
  EXPECT_TRUE(pad.m_bDrag);
  const struct {
    Vec2 at;
    float yaw;  // 0: no turn
    float climb;
  } cases[] = {{{109.9f, 100}, 0, 0}, {{110, 100}, 10, 0}, {{100, 80}, 0, -1}};
  // Offsets count from the press at {100, 100}: 9.9 sideways does nothing, 10 sideways yaws by 10,
  // and 20 down sets a climb of -1 without a turn.
  for (const auto& c : cases) {
    action->yaws.clear();
    Inject().mouseMove(c.at);
    h.step();
    pad.OnNGMouseDrag();
    EXPECT_EQ(action->yaws.empty() ? 0.0f : action->yaws[0], c.yaw) << c.at.x << "," << c.at.y;
    EXPECT_EQ(pad.m_fHeightDir, c.climb) << c.at.x << "," << c.at.y;
  }
  pad.OnPress(false);
  EXPECT_FALSE(pad.m_bDrag);
  EXPECT_EQ(pad.m_fHeightDir, 0.0f);
}

}  // namespace
