/*
 * Checks what one runtime step does and in which order, how scaled time feeds the fixed-step
 * count, and how pause, focus, quit and cross-thread posts reach components. Test components
 * append words to a shared events list, and the tests step the harness, then compare that list, a
 * counter or the clock with the expected result. The list outlives a single test, so the fixture
 * empties it before each one. Many expected counts rest on the harness's 1/60 s frame and change
 * with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/runtime/application.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::Component;
using engine::FramePhase;
using engine::Routine;
using engine::SceneObject;
using engine::Time;
using Steps = std::vector<std::string>;

std::vector<std::string> events;

// One component per phase, plus a routine, an end-of-frame routine and a delayed call.
class PhaseProbe : public Component {
 public:
  void onFixedUpdate() override { events.push_back("fixed"); }
  void onUpdate() override { events.push_back("update"); }
  void onLateUpdate() override { events.push_back("late"); }
  void onToolGui() override { events.push_back("gui"); }
  void onStart() override { events.push_back("start"); }
  Routine everyFrame() {
    // The co_await suspends the routine on every turn, so the endless loop logs once per resume
    // instead of spinning.
    for (;;) {
      co_await engine::nextFrame();
      events.push_back("routine");
    }
  }
  Routine atEndOfFrame() {
    for (;;) {
      co_await engine::endOfFrame();
      events.push_back("end-of-frame");
    }
  }
};

class Frame : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  engine::test::Harness h;
};

TEST_F(Frame, OneFrameRunsEveryStepInOrder) {
  h.rt.addPhaseHook(FramePhase::Input, [] { events.push_back("input"); }, "input stub");
  h.rt.addPhaseHook(FramePhase::Physics, [] { events.push_back("physics"); }, "physics stub");
  h.rt.addPhaseHook(FramePhase::Tweens, [] { events.push_back("tween"); }, "tween stub");
  h.rt.addPhaseHook(FramePhase::Render, [] { events.push_back("render"); }, "render stub");
  auto o = SceneObject::create("O");
  auto& p = o->addComponent<PhaseProbe>();
  p.startRoutine(p.everyFrame());
  p.startRoutine(p.atEndOfFrame());
  h.step(2);  // frame 1 has no fixed step at 1/60 against 0.02
  // Clearing here leaves only frame 3 in the list; the probe has started and both routines are
  // waiting by now. Frame 3 does get a fixed step: two frames gave 0.0333 s, one step took 0.02,
  // and 0.0133 + 0.0167 = 0.03 is enough for another.
  events.clear();
  p.callLater([] { events.push_back("delayed"); }, 0.0f);
  auto doomed = SceneObject::create("Doomed");
  struct Dying : Component {
    void onDestroy() override { events.push_back("destroy"); }
  };
  doomed->addComponent<Dying>();
  engine::destroy(doomed.get());
  // Quit is a request, not an exit: the frame below still runs in full, destroy steps included,
  // and onAppQuit comes last.
  engine::Application::quit(7);
  struct Quitter : Component {
    void onAppQuit() override { events.push_back("quit"); }
  };
  o->addComponent<Quitter>();
  // The Focus component is added after this call and still hears the event, because delivery waits
  // for the next step.
  engine::Application::injectFocus(true);
  struct Focus : Component {
    void onAppFocus(bool) override { events.push_back("focus"); }
  };
  o->addComponent<Focus>();
  h.rt.postToMain([] { events.push_back("main-queue"); });
  h.step();
  EXPECT_EQ(events, (Steps{"focus", "main-queue", "input", "fixed", "physics", "update", "routine",
                           "delayed", "tween", "late", "render", "gui", "end-of-frame", "destroy",
                           "quit"}));
  EXPECT_TRUE(h.rt.finished());
  EXPECT_EQ(h.rt.exitCode(), 7);
}

TEST_F(Frame, FixedStepCountsFollowTheAccumulator) {
  struct Case {
    float timeScale;
    float fixedDelta;
    std::vector<int> stepsPerFrame;
  };
  // Each frame adds timeScale/60 to the accumulator and each fixed step takes fixedDelta out. In
  // the first row frame 1 holds 0.0167, too little for 0.02; frame 2 holds 0.0333, runs one step
  // and keeps 0.0133. The remainder shrinks by 0.0033 a frame and is used up in frame 6, so frame
  // 7 runs none. Rows two and three keep the same 5:6 ratio and so the same pattern; a 1/120 step
  // fits twice into each frame, and scale 0 adds nothing.
  const Case cases[] = {
      {1.0f, 0.02f, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
      {4.0f, 0.08f, {0, 1, 1, 1, 1, 1}},
      {0.5f, 0.01f, {0, 1, 1, 1, 1, 1}},
      {1.0f, 1.0f / 120.0f, {2, 2, 2}},
      {0.0f, 0.02f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // A new harness per case starts with an empty accumulator, which the leading 0 in the first
    // rows depends on.
    engine::test::Harness fresh;
    struct Counter : Component {
      void onFixedUpdate() override {
        ++count;
        EXPECT_TRUE(Time::inFixedStep());
        // Within a fixed step delta() reports the fixed length, so it does not show the frame's
        // own 1/60.
        EXPECT_FLOAT_EQ(Time::delta(), Time::fixedDelta());
      }
      int count = 0;
    };
    Time::setTimeScale(c.timeScale);
    Time::setFixedDelta(c.fixedDelta);
    auto& counter = SceneObject::create("C")->addComponent<Counter>();
    std::vector<int> got;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
      int before = counter.count;
      fresh.step();
      got.push_back(counter.count - before);
    }
    EXPECT_EQ(got, c.stepsPerFrame) << "scale " << c.timeScale << " step " << c.fixedDelta;
    EXPECT_FALSE(Time::inFixedStep());
  }
}

TEST_F(Frame, SixtyFramesAreOneSecondAndScaleAppliesToGameTimeOnly) {
  h.step(60);
  EXPECT_NEAR(Time::nowPrecise(), 1.0, 1e-6);
  EXPECT_EQ(Time::frameCount(), 60);
  Time::setTimeScale(2.0f);
  // At scale 2 these 30 frames add 30 * 2/60 = 1 s of game time, from 1 to 2, but only 0.5 s to
  // the unscaled and real clocks.
  h.step(30);
  EXPECT_NEAR(Time::nowPrecise(), 2.0, 1e-6);
  EXPECT_NEAR(Time::unscaledNow(), 1.5, 1e-5);
  EXPECT_NEAR(Time::realNow(), 1.5, 1e-5);
  EXPECT_NEAR(Time::delta(), 2.0f / 60.0f, 1e-7);
  EXPECT_NEAR(Time::unscaledDelta(), 1.0f / 60.0f, 1e-7);
  // A negative scale and a zero fixed step are both refused: the old values stay and each call
  // logs one warning.
  Time::setTimeScale(-1.0f);
  Time::setFixedDelta(0.0f);
  EXPECT_EQ(Time::timeScale(), 2.0f);
  EXPECT_EQ(Time::fixedDelta(), 0.02f);
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 2);
}

TEST_F(Frame, AComponentAddedDuringUpdateStartsAtTheNextFlushAndJoinsLater) {
  struct Spawner : Component {
    void onUpdate() override {
      // Without this flag every update would add another probe and frame 2 would log more than one
      // set of steps.
      if (spawned) return;
      spawned = true;
      auto& p = object().addComponent<PhaseProbe>();
      events.push_back(p.isActiveAndEnabled() ? "added-enabled" : "added-disabled");
    }
    bool spawned = false;
  };
  SceneObject::create("S")->addComponent<Spawner>();
  h.step();
  EXPECT_EQ(events, (Steps{"added-enabled"}));  // not started: no late update, no GUI pass
  events.clear();
  h.step();
  // Frame 2: the start flush before the fixed step starts it.
  EXPECT_EQ(events, (Steps{"start", "fixed", "update", "late", "gui"}));
}

TEST_F(Frame, ApplicationEventsArriveAtTheNextFrameOnlyToActiveEnabledComponents) {
  struct Listener : Component {
    void onAppPause(bool p) override { events.push_back(std::string(name) + (p ? ".pause" : ".resume")); }
    void onAppFocus(bool f) override { events.push_back(std::string(name) + (f ? ".focus" : ".blur")); }
    const char* name = "";
  };
  auto& a = SceneObject::create("A")->addComponent<Listener>();
  a.name = "a";
  auto& b = SceneObject::create("B")->addComponent<Listener>();
  b.name = "b";
  b.setEnabled(false);
  engine::Application::injectPause(true);
  // Both events wait in injection order, pause before focus, until the step; b is disabled by then
  // and hears neither.
  engine::Application::injectFocus(false);
  EXPECT_TRUE(events.empty());
  h.step();
  EXPECT_EQ(events, (Steps{"a.pause", "a.blur"}));
}

TEST_F(Frame, QuitRunsOnAppQuitThenDestroyStepsAndRunReturnsTheCode) {
  struct Quitting : Component {
    void onUpdate() override {
      if (Time::frameCount() == 3) engine::Application::quit(4);
    }
    void onAppQuit() override { events.push_back("quit"); }
    void onDisable() override { events.push_back("disable"); }
    void onDestroy() override { events.push_back("destroy"); }
  };
  auto o = SceneObject::create("Q");
  o->addComponent<Quitting>();
  // run() keeps stepping until the quit raised in frame 3, then tears the scene down before it
  // returns, which is why o is already empty below.
  EXPECT_EQ(h.rt.run(), 4);
  EXPECT_EQ(Time::frameCount(), 3);
  EXPECT_EQ(events, (Steps{"quit", "disable", "destroy"}));
  EXPECT_FALSE(o);
  h.step();  // after quit: nothing, a warning
  EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(Frame, RunHelpersStopAtTheirConditions) {
  // The condition never holds, so the limit of 5 frames ends the run and the result is false.
  EXPECT_FALSE(h.rt.runUntil([] { return false; }, 5));
  EXPECT_EQ(Time::frameCount(), 5);
  EXPECT_TRUE(h.stepUntil([] { return Time::frameCount() >= 8; }));
  EXPECT_EQ(Time::frameCount(), 8);
  // Durations turn into frames at 1/60 s: 0.5 s is 30 frames, 8 + 30 = 38, and 1 s more is 60,
  // giving 98.
  h.rt.runFor(0.5f);
  EXPECT_EQ(Time::frameCount(), 38);
  h.stepSeconds(1.0f);
  EXPECT_EQ(Time::frameCount(), 98);
}

TEST_F(Frame, MainThreadItemsPostedFromAnotherThreadRunAtStepThree) {
  int ran = 0;
  // Joining first means the item is certainly posted before the checks; ran is still 0 because
  // posting only queues it.
  std::thread([&] { h.rt.postToMain([&] { ++ran; }); }).join();
  EXPECT_EQ(ran, 0);
  h.step();
  EXPECT_EQ(ran, 1);
}

}  // namespace
