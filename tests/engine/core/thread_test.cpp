/*
 * Starts engine threads and posts work to the main-thread queue, then checks on the test's own
 * thread what ran. Workers report back through atomics or queued closures, and they are joined
 * before their results are read. Two tests swap in a capturing log sink to see what was logged,
 * and put the previous sink back before they check it.
 */
#include "engine/core/main_thread_queue.hpp"
#include "engine/core/thread.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

TEST(Thread, RunsWithALargeStackAndJoins) {
  std::atomic<int> result{0};
  Thread t = startThread(
      [&] {
        // Touch well over the default 8 MiB to prove the larger stack is there.
        constexpr std::size_t kBytes = 48u << 20;
        // The volatile keeps the compiler from dropping the writes, so the 48 MiB are really
        // touched. They fit in the 64 MiB asked for below, with room left for the frames above.
        volatile char buffer[kBytes];
        // One write per 4096 bytes is enough to reach each page of that size or larger. The last
        // index written is kBytes - 4096, the one read back next.
        for (std::size_t i = 0; i < kBytes; i += 4096) buffer[i] = static_cast<char>(i);
        result = buffer[kBytes - 4096] == static_cast<char>(kBytes - 4096) ? 1 : 2;
      },
      64u << 20);
  ASSERT_TRUE(t.joinable());
  t.join();
  EXPECT_FALSE(t.joinable());
  EXPECT_EQ(result.load(), 1);
}

TEST(Thread, ExceptionsAreLoggedAndDestructorJoins) {
  auto capture = std::make_shared<log::CaptureSink>();
  auto previous = log::setSink(capture);
  std::atomic<bool> ran{false};
  {
    Thread t = startThread(
        [&] {
          ran = true;
          throw std::runtime_error("boom");
        },
        0);
    // The move hands the running thread over, so the join at the end of the block falls to moved
    // and t has nothing left to join.
    Thread moved = std::move(t);
    EXPECT_FALSE(t.joinable());
    EXPECT_TRUE(moved.joinable());
  }  // joined here
  // Put back after the block, because the thread may log until it is joined; sooner, and the
  // "boom" line could miss the capture.
  log::setSink(previous);
  EXPECT_TRUE(ran.load());
  EXPECT_EQ(capture->countContaining(log::Level::Error, "boom"), 1);
}

TEST(MainThreadQueue, DrainRunsEverythingInPerThreadOrder) {
  MainThreadQueue queue;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 1000;
  std::vector<std::pair<int, int>> ran;  // touched only by the draining thread
  {
    std::vector<Thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.push_back(startThread(
          [&queue, &ran, t] {
            // The item takes t and i by value since it runs after this loop and its thread have
            // ended.
            for (int i = 0; i < kPerThread; ++i) queue.post([&ran, t, i] { ran.emplace_back(t, i); });
          },
          256u << 10));
    }
  }  // all joined
  EXPECT_EQ(queue.size(), static_cast<std::size_t>(kThreads * kPerThread));
  int guarded = 0;
  // With a callback, drain leaves the call to it: without fn() here the items would be counted but
  // would not run.
  std::size_t n = queue.drain([&](std::function<void()>& fn) {
    ++guarded;
    fn();
  });
  EXPECT_EQ(n, static_cast<std::size_t>(kThreads * kPerThread));
  EXPECT_EQ(guarded, kThreads * kPerThread);
  ASSERT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kPerThread));
  // next[t] is the number expected next from thread t. Items of different threads may interleave
  // freely, but within one thread they must come as 0, 1, 2 and so on.
  std::vector<int> next(kThreads, 0);
  for (auto [t, i] : ran) {
    ASSERT_EQ(i, next[t]) << "thread " << t;
    ++next[t];
  }
  EXPECT_EQ(queue.size(), 0u);
}

TEST(MainThreadQueue, ItemsPostedDuringADrainWaitForTheNext) {
  MainThreadQueue queue;
  std::vector<std::string> log;
  queue.post([&] {
    log.push_back("first");
    queue.post([&] { log.push_back("later"); });
  });
  queue.post([&] { log.push_back("second"); });
  // Counts the two items queued when the drain began; "later" was posted by the first of them and
  // stays behind.
  EXPECT_EQ(queue.drain(), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(log.back(), "later");
  EXPECT_EQ(queue.drain(), 0u);
}

TEST(MainThreadQueue, AThrowingItemDoesNotStopTheDrainAndClearDrops) {
  auto capture = std::make_shared<log::CaptureSink>();
  auto previous = log::setSink(capture);
  MainThreadQueue queue;
  int ran = 0;
  queue.post([] { throw std::runtime_error("bad item"); });
  queue.post([&] { ++ran; });
  queue.post(nullptr);
  // Two of the three posts count: the throwing item and the one that adds to ran. The null
  // function does not.
  EXPECT_EQ(queue.drain(), 2u);
  EXPECT_EQ(ran, 1);
  queue.post([&] { ++ran; });
  queue.clear();
  EXPECT_EQ(queue.drain(), 0u);
  EXPECT_EQ(ran, 1);
  log::setSink(previous);
  EXPECT_EQ(capture->countContaining(log::Level::Error, "bad item"), 1);
  EXPECT_EQ(capture->count(log::Level::Warning), 1);
  EXPECT_EQ(&mainThreadQueue(), &mainThreadQueue());
}

}  // namespace
}  // namespace engine
