/*
 * Coroutines are started on a scheduler under an owner and an optional name, then driven frame by
 * frame with a manual clock. The first step runs inside start(), and later ones run in the frame
 * or end-of-frame phase, or inside the call that ends whatever they await. The tests observe this
 * through flags, counters and logs whose addresses are passed into the routines, so those
 * variables must outlive the routines' last use of them. They cover child chains, timed and
 * conditional waits, resume order, stopping from outside and inside, and exceptions.
 */
#include "engine/routine/routine.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/scheduler.hpp"
#include "test_clock.hpp"

namespace engine {
namespace {

using test::Loop;
using test::TestClock;

// Sets *flag when destroyed: shows that a stopped frame ran its locals' destructors.
struct Guard {
  bool* flag;
  ~Guard() { *flag = true; }
};

// The counter tells the two steps apart: 1 after start(), 2 once the frame wait is over.
Routine stepThenWait(int* steps) {
  ++*steps;
  co_await nextFrame();
  ++*steps;
}

TEST(Routine, FirstStepRunsInsideStartAndTheNextInTheNextFrame) {
  Loop loop;
  int steps = 0;
  RoutineHandle h = loop.scheduler.start(stepThenWait(&steps), 7, "run");
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(h.running());
  EXPECT_EQ(loop.scheduler.runningCount(7), 1);
  loop.step();
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(h.running());
  EXPECT_FALSE(h.faulted());
  EXPECT_EQ(loop.scheduler.runningCount(7), 0);
}

TEST(Routine, AnEmptyRoutineIsRefusedWithAnEmptyHandle) {
  Loop loop;
  // A default-constructed Routine holds no coroutine, so there is nothing to start.
  Routine empty;
  RoutineHandle h = loop.scheduler.start(std::move(empty), 1, "none");
  EXPECT_FALSE(h);
  EXPECT_FALSE(h.running());
  h.stop();   // harmless
}

// ---- child awaits ----

Routine leaf(int waits) {
  // With waits at 0 the loop never suspends, so the child ends inside its parent's await.
  for (int i = 0; i < waits; ++i) co_await nextFrame();
}

// Recurses until depth reaches 1, then awaits the leaf. Depth 4 therefore puts four of these
// frames between the measuring routine and the leaf, all waiting on one another.
Routine middle(int depth, int waits) {
  if (depth <= 1) {
    co_await leaf(waits);
  } else {
    co_await middle(depth - 1, waits);
  }
}

Routine measureChild(TestClock* clock, int depth, int waits, std::int64_t* elapsed, bool* after) {
  const std::int64_t before = clock->frame();
  co_await middle(depth, waits);
  *elapsed = clock->frame() - before;
  *after = true;
  // Keeps the routine alive after the measurement, so that the test can still count it as running.
  co_await nextFrame();
}

TEST(Routine, ChildAwaitCostsOnlyTheChildsOwnFrames) {
  struct Case {
    int depth;   // 1: parent awaits a leaf; more: a chain of children
    int waits;   // nextFrame awaits in the innermost child
    std::int64_t frames;
  };
  // The frames column equals waits whatever the depth: {4, 1, 1} passes through four levels and
  // still costs one frame, and {4, 0, 0} finishes inside start().
  const Case cases[] = {{1, 0, 0}, {1, 1, 1}, {4, 0, 0}, {4, 1, 1}, {3, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("depth " + std::to_string(c.depth) + " waits " + std::to_string(c.waits));
    Loop loop;
    std::int64_t elapsed = -1;
    bool after = false;
    loop.scheduler.start(measureChild(&loop.clock, c.depth, c.waits, &elapsed, &after), 1);
    // The parent goes on in the very phase the child ends in.
    for (int i = 0; i < c.waits; ++i) {
      EXPECT_FALSE(after);
      loop.step();
    }
    EXPECT_TRUE(after);
    EXPECT_EQ(elapsed, c.frames);
    // A whole chain counts as one running routine, because awaited children are not counted
    // separately.
    EXPECT_EQ(loop.scheduler.runningCount(1), 1);
  }
}

Routine guardedLeaf(bool* destroyed, bool* resumed) {
  Guard g{destroyed};
  co_await nextFrame();
  *resumed = true;
}

// Parent and child share the resumed flag, so a single check covers both bodies.
Routine guardedParent(bool* parentDestroyed, bool* childDestroyed, bool* resumed) {
  Guard g{parentDestroyed};
  co_await guardedLeaf(childDestroyed, resumed);
  *resumed = true;
}

TEST(Routine, StoppingTheOwnerStopsTheWholeChainAndRunsEveryFramesDestructors) {
  Loop loop;
  bool parentDestroyed = false, childDestroyed = false, resumed = false;
  loop.scheduler.start(guardedParent(&parentDestroyed, &childDestroyed, &resumed), 3, "chain");
  EXPECT_EQ(loop.scheduler.runningCount(3), 1);
  loop.scheduler.stopAll(3);
  // From outside any resumption the frames go at once.
  EXPECT_TRUE(childDestroyed);
  EXPECT_TRUE(parentDestroyed);
  EXPECT_EQ(loop.scheduler.runningCount(3), 0);
  // Frames 1 to 3 would have resumed the leaf's wait had it stayed queued.
  loop.step(3);
  EXPECT_FALSE(resumed);
}

// ---- waits ----

Routine waitOnce(std::function<RoutineWait()> make, TestClock* clock, std::int64_t* resumedAt) {
  RoutineWait wait = make();
  co_await wait;
  *resumedAt = clock->frame();
}

TEST(Routine, WaitsResumeAtTheExpectedFrame) {
  struct Case {
    const char* name;
    std::function<RoutineWait()> make;
    double scale;
    std::int64_t frames;
  };
  const std::vector<Case> cases = {
      {"nextFrame", [] { return nextFrame(); }, 1, 1},
      {"seconds(0.05)", [] { return seconds(0.05f); }, 1, 3},
      {"seconds(1)", [] { return seconds(1); }, 1, 60},
      {"seconds(0)", [] { return seconds(0); }, 1, 1},
      {"seconds(-1)", [] { return seconds(-1); }, 1, 1},
      {"seconds(1) at scale 10", [] { return seconds(1); }, 10, 6},
      {"realSeconds(1) at scale 10", [] { return realSeconds(1); }, 10, 60},
      {"realSeconds(0)", [] { return realSeconds(0); }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loop loop;
    // Scale multiplies game time only. At scale 10 each frame adds 10/60 s, so seconds(1) is
    // reached after 6 frames, while realSeconds(1) still needs 60.
    loop.clock.scale = c.scale;
    std::int64_t resumedAt = -1;
    loop.scheduler.start(waitOnce(c.make, &loop.clock, &resumedAt), 1);
    // Runs up to two frames past the expected one, so a late resume shows its actual frame and a
    // lost one ends the loop with -1.
    for (std::int64_t f = 1; f <= c.frames + 2 && resumedAt < 0; ++f) loop.step();
    EXPECT_EQ(resumedAt, c.frames);
  }
}

TEST(Routine, TimeScaleZeroFreezesAGameTimeWait) {
  Loop loop;
  // Game time stands still for the first 30 frames while frames keep counting. At scale 1 the 0.1
  // s wait then needs 6 more, giving frame 36.
  loop.clock.scale = 0;
  std::int64_t resumedAt = -1;
  loop.scheduler.start(waitOnce([] { return seconds(0.1f); }, &loop.clock, &resumedAt), 1);
  loop.step(30);
  EXPECT_EQ(resumedAt, -1);
  loop.clock.scale = 1;
  loop.step(6);
  EXPECT_EQ(resumedAt, 36);
}

Routine sixtyTicks(int* ticks) {
  for (int i = 0; i < 60; ++i) {
    // As a float, 1.0f / 60 is slightly larger than the double 1.0 / 60 the clock adds per frame.
    // An exact comparison would find each wait not quite due and lose a frame, so the scheduler
    // has to tolerate the difference.
    co_await seconds(1.0f / 60);
    ++*ticks;
  }
}

TEST(Routine, SixtyWaitsOfOneSixtiethTakeSixtyFrames) {
  Loop loop;
  int ticks = 0;
  loop.scheduler.start(sixtyTicks(&ticks), 1);
  for (int f = 1; f <= 60; ++f) {
    loop.step();
    // Checked in every frame, so one slipped tick fails where it happens instead of being hidden
    // in the total.
    ASSERT_EQ(ticks, f);
  }
}

// Counts one step before the condition and one after, so steps == 1 means the routine is still
// waiting.
Routine untilFlag(const bool* flag, int* steps) {
  ++*steps;
  co_await until([flag] { return *flag; });
  ++*steps;
}

TEST(Routine, UntilGoesOnAtOnceWhenTrueOtherwiseAtTheFirstPhaseItHolds) {
  Loop loop;
  bool flag = true;
  int steps = 0;
  RoutineHandle h = loop.scheduler.start(untilFlag(&flag, &steps), 1);
  // The condition already held, so the body ran to its end inside start() without a frame passing.
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(h.running());

  flag = false;
  steps = 0;
  h = loop.scheduler.start(untilFlag(&flag, &steps), 1);
  loop.step(3);
  EXPECT_EQ(steps, 1);
  flag = true;
  loop.step();
  EXPECT_EQ(steps, 2);
}

Routine throwingPredicate(bool* caught) {
  try {
    // A local of the coroutine lives in its frame, so the predicate's reference to it stays valid
    // across the suspension.
    int calls = 0;
    co_await until([&calls]() -> bool {
      // The first evaluation happens at the await and returns false, which suspends the routine.
      // The second happens in the frame phase and throws, and the exception surfaces at the
      // co_await, inside the try block.
      if (++calls > 1) throw std::runtime_error("bad predicate");
      return false;
    });
  } catch (const std::runtime_error&) {
    *caught = true;
  }
}

TEST(Routine, AnUntilPredicateThrowingInAPhaseThrowsOutOfTheAwait) {
  Loop loop;
  bool caught = false;
  loop.scheduler.start(throwingPredicate(&caught), 1);
  loop.step();
  EXPECT_TRUE(caught);
  // The body caught the exception, so it never reached the scheduler as a fault.
  EXPECT_TRUE(loop.reports.empty());
}

Routine endOfFrameTwice(std::vector<std::string>* log, TestClock* clock) {
  co_await endOfFrame();
  log->push_back("eof " + std::to_string(clock->frame()));
  co_await endOfFrame();   // begun inside the end-of-frame phase: the next frame's
  log->push_back("eof " + std::to_string(clock->frame()));
}

Routine logAfterNextFrame(std::vector<std::string>* log, TestClock* clock) {
  co_await nextFrame();
  log->push_back("frame " + std::to_string(clock->frame()));
}

TEST(Routine, EndOfFrameResumesInTheEndOfFramePhase) {
  Loop loop;
  std::vector<std::string> log;
  // Advancing by hand lets the routines start within frame 1 and the two phases be checked
  // separately.
  loop.clock.advance();   // frame 1, before its phases
  loop.scheduler.start(endOfFrameTwice(&log, &loop.clock), 1);
  loop.scheduler.start(logAfterNextFrame(&log, &loop.clock), 1);
  loop.scheduler.runFramePhase();
  // Nothing resumes yet: one routine waits for the end of the frame, and the nextFrame begun in
  // frame 1 is not satisfied by frame 1's own frame phase.
  EXPECT_TRUE(log.empty());
  loop.scheduler.runEndOfFramePhase();
  EXPECT_EQ(log, (std::vector<std::string>{"eof 1"}));
  loop.step();
  // In frame 2 the frame phase runs before the end-of-frame phase, hence "frame 2" ahead of "eof
  // 2".
  EXPECT_EQ(log, (std::vector<std::string>{"eof 1", "frame 2", "eof 2"}));
}

Routine logAfter(float t, std::string name, std::vector<std::string>* log) {
  co_await seconds(t);
  log->push_back(name);
}

Routine spawnAndLog(RoutineScheduler* s, std::vector<std::string>* log) {
  co_await nextFrame();
  log->push_back("spawner");
  // Started inside the phase: its wait is for a later frame, even though it is due.
  s->start(logAfter(0, "spawned", log), 2);
  co_await nextFrame();
  log->push_back("spawner again");
}

TEST(Routine, APhaseResumesByDueTimeThenWaitOrderAndNotWaitsBegunInIt) {
  Loop loop;
  std::vector<std::string> log;
  // Started first but resumed last of the three: 0.03 sorts after 0.02. The two equal delays keep
  // the order in which their waits began.
  loop.scheduler.start(logAfter(0.03f, "late", &log), 1);
  loop.scheduler.start(logAfter(0.02f, "early a", &log), 1);
  loop.scheduler.start(logAfter(0.02f, "early b", &log), 1);
  loop.step();
  EXPECT_TRUE(log.empty());
  loop.scheduler.start(spawnAndLog(&loop.scheduler, &log), 1);
  loop.step();   // t = 0.033: all three due; the spawner's nextFrame (due 1/60) sorts first
  EXPECT_EQ(log, (std::vector<std::string>{"spawner", "early a", "early b", "late"}));
  loop.step();
  EXPECT_EQ(log.size(), 6u);
  // Both waits began during frame 2, "spawned" first, so they resume in that order in frame 3.
  EXPECT_EQ(log[4], "spawned");
  EXPECT_EQ(log[5], "spawner again");
}

// ---- stopping ----

Routine loopForever(int* ticks) {
  for (;;) {
    co_await nextFrame();
    ++*ticks;
  }
}

// Same name and same owner must both match. After one shared frame the two stopped counters stay
// at 1, while the others get two more frames and reach 3.
TEST(Routine, StopNamedEndsEveryInstanceOfThatNameOnlyOnThatOwner) {
  Loop loop;
  int moveA = 0, moveB = 0, other = 0, otherOwner = 0;
  RoutineHandle a = loop.scheduler.start(loopForever(&moveA), 1, "move");
  RoutineHandle b = loop.scheduler.start(loopForever(&moveB), 1, "move");
  loop.scheduler.start(loopForever(&other), 1, "other");
  loop.scheduler.start(loopForever(&otherOwner), 2, "move");
  loop.step();
  loop.scheduler.stopNamed(1, "move");
  EXPECT_FALSE(a.running());
  EXPECT_FALSE(b.running());
  EXPECT_EQ(loop.scheduler.runningCount(1), 1);
  EXPECT_EQ(loop.scheduler.runningCount(2), 1);
  loop.step(2);
  EXPECT_EQ(moveA, 1);
  EXPECT_EQ(moveB, 1);
  EXPECT_EQ(other, 3);
  EXPECT_EQ(otherOwner, 3);
}

Routine stopAllFromInside(RoutineScheduler* s, bool readyAwait, bool* restRan, bool* resumed,
                          bool* destroyed) {
  Guard g{destroyed};
  co_await nextFrame();
  // Stops this very routine while it is executing. Its frame cannot be freed under the running
  // code, so the body continues to its next await and ends there.
  s->stopAll(5);
  *restRan = true;   // the rest of the step still runs
  if (readyAwait) {
    co_await until([] { return true; });   // would go on at once if it were still running
  } else {
    co_await nextFrame();
  }
  *resumed = true;
}

Routine guardedForever(bool* destroyed, int* ticks) {
  Guard g{destroyed};
  for (;;) {
    co_await nextFrame();
    ++*ticks;
  }
}

TEST(Routine, StopAllFromInsideEndsTheRoutineAtItsNextAwait) {
  // Both kinds of next await are tried, because one that is ready at once could otherwise slip
  // past the stop without ever suspending.
  for (bool readyAwait : {false, true}) {
    SCOPED_TRACE(readyAwait ? "next await ready at once" : "next await is nextFrame");
    Loop loop;
    bool restRan = false, resumed = false, destroyed = false, siblingDestroyed = false;
    int siblingTicks = 0;
    RoutineHandle h = loop.scheduler.start(
        stopAllFromInside(&loop.scheduler, readyAwait, &restRan, &resumed, &destroyed), 5, "self");
    // Started second, so in frame 1 the first routine stops it before its turn. That is why
    // siblingTicks stays 0.
    loop.scheduler.start(guardedForever(&siblingDestroyed, &siblingTicks), 5, "sibling");
    loop.step();
    EXPECT_TRUE(restRan);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(siblingDestroyed);
    EXPECT_EQ(loop.scheduler.runningCount(5), 0);
    loop.step(2);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(siblingTicks, 0);
  }
}

// Unlike the routine above, this one reaches no await after the stop, so it ends by returning. The
// scheduler must still free its frame and wake its awaiters.
Routine stopSelfThenReturn(RoutineHandle* self, bool* destroyed, bool* reachedEnd) {
  Guard g{destroyed};
  co_await nextFrame();
  self->stop();
  *reachedEnd = true;   // no further await: the body simply ends
}



TEST(Routine, TheSchedulerFreesRemainingFramesWhenDestroyed) {
  bool destroyed = false;
  int ticks = 0;
  // Declared outside the inner scope so that it outlives the scheduler it refers to.
  RoutineHandle h;
  {
    Loop loop;
    h = loop.scheduler.start(guardedForever(&destroyed, &ticks), 1);
  }
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(h.running());
  h.stop();   // the scheduler is gone; the handle stays safe
}

// ---- exceptions and awaiting handles ----

struct NotAnException {};

Routine throwAfterFrame(bool standard) {
  co_await nextFrame();
  if (standard) throw std::runtime_error("boom");
  // This type does not derive from std::exception, so no message can be read from it.
  throw NotAnException{};
}

Routine awaitChild(bool standard, bool* resumed) {
  // A child's exception is not rethrown here: the parent resumes normally and sets its flag.
  co_await throwAfterFrame(standard);
  *resumed = true;
}

// Awaits a separately started routine by its handle, and reads the fault state only after that
// routine has ended.
Routine awaitHandle(RoutineHandle target, bool* resumed, bool* sawFault) {
  co_await target;
  *resumed = true;
  *sawFault = target.faulted();
}

TEST(Routine, AThrowingRoutineIsReportedOnceAndItsAwaitersResume) {
  for (bool standard : {true, false}) {
    SCOPED_TRACE(standard ? "std::exception" : "other exception");
    Loop loop;
    bool childParentResumed = false, handleResumed = false, sawFault = false;
    loop.scheduler.start(awaitChild(standard, &childParentResumed), 4, "parent");
    RoutineHandle thrower = loop.scheduler.start(throwAfterFrame(standard), 9, "thrower");
    loop.scheduler.start(awaitHandle(thrower, &handleResumed, &sawFault), 4, "waiter");
    // One step covers it all: both throwers fail in frame 1, and the parent and the waiter resume
    // within the same frame.
    loop.step();

    ASSERT_EQ(loop.reports.size(), 2u);
    // The child's fault is reported under the owner and name of the routine that was started,
    // since the child has none of its own.
    EXPECT_EQ(loop.reports[0].owner, 4u);
    EXPECT_EQ(loop.reports[0].name, "parent");
    EXPECT_EQ(loop.reports[1].owner, 9u);
    EXPECT_EQ(loop.reports[1].name, "thrower");
    EXPECT_EQ(loop.reports[1].what, standard ? "boom" : "unknown exception");
    EXPECT_TRUE(childParentResumed);
    EXPECT_TRUE(handleResumed);
    EXPECT_TRUE(sawFault);
    EXPECT_TRUE(thrower.faulted());
    EXPECT_FALSE(thrower.running());
    // Without an owner the count spans all owners.
    EXPECT_EQ(loop.scheduler.runningCount(), 0);
    loop.step();
    EXPECT_EQ(loop.reports.size(), 2u);
  }
}

Routine throwAtOnce() {
  throw std::logic_error("first step");
  // Never reached, but its presence is what makes the function a coroutine. Without it the throw
  // would happen in the plain call, before start() is entered.
  co_return;
}

TEST(Routine, AFirstStepThatThrowsIsReportedInsideStart) {
  Loop loop;
  // The exception does not leave start(): a handle still comes back, already ended and marked as
  // faulted.
  RoutineHandle h = loop.scheduler.start(throwAtOnce(), 2, "eager");
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(h.faulted());
  ASSERT_EQ(loop.reports.size(), 1u);
  EXPECT_EQ(loop.reports[0].what, "first step");
}

TEST(Routine, AwaitingAHandleResumesWhenItIsStoppedOrAtOnceIfNotRunning) {
  Loop loop;
  int ticks = 0;
  // sawFault starts as true so that a later false proves the waiter wrote it.
  bool resumed = false, sawFault = true;
  RoutineHandle target = loop.scheduler.start(loopForever(&ticks), 1, "target");
  loop.scheduler.start(awaitHandle(target, &resumed, &sawFault), 2, "waiter");
  loop.step(2);
  EXPECT_FALSE(resumed);
  // The waiter belongs to another owner, so it survives the stop and resumes inside this call. A
  // stop is not a fault.
  loop.scheduler.stop(target);
  EXPECT_TRUE(resumed);
  EXPECT_FALSE(sawFault);

  resumed = false;
  RoutineHandle h = loop.scheduler.start(awaitHandle(target, &resumed, &sawFault), 2);
  EXPECT_TRUE(resumed);
  EXPECT_FALSE(h.running());
  resumed = false;
  // An empty handle counts as not running, so awaiting it goes on at once.
  loop.scheduler.start(awaitHandle(RoutineHandle(), &resumed, &sawFault), 2);
  EXPECT_TRUE(resumed);
}

TEST(Routine, StoppingItselfWithoutAnotherAwaitFinishesTheStepThenWakesItsAwaiter) {
  Loop loop;
  bool destroyed = false, reachedEnd = false, waiterResumed = false, sawFault = true;
  RoutineHandle h;
  // The routine keeps the address of h, which is assigned only when start() returns. That is in
  // time, because the first step suspends before reading it and the stop happens in frame 1.
  h = loop.scheduler.start(stopSelfThenReturn(&h, &destroyed, &reachedEnd), 1);
  loop.scheduler.start(awaitHandle(h, &waiterResumed, &sawFault), 2);
  loop.step();
  EXPECT_TRUE(reachedEnd);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(waiterResumed);
  EXPECT_FALSE(sawFault);
  EXPECT_FALSE(h.running());
  EXPECT_FALSE(h.faulted());
}

TEST(Routine, AnAwaiterOfTheSameOwnerStoppedTogetherDoesNotResume) {
  Loop loop;
  int ticks = 0;
  bool resumed = false, sawFault = false;
  RoutineHandle target = loop.scheduler.start(loopForever(&ticks), 1, "target");
  loop.scheduler.start(awaitHandle(target, &resumed, &sawFault), 1, "waiter");
  // Stopping the target would normally wake its waiter, as in the tests above. Here the waiter is
  // stopped by the same call, so it must not run even one more step.
  loop.scheduler.stopAll(1);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(loop.scheduler.runningCount(1), 0);
}

}  // namespace
}  // namespace engine
