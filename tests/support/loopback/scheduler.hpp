#pragma once
// One thread that runs tasks at their time, in time order and, at equal times, in the order they
// were given. Every send of the loopback servers goes through it, so that frames to one
// connection never interleave.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <map>
#include <thread>
#include <utility>

#include "tests/support/posix_socket.hpp"

namespace testsupport::loopback {

class Scheduler {
 public:
  using Task = std::function<void()>;

  Scheduler();
  // Stops the thread; tasks still waiting are dropped.
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void at(Clock::time_point when, Task task);
  void after(std::chrono::milliseconds delay, Task task) { at(Clock::now() + delay, std::move(task)); }
  // Joins the thread. Waiting tasks are dropped and later ones ignored; a task running now ends first.
  void stop();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  // Keyed by time, then by the order of giving.
  std::map<std::pair<Clock::time_point, std::uint64_t>, Task> queue_;  // guarded by mutex_
  std::uint64_t nextOrder_ = 0;                                        // guarded by mutex_
  bool stop_ = false;                                                  // guarded by mutex_
  std::thread thread_;
};

}  // namespace testsupport::loopback
