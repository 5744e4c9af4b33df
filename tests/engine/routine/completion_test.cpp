/*
 * Routines block on a shared one-shot event, and the tests check who resumes, when and in what
 * order once it completes. A frame loop is stepped by hand while routines append to a log, so
 * order and timing show as log contents. Copies of the event passed to several routines act on one
 * event. Stopping a waiter removes it from the event, whether the stop comes from outside or in
 * the same step as the completion.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/routine/scheduler.hpp"
#include "test_clock.hpp"

namespace engine {
namespace {

using test::Loop;

Routine awaitCompletion(Completion done, std::vector<std::string>* log, std::string name) {
  log->push_back(name + " waits");
  co_await done.wait();
  log->push_back(name + " resumed");
  co_await nextFrame();
  log->push_back(name + " next frame");
}

Routine throwWhenCompleted(Completion done) {
  co_await done.wait();
  throw std::runtime_error("after the event");
}

TEST(Completion, CompleteResumesEveryAwaiterInsideTheCall) {
  Loop loop;
  Completion done;
  std::vector<std::string> log;
  loop.scheduler.start(awaitCompletion(done, &log, "a"), 1);
  loop.scheduler.start(awaitCompletion(done, &log, "b"), 2);
  RoutineHandle thrower = loop.scheduler.start(throwWhenCompleted(done), 4, "thrower");
  // Two frames pass without adding to the log: time alone does not release a waiter, only
  // complete() does.
  loop.step(2);
  EXPECT_EQ(log.size(), 2u);
  done.complete();
  EXPECT_EQ(log, (std::vector<std::string>{"a waits", "b waits", "a resumed", "b resumed"}));
  // Resumed through the scheduler's guard: the throw ends it as faulted, reported once.
  EXPECT_TRUE(thrower.faulted());
  EXPECT_FALSE(thrower.running());
  ASSERT_EQ(loop.reports.size(), 1u);
  EXPECT_EQ(loop.reports[0].what, "after the event");
  EXPECT_TRUE(done.completed());
  done.complete();   // one-shot
  // Both waiters are now parked on nextFrame, so this step adds one line each: 4 + 2 = 6. The
  // second complete() above added nothing.
  loop.step();
  EXPECT_EQ(log.size(), 6u);

  // Already completed: the await goes on at once.
  log.clear();
  loop.scheduler.start(awaitCompletion(done, &log, "c"), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"c waits", "c resumed"}));
}

// A module's own awaitable: a transfer that aborts when its awaiting routine is stopped.
class FakeTransfer {
 public:
  CompletionWait operator co_await() {
    // The callback runs when the waiting routine is stopped, not when the transfer finishes. It
    // captures this, so the transfer must outlive the wait.
    return done_.wait([this] { ++aborted; });
  }
  void finish() { done_.complete(); }
  int aborted = 0;

 private:
  Completion done_;
};

Routine awaitTransfer(FakeTransfer* transfer, bool* resumed) {
  co_await *transfer;
  *resumed = true;
}

TEST(Completion, ARoutineStoppedWhileWaitingIsDroppedAndItsAwaiterReleased) {
  Loop loop;
  FakeTransfer stopped, finished;
  bool stoppedResumed = false, finishedResumed = false;
  RoutineHandle h = loop.scheduler.start(awaitTransfer(&stopped, &stoppedResumed), 1);
  loop.scheduler.start(awaitTransfer(&finished, &finishedResumed), 2);

  // Only owner 1 is stopped. Its abort callback runs inside this call, and the later finish()
  // finds nobody to resume.
  loop.scheduler.stopAll(1);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(stopped.aborted, 1);
  stopped.finish();
  EXPECT_FALSE(stoppedResumed);

  finished.finish();
  EXPECT_TRUE(finishedResumed);
  EXPECT_EQ(finished.aborted, 0);
}

Routine completeOther(Completion other, RoutineHandle* victim, bool* after) {
  co_await nextFrame();
  victim->stop();      // stopped while waiting; its frame is freed after this step
  other.complete();    // so complete() must skip it
  *after = true;
}

TEST(Completion, CompletingFromInsideARoutineSkipsAWaiterStoppedInTheSameStep) {
  Loop loop;
  Completion done;
  std::vector<std::string> log;
  bool after = false;
  RoutineHandle victim = loop.scheduler.start(awaitCompletion(done, &log, "victim"), 1);
  loop.scheduler.start(awaitCompletion(done, &log, "other"), 2);
  // Started last, so both waits are already registered when this routine acts in frame 1.
  loop.scheduler.start(completeOther(done, &victim, &after), 3);
  loop.step();
  EXPECT_TRUE(after);
  // "other" resumes inside complete() and then awaits the next frame, so its third line is not due
  // within this single step.
  EXPECT_EQ(log, (std::vector<std::string>{"victim waits", "other waits", "other resumed"}));
}

}  // namespace
}  // namespace engine
