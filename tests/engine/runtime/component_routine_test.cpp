/*
 * Routines and delayed calls are started through a component, and the tests check how they follow
 * its life: enabling, deactivation, destruction. A harness steps the frames, and component methods
 * append to one global event list that is cleared before each test. Routines stop when the
 * component is deactivated or destroyed, while delayed calls outlast deactivation and end only
 * with the component. Methods can also be started by a registered name, and refused starts leave a
 * warning in the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::Component;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using Steps = std::vector<std::string>;

// Global, so that lambdas and coroutine bodies can reach it without a pointer to the fixture.
std::vector<std::string> events;

class Walker : public Component {
 public:
  // Restarted on every enable, as a poll loop does.
  void onEnable() override {
    // Off by default, so the other tests get a component that starts nothing by itself.
    if (restartOnEnable) startRoutine(loop(), "loop");
  }
  Routine loop() {
    events.push_back("loop.first");
    for (;;) {
      co_await engine::nextFrame();
      events.push_back("loop.tick");
    }
  }
  // Counts before it waits: the value is 1 right after the start and grows by one per frame.
  Routine counted(int* counter) {
    for (;;) {
      ++*counter;
      co_await engine::nextFrame();
    }
  }
  Routine stopsEverything() {
    events.push_back("before");
    // Stops the running routine as well. The next line still executes, but the await after it
    // never resumes.
    stopAllRoutines();
    events.push_back("rest of the step");
    co_await engine::nextFrame();
    events.push_back("never");
  }
  Routine waits(float s) {
    co_await engine::seconds(s);
    events.push_back("waited@" + std::to_string(engine::Time::frameCount()));
  }
  Routine fails() {
    co_await engine::nextFrame();
    throw std::runtime_error("routine broke");
  }
  Routine awaitsChild() {
    // Starts the failing routine as one of its own and awaits the handle, which stays available
    // afterwards to ask about the fault.
    RoutineHandle h = startRoutine(fails(), "fails");
    co_await h;
    events.push_back(h.faulted() ? "awaiter resumed (faulted)" : "awaiter resumed");
  }
  void ping() { events.push_back("ping"); }
  Routine named(int n) {
    events.push_back("named " + std::to_string(n));
    // Has nothing to wait for. The co_return is what makes this a coroutine that can be started as
    // a Routine.
    co_return;
  }
  bool restartOnEnable = false;
};

void registerWalker(engine::TypeRegistry& r) {
  r.component<Walker>("Walker")
      .message("Ping", &Walker::ping)
      .routine("Named", &Walker::named);
}

class ComponentRoutines : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  // Built anew for each test, with the type registration that lookups by name depend on.
  engine::test::Harness h{{{registerWalker}}};
};

TEST_F(ComponentRoutines, FirstStepRunsInsideStartAndDeactivationStopsUntilOnEnableRestarts) {
  auto o = SceneObject::create("W");
  auto& w = o->addComponent<Walker>();
  w.restartOnEnable = true;
  // The component was enabled when it was added, before the flag was set. Switching it off and on
  // makes onEnable run again and see the flag.
  w.setEnabled(false);
  w.setEnabled(true);
  EXPECT_EQ(events, (Steps{"loop.first"}));
  h.step(2);
  EXPECT_EQ(events, (Steps{"loop.first", "loop.tick", "loop.tick"}));
  events.clear();
  o->setActive(false);
  EXPECT_EQ(w.runningRoutineCount(), 0);
  h.step(2);
  EXPECT_TRUE(events.empty());
  // Reactivation runs onEnable, which starts a new loop. The old one is gone, so a single step
  // yields one tick, not two.
  o->setActive(true);
  h.step();
  EXPECT_EQ(events, (Steps{"loop.first", "loop.tick"}));
  EXPECT_EQ(w.runningRoutineCount(), 1);  // exactly one, not a leftover plus a new one
}

TEST_F(ComponentRoutines, ARoutineStartedInWakeRunsAndKeepsRunningThroughTheEnable) {
  struct Early : Walker {
    // Starts the loop on waking. restartOnEnable stays false, so a count of one means that
    // enabling neither stopped nor doubled it.
    void onWake() override { startRoutine(loop(), "loop"); }
  };
  auto& e = SceneObject::create("E")->addComponent<Early>();
  h.step();
  EXPECT_EQ(events, (Steps{"loop.first", "loop.tick"}));
  EXPECT_EQ(e.runningRoutineCount(), 1);
}

TEST_F(ComponentRoutines, StartOnAnInactiveOrDisabledComponentIsRefusedWithAWarning) {
  auto o = SceneObject::create("Hidden");
  auto& w = o->addComponent<Walker>();
  o->setActive(false);
  // Calling loop() only creates the coroutine. Its body has not begun, so a refused start leaves
  // no "loop.first" event.
  RoutineHandle refused = w.startRoutine(w.loop());
  EXPECT_FALSE(refused);
  EXPECT_TRUE(events.empty());
  o->setActive(true);
  // The second refusal has a different cause: the object is active again but the component is
  // disabled. Each refusal logs one warning, two in all.
  w.setEnabled(false);
  EXPECT_FALSE(w.startRoutine(w.loop(), "loop"));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "startRoutine refused"), 2);
}

TEST_F(ComponentRoutines, StopByNameEndsEveryInstanceAndStopAllFromInsideEndsAtTheNextAwait) {
  auto& w = SceneObject::create("W")->addComponent<Walker>();
  int a = 0, b = 0, other = 0;
  w.startRoutine(w.counted(&a), "move");
  w.startRoutine(w.counted(&b), "move");
  w.startRoutine(w.counted(&other), "other");
  h.step();
  // Both "move" counters stand at 2 here, one from the start and one from the step. Only "other"
  // goes on, to 4 after two more frames.
  w.stopRoutine("move");
  h.step(2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(other, 4);

  // Its first step runs inside this call, so everything is stopped before the next frame and
  // "other" stays at 4.
  w.startRoutine(w.stopsEverything());
  h.step(2);
  EXPECT_EQ(events, (Steps{"before", "rest of the step"}));
  EXPECT_EQ(w.runningRoutineCount(), 0);
  EXPECT_EQ(other, 4);  // stop-all took the other routine too
}

TEST_F(ComponentRoutines, SecondsAtSixtyFramesResumeOnTheFirstFrameThatReachesTheTime) {
  auto& w = SceneObject::create("W")->addComponent<Walker>();
  w.startRoutine(w.waits(0.05f));   // started at frame 0, due 0.05: frame 3
  w.startRoutine(w.waits(1.0f));    // frame 60
  h.step(60);
  EXPECT_EQ(events, (Steps{"waited@3", "waited@60"}));
}

TEST_F(ComponentRoutines, DelayedCallsAreIndependentSurviveDeactivationAndDieWithTheComponent) {
  auto o = SceneObject::create("W");
  auto& w = o->addComponent<Walker>();
  w.callLater([] { events.push_back("first"); }, 0.05f, "show");
  w.callLater([] { events.push_back("second"); }, 0.05f, "show");
  EXPECT_TRUE(w.hasPendingCall("show"));
  o->setActive(false);
  // Neither deactivating the object nor stopping its routines touches the calls. Both fire in the
  // third frame, when 0.05 s is reached.
  w.stopAllRoutines();
  h.step(3);
  EXPECT_EQ(events, (Steps{"first", "second"}));
  EXPECT_FALSE(w.hasPendingCall("show"));

  events.clear();
  o->setActive(true);
  w.callLater([] { events.push_back("late"); }, 0.1f);
  // A non-zero id means the registered name was found and the call was queued.
  EXPECT_EQ(w.callLater("Ping", 0.0f) != 0, true);
  h.step();
  EXPECT_EQ(events, (Steps{"ping"}));
  // The 0.1 s call is still pending after one frame. Ten more frames would pass its due time, so
  // its absence shows that it went with the component.
  engine::destroy(&w);
  h.step(10);
  EXPECT_EQ(events, (Steps{"ping"}));
}

class LaterInUpdate : public Component {
 public:
  void onUpdate() override {
    if (!armed) return;
    // Cleared first so that later updates do not queue another call.
    armed = false;
    callLater([] { events.push_back("zero-delay@" + std::to_string(engine::Time::frameCount())); },
              0.0f);
    events.push_back("armed@" + std::to_string(engine::Time::frameCount()));
  }
  bool armed = true;
};

TEST_F(ComponentRoutines, AZeroDelayCallMadeInUpdateFiresNextFrame) {
  SceneObject::create("L")->addComponent<LaterInUpdate>();
  h.step(3);
  // The callback logs the frame it runs in, so "zero-delay@2" shows that even a zero delay waits
  // until the frame after the update that made it.
  EXPECT_EQ(events, (Steps{"armed@1", "zero-delay@2"}));
}

TEST_F(ComponentRoutines, AThrowingRoutineIsLoggedAndItsAwaiterResumes) {
  // One error is expected: the failing routine's. Its awaiter resumes normally and adds none.
  h.expectErrors(1);
  auto& w = SceneObject::create("Ship")->addComponent<Walker>();
  w.startRoutine(w.awaitsChild(), "awaiter");
  // The exception comes in frame 1. The two extra frames would show a second report or a second
  // resume.
  h.step(3);
  EXPECT_EQ(events, (Steps{"awaiter resumed (faulted)"}));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error,
                                    "Walker on 'Ship' routine 'fails': routine broke"),
            1);
  EXPECT_EQ(h.rt.errorCount(), 1);
}

TEST_F(ComponentRoutines, RoutinesAndMethodsStartByRegisteredName) {
  auto& w = SceneObject::create("W")->addComponent<Walker>();
  // The argument is passed on to the method, which runs to its end inside this call.
  w.startRoutine("Named", 5);
  EXPECT_EQ(events, (Steps{"named 5"}));
  // An unknown name gives an empty handle here and id 0 for the delayed call, with one warning
  // each.
  EXPECT_FALSE(w.startRoutine("Missing"));
  EXPECT_EQ(w.callLater("Missing", 1.0f), 0u);
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 2);
}

TEST_F(ComponentRoutines, DestroyStopsRoutinesAtOnce) {
  auto o = SceneObject::create("W");
  auto& w = o->addComponent<Walker>();
  int n = 0;
  w.startRoutine(w.counted(&n));
  engine::destroy(o.get());
  h.step(3);
  // The 1 comes from the first step inside startRoutine. No frame after the destroy adds to it.
  EXPECT_EQ(n, 1);
}

}  // namespace
