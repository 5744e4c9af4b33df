#pragma once
// Waiting helpers for the network tests: every wait has a cap.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/bytes.hpp"
#include "engine/core/main_thread_queue.hpp"
#include "engine/routine/routine_clock.hpp"

namespace nettest {

using namespace std::chrono_literals;

// Runs the main thread's part by hand: drains the queue until `done()` or the cap. The queue has
// no wake-up of its own, so it is polled every millisecond.
template <class Pred>
bool pumpMainThreadUntil(Pred done, std::chrono::milliseconds cap = 5000ms) {
  const auto deadline = std::chrono::steady_clock::now() + cap;
  for (;;) {
    engine::mainThreadQueue().drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
}

// Waits, without draining, until the main-thread queue holds at least `n` items.
inline bool waitForQueued(std::size_t n, std::chrono::milliseconds cap = 5000ms) {
  const auto deadline = std::chrono::steady_clock::now() + cap;
  while (engine::mainThreadQueue().size() < n) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A clock the test moves by hand.
class ManualClock : public engine::RoutineClock {
 public:
  double now() const override { return time; }
  double realNow() const override { return time; }
  std::int64_t frame() const override { return frameCount; }
  double time = 0;
  std::int64_t frameCount = 0;
};

// State shared with callbacks on other threads; tests wait on it with a cap.
class Signal {
 public:
  // Notifies under the lock, so a waiter that then destroys the Signal cannot race the notify.
  template <class Fn>
  void update(Fn fn) {
    std::lock_guard lock(mutex_);
    fn();
    changed_.notify_all();
  }
  template <class Pred>
  bool waitFor(Pred pred, std::chrono::milliseconds cap = 5000ms) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, cap, pred);
  }
  template <class Fn>
  auto read(Fn fn) {
    std::lock_guard lock(mutex_);
    return fn();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

inline std::string text(const engine::Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace nettest
