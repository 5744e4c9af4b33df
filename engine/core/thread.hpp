#pragma once
// Threads with a chosen stack size. Everything in the engine is main-thread only unless it
// says otherwise; use mainThreadQueue() to hand results back.

#include <cstddef>
#include <functional>

#include <pthread.h>

namespace engine {

// A joinable thread, like std::thread but made with a requested stack size. Owned by
// value and move-only; its destructor (and move-assignment over a running thread) joins
// instead of terminating the process, so drop one only when its function will finish.
class Thread {
 public:
  Thread() = default;
  Thread(Thread&& other) noexcept;
  Thread& operator=(Thread&& other) noexcept;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  ~Thread();

  bool joinable() const { return joinable_; }
  // Waits for the function to return. Not joinable, or joining itself: a warning, no wait.
  void join();
  // Lets the thread run on alone; it cleans up when its function returns.
  void detach();

 private:
  friend Thread startThread(std::function<void()> fn, std::size_t stackBytes);
  pthread_t handle_{};
  bool joinable_ = false;
};

// Runs `fn` on a new thread with at least `stackBytes` of stack (rounded up to the system
// minimum and page size). An exception escaping `fn` is caught and logged. If the stack
// cannot be had, the thread starts with the default stack and a warning; if no thread can
// be made at all, an error is logged, `fn` is not run and the result is not joinable.
Thread startThread(std::function<void()> fn, std::size_t stackBytes);

}  // namespace engine
