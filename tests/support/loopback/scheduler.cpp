/*
 * A worker loop sleeps until the earliest queued task is due, runs it and looks again, while at()
 * and stop() change the shared state under mutex_ and wake it.
 */
#include "tests/support/loopback/scheduler.hpp"

#include <utility>

namespace testsupport::loopback {

// thread_ is declared last, so the mutex and queue exist before run() uses them.
Scheduler::Scheduler() : thread_([this] { run(); }) {}

Scheduler::~Scheduler() { stop(); }

void Scheduler::at(Clock::time_point when, Task task) {
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    queue_.emplace(std::make_pair(when, nextOrder_++), std::move(task));
  }
  changed_.notify_all();
}

void Scheduler::stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  // A task may call stop(), and its thread cannot join itself.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void Scheduler::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stop_) return;
    if (queue_.empty()) {
      changed_.wait(lock);
      continue;
    }
    const auto first = queue_.begin();
    const Clock::time_point when = first->first.first;
    if (Clock::now() < when) {
      changed_.wait_until(lock, when);
      continue;
    }
    Task task = std::move(first->second);
    queue_.erase(first);
    // Unlocked so that the task can itself call at().
    lock.unlock();
    task();
    lock.lock();
  }
}

}  // namespace testsupport::loopback
