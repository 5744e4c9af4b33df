/*
 * Callbacks are queued with a delay, an owner and an optional name, then fired by a hand-stepped
 * frame loop at 1/60 s per frame. The tests log the frame each callback ran in, which fixes both
 * its timing and its order. Calls live apart from routines: stopping an owner's routines leaves
 * them pending, and only cancelling by id, name or owner removes them.
 */
#include "engine/routine/delayed_calls.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "test_clock.hpp"

namespace engine {
namespace {

using test::Loop;

TEST(DelayedCalls, CallsFireOnceByDueTimeThenSequenceAndNeverReplaceEachOther) {
  Loop loop;
  std::vector<std::string> log;
  auto at = [&](std::string s) {
    return [&log, &loop, s] { log.push_back(s + " " + std::to_string(loop.clock.frame())); };
  };
  // Frame 3 is at 0.05 s, so "late" fires there. The 0.02 s calls are not due at frame 1 (0.0167)
  // but are at frame 2 (0.0333).
  loop.calls.add(1, at("late"), 0.05f, "show");
  loop.calls.add(1, at("first"), 0.02f, "show");   // same name: both stay
  loop.calls.add(1, at("second"), 0.02f, "show");
  loop.calls.add(1, at("zero"), 0);
  // A negative delay counts as zero: the call keeps its place after "zero" instead of sorting
  // ahead of it.
  loop.calls.add(1, at("negative"), -3);
  EXPECT_TRUE(loop.calls.hasPending(1, "show"));
  loop.step(4);
  EXPECT_EQ(log, (std::vector<std::string>{"zero 1", "negative 1", "first 2", "second 2",
                                           "late 3"}));
  EXPECT_FALSE(loop.calls.hasPending(1, "show"));
  EXPECT_EQ(loop.calls.pendingCount(1), 0);
}

TEST(DelayedCalls, ADelayOfOneSecondFiresAtFrameSixty) {
  Loop loop;
  std::int64_t firedAt = -1;
  loop.calls.add(1, [&] { firedAt = loop.clock.frame(); }, 1.0f);
  // One step more than needed, so a call that came a frame late would record 61 rather than stay
  // at -1.
  loop.step(61);
  EXPECT_EQ(firedAt, 60);
}

TEST(DelayedCalls, CallsSurviveStoppingRoutinesAndDieWithCancel) {
  Loop loop;
  int kept = 0, cancelledByName = 0, cancelledAll = 0, byId = 0;
  loop.calls.add(1, [&] { ++kept; }, 0.1f, "kept");
  loop.calls.add(1, [&] { ++cancelledByName; }, 0.1f, "drop");
  loop.calls.add(1, [&] { ++cancelledByName; }, 0.2f, "drop");
  // Shares the name "kept" with the first call, to show that cancelling by id leaves its namesake
  // pending.
  const CallId id = loop.calls.add(1, [&] { ++byId; }, 0.1f, "kept");
  loop.calls.add(2, [&] { ++cancelledAll; }, 0.1f, "a");
  loop.calls.add(2, [&] { ++cancelledAll; }, 0.3f, "b");
  loop.scheduler.stopAll(1);
  loop.scheduler.stopAll(2);
  loop.calls.cancel(1, "drop");
  EXPECT_FALSE(loop.calls.hasPending(1, "drop"));
  EXPECT_TRUE(loop.calls.cancel(id));
  // A repeated cancel returns false because the id is no longer pending.
  EXPECT_FALSE(loop.calls.cancel(id));
  loop.calls.cancelAll(2);
  EXPECT_EQ(loop.calls.pendingCount(2), 0);
  loop.step(30);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(cancelledByName, 0);
  EXPECT_EQ(cancelledAll, 0);
  EXPECT_EQ(byId, 0);
}

TEST(DelayedCalls, ACallAddedWhileRunningFiresAtTheNextRunDue) {
  Loop loop;
  std::vector<std::string> log;
  loop.calls.add(1, [&] {
    log.push_back("outer " + std::to_string(loop.clock.frame()));
    // Already due when added, yet it must wait for the next run. Otherwise a call that re-adds
    // itself with zero delay would keep one run going forever.
    loop.calls.add(1, [&] { log.push_back("inner " + std::to_string(loop.clock.frame())); }, 0);
    loop.calls.add(1, [&] { log.push_back("tiny " + std::to_string(loop.clock.frame())); }, 1e-7f);
  }, 0);
  loop.step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer 1"}));
  loop.step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 2", "tiny 2"}));
}

TEST(DelayedCalls, AThrowingCallIsReportedAndTheNextStillRuns) {
  Loop loop;
  bool nextRan = false;
  loop.calls.add(3, [] { throw std::runtime_error("bad call"); }, 0, "explode");
  // An int has no what(), so the report carries a fixed text instead.
  loop.calls.add(3, [] { throw 42; }, 0, "odd");
  loop.calls.add(3, [&] { nextRan = true; }, 0);
  // An empty function is refused with id 0 and queues nothing, which is why only two reports
  // follow.
  EXPECT_EQ(loop.calls.add(3, {}, 0), 0u);
  loop.step();
  EXPECT_TRUE(nextRan);
  ASSERT_EQ(loop.reports.size(), 2u);
  EXPECT_EQ(loop.reports[0].name, "explode");
  EXPECT_EQ(loop.reports[0].what, "bad call");
  EXPECT_EQ(loop.reports[1].what, "unknown exception");
  EXPECT_EQ(loop.reports[1].owner, 3u);
}

}  // namespace
}  // namespace engine
