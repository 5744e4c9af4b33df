/*
 * Feeds events to the runtime's injector and reads them back through the static Input calls, one
 * frame at a time. Injected events wait until step() runs the next frame, whose input step turns
 * them into held states, edges, touches, axes and text. So a test injects, steps, then checks, and
 * a second step shows what lasts and what belonged to one frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.hpp"
#include "input_fixture.hpp"

namespace {

using engine::Vec2;
using namespace engine::input;

// What Input says of a key in one frame. The tests fill it by position, so the order matters:
// {true, true, false} is the first frame of a press, {false, false, true} the frame of the
// release.
struct KeyState {
  bool held, down, up;
};

KeyState keyState(Key k) { return {Input::key(k), Input::keyDown(k), Input::keyUp(k)}; }

// Compares field by field, so a failure shows which of the three differs.
void expectKey(Key k, KeyState want) {
  const KeyState got = keyState(k);
  EXPECT_EQ(got.held, want.held);
  EXPECT_EQ(got.down, want.down);
  EXPECT_EQ(got.up, want.up);
}

TEST(Input, KeyEdgesLastExactlyOneFrameAndTheHeldStateSpansFrames) {
  InputFixture f;
  f.inject().keyDown(Key::Escape);
  EXPECT_FALSE(Input::key(Key::Escape)) << "nothing applies before the next frame's input step";
  f.h.step();
  expectKey(Key::Escape, {true, true, false});
  EXPECT_TRUE(Input::anyKeyDown());
  f.h.step();
  expectKey(Key::Escape, {true, false, false});
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  f.inject().keyDown(Key::Escape);  // a repeat while held gives no second edge
  f.h.step();
  expectKey(Key::Escape, {true, false, false});
  f.inject().keyUp(Key::Escape);
  f.h.step();
  expectKey(Key::Escape, {false, false, true});
  f.h.step();
  expectKey(Key::Escape, {false, false, false});
  EXPECT_FALSE(Input::anyKey());
}

// Injects from inside a frame: the event belongs to the next frame, not the rest of this one.
struct MidFrameInjector : engine::Component {
  // Set by the test and cleared after the first use, so the key goes down in one update and later
  // frames inject nothing.
  InputInjector* injector = nullptr;
  bool sawDownThisFrame = false;
  void onUpdate() override {
    if (injector) {
      injector->keyDown(Key::Space);
      injector = nullptr;
      // Asked straight after the injection, in the same update. This frame's input step is already
      // over, so the answer must still be false.
      sawDownThisFrame = Input::keyDown(Key::Space);
    }
  }
};

TEST(Input, AnEventInjectedDuringAFrameAppliesAtTheNextInputStep) {
  InputFixture f;
  auto obj = engine::SceneObject::create("injector");
  auto& c = obj->addComponent<MidFrameInjector>();
  c.injector = &f.inject();
  f.h.step();
  EXPECT_FALSE(c.sawDownThisFrame);
  // The frame has ended and the event is still waiting; the second step is what applies it.
  EXPECT_FALSE(Input::keyDown(Key::Space));
  f.h.step();
  EXPECT_TRUE(Input::keyDown(Key::Space));
}

TEST(Input, DownAndUpBetweenTwoFramesGiveBothEdgesInOneFrame) {
  InputFixture f;
  f.inject().tapKey(Key::Return);
  f.inject().mouseDown(0);
  f.inject().mouseUp(0);
  f.h.step();
  // The key is already up again, yet it reads as held for this frame. Code that polls the held
  // state therefore sees a press shorter than a frame.
  expectKey(Key::Return, {true, true, true});
  EXPECT_TRUE(Input::mouseButtonDown(0));
  EXPECT_TRUE(Input::mouseButtonUp(0));
  EXPECT_TRUE(Input::mouseButton(0));
  EXPECT_FALSE(Input::mouseButtonDown(1));
  f.h.step();
  expectKey(Key::Return, {false, false, false});
  EXPECT_FALSE(Input::mouseButton(0));
  EXPECT_FALSE(Input::mouseButtonUp(0));

  // Up, then down again within one gap: both edges, still held afterwards.
  f.inject().keyDown(Key::A);
  f.h.step();
  f.inject().keyUp(Key::A);
  f.inject().keyDown(Key::A);
  f.h.step();
  expectKey(Key::A, {true, true, true});
  f.h.step();
  expectKey(Key::A, {true, false, false});
}

TEST(Input, TouchPhasesAndDeltasFollowTheFingerFrameByFrame) {
  InputFixture f;
  const float dt = 1.0f / 60.0f;
  const int id = f.inject().touchBegin({100, 200});
  EXPECT_EQ(id, 0);
  f.h.step();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::touch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vec2(100, 200));
  EXPECT_EQ(t.deltaPosition, Vec2(0, 0));
  EXPECT_EQ(t.deltaTime, 0.0f);

  f.inject().touchMove(id, {110, 190});
  f.inject().touchMove(id, {130, 180});  // several moves in one gap: one delta to the last one
  f.h.step();
  t = Input::touch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // From (100, 200) to (130, 180) is (30, -20). The stop at (110, 190) leaves no trace.
  EXPECT_EQ(t.deltaPosition, Vec2(30, -20));
  EXPECT_NEAR(t.deltaTime, dt, 1e-6);

  f.h.step();
  t = Input::touch(0);
  EXPECT_EQ(t.phase, TouchPhase::Stationary);
  EXPECT_EQ(t.deltaPosition, Vec2(0, 0));

  // Dragged and released in the same gap: one Ended frame that still carries the move.
  f.inject().touchMove(id, {140, 180});
  f.inject().touchEnd(id);
  f.h.step();
  ASSERT_EQ(Input::touchCount(), 1);
  t = Input::touch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.deltaPosition, Vec2(10, 0));
  // The touch last changed in the Moved frame, and one Stationary frame lies between, so the time
  // is two frames, 2/60 s.
  EXPECT_NEAR(t.deltaTime, 2 * dt, 1e-5) << "time since the touch last changed";
  f.h.step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, ATouchBeganAndEndedInOneGapEndsAFrameLaterAndFingerIdsAreReused) {
  InputFixture f;
  const int a = f.inject().touchBegin({10, 10});
  const int b = f.inject().touchBegin({300, 10});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // Ends the first finger before a frame has shown it. The end is held back, so one frame reads
  // Began and the next Ended, and neither phase is lost.
  f.inject().touchEnd(a);
  f.h.step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::touch(1).fingerId, b);
  f.h.step();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::touch(1).phase, TouchPhase::Stationary);
  f.inject().touchCancel(b);
  // Finger 0 had its Ended frame in the last step, so its id is free again, while 1 still belongs
  // to the finger just cancelled.
  EXPECT_EQ(f.inject().touchBegin({5, 5}), 0) << "the lowest free id";
  f.h.step();
  ASSERT_EQ(Input::touchCount(), 2);
  // Index and finger id are different things: index 0 is now the cancelled finger 1, and index 1
  // is the new touch with id 0.
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::touch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::touch(1).tapCount, 2) << "a quick second tap near the first";

  f.inject().touchMove(7, {1, 1});  // unknown finger
  f.h.step();
  EXPECT_EQ(f.h.log().countContaining(engine::log::Level::Warning, "no live touch 7"), 1);
}

TEST(Input, TheWheelIsPositiveAwayFromTheUserAndPointerAxesScaleByATenth) {
  InputFixture f;
  struct Case {
    float notches;
    float wheelAxis;
  };
  // Two notches give 0.2 on the axis, and half a notch gives 0.05, so fractions are not rounded
  // away. A negative value turns towards the user.
  for (Case c : {Case{2, 0.2f}, Case{-1, -0.1f}, Case{0.5f, 0.05f}}) {
    f.inject().wheel(c.notches);
    f.h.step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, c.notches);
    EXPECT_FLOAT_EQ(Input::axis("Mouse ScrollWheel"), c.wheelAxis);
  }
  // A frame without wheel events reads 0: the wheel is a movement per frame, not a running total.
  f.h.step();
  EXPECT_EQ(Input::axis("Mouse ScrollWheel"), 0.0f);

  // Sets a known starting point. The next move is then 30 right and 20 down, which a tenth turns
  // into 3 and -2.
  f.inject().mouseMove({100, 100});
  f.h.step();
  f.inject().mouseMove({130, 80});
  f.h.step();
  EXPECT_FLOAT_EQ(Input::axis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::axis("Mouse Y"), -2.0f);
  EXPECT_EQ(Input::mousePosition(), engine::Vec3(130, 80, 0));
  f.h.step();
  EXPECT_EQ(Input::axis("Mouse X"), 0.0f);

  f.inject().keyDown(Key::LeftArrow);
  f.inject().setAxis("Throttle", 0.75f);
  f.h.step();
  // A single frame with the arrow held already gives the full -1, with no ramp.
  EXPECT_EQ(Input::axis("Horizontal"), -1.0f);
  EXPECT_EQ(Input::axis("Throttle"), 0.75f);
  f.h.step();
  EXPECT_EQ(Input::axis("Throttle"), 0.75f) << "a set axis holds";
  EXPECT_EQ(Input::axis("Unknown"), 0.0f);
}

TEST(Input, WithTouchSupportedTheFirstFingerDrivesTheMouse) {
  InputFixture f;
  f.inject().setTouchSupported(true);
  const int id = f.inject().touchBegin({50, 60});
  f.inject().touchBegin({500, 60});
  f.h.step();
  EXPECT_TRUE(Input::touchSupported());
  EXPECT_TRUE(Input::mouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vec3(50, 60, 0));
  f.inject().touchMove(id, {70, 60});
  f.h.step();
  EXPECT_TRUE(Input::mouseButton(0));
  EXPECT_FALSE(Input::mouseButtonDown(0));
  // The finger moved from x 50 to 70, so 20 pixels times a tenth give 2.
  EXPECT_FLOAT_EQ(Input::axis("Mouse X"), 2.0f);
  f.inject().touchEnd(id);
  f.h.step();
  EXPECT_TRUE(Input::mouseButtonUp(0));
  // The lifted finger is still listed in its Ended frame, next to the second one.
  EXPECT_EQ(Input::touchCount(), 2);
  f.h.step();
  EXPECT_FALSE(Input::mouseButton(0)) << "the second finger does not take over";
}

TEST(Input, TypedTextLastsOneFrameWithoutControlCharactersAndMotionArrives) {
  InputFixture f;
  f.inject().text("ab");
  // Both text calls fall in one gap and are joined. The syllable's three bytes are all 0x80 or
  // above and must survive the filter that takes out the newline and the backspace.
  f.inject().text("\xEC\x95\x88\n\b");  // a Hangul syllable, then controls
  // A unit quaternion, since 0.0625 + 0.9375 = 1, so normalising it would leave x at 0.25.
  f.inject().setAttitude(engine::Quat(0.25f, 0, 0, 0.968246f));
  f.inject().setAcceleration({0, 0, -1});
  f.h.step();
  EXPECT_EQ(Input::inputText(), "ab\xEC\x95\x88");
  EXPECT_FLOAT_EQ(Input::gyro().attitude.x, 0.25f);
  EXPECT_FLOAT_EQ(Input::gyro().updateInterval, 0.01f);
  EXPECT_EQ(Input::acceleration(), engine::Vec3(0, 0, -1));
  f.h.step();
  EXPECT_EQ(Input::inputText(), "");
}

TEST(Input, WithoutAnInputSystemEverythingReadsIdle) {
  // Builds the harness alone. Unlike the fixture, nothing here asks the runtime for its input.
  engine::test::Harness h;
  EXPECT_FALSE(Input::key(Key::A));
  EXPECT_EQ(Input::touchCount(), 0);
  // An index past the end gives a default Touch and the one warning checked next, so a caller gets
  // a harmless value back.
  EXPECT_EQ(Input::touch(0).fingerId, 0);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "out of range"), 1);
}

}  // namespace
