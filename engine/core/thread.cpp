/*
 * Runs a callable on a pthread with a chosen stack size and ties the result to a movable handle.
 * startThread puts the callable on the heap, and threadMain takes it over on the new thread.
 * joinable_ is the one sign that handle_ still stands for a thread to wait for: a successful start
 * sets it, and a join, a detach or a move out of the object clears it.
 */
#include "engine/core/thread.hpp"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/log.hpp"

namespace engine {
namespace {

void* threadMain(void* arg) {
  // Owns the heap copy from here on, so the callable and its captures are destroyed on this
  // thread, even when the call throws.
  std::unique_ptr<std::function<void()>> fn(static_cast<std::function<void()>*>(arg));
  try {
    (*fn)();
  } catch (const std::exception& e) {
    log::error(std::string("thread: uncaught exception: ") + e.what());
  } catch (...) {
    log::error("thread: uncaught exception of unknown type");
  }
  return nullptr;
}

// With a 4096-byte page and a minimum below it, 20000 becomes 24095 / 4096 * 4096 = 20480.
std::size_t roundedStack(std::size_t bytes) {
  std::size_t minimum = PTHREAD_STACK_MIN;
  if (bytes < minimum) bytes = minimum;
  long page = sysconf(_SC_PAGESIZE);
  std::size_t p = page > 0 ? static_cast<std::size_t>(page) : 4096;
  // Adding p - 1 this close to SIZE_MAX would wrap to a tiny size, so round down instead.
  if (bytes > SIZE_MAX - p) return bytes - bytes % p;
  return (bytes + p - 1) / p * p;
}

}  // namespace

Thread::Thread(Thread&& other) noexcept : handle_(other.handle_), joinable_(other.joinable_) {
  other.joinable_ = false;
}

Thread& Thread::operator=(Thread&& other) noexcept {
  if (this != &other) {
    // Wait first: overwriting handle_ would lose the only means of joining the old thread.
    if (joinable_) join();
    handle_ = other.handle_;
    joinable_ = other.joinable_;
    other.joinable_ = false;
  }
  return *this;
}

Thread::~Thread() {
  if (joinable_) join();
}

void Thread::join() {
  if (!joinable_) {
    log::warn("Thread::join: thread is not joinable");
    return;
  }
  if (pthread_equal(handle_, pthread_self())) {
    log::warn("Thread::join: a thread cannot join itself");
    return;
  }
  int rc = pthread_join(handle_, nullptr);
  if (rc != 0) log::warn(std::string("Thread::join: ") + std::strerror(rc));
  // Cleared even when pthread_join fails, so the destructor does not try the same handle again.
  joinable_ = false;
}

void Thread::detach() {
  if (!joinable_) {
    log::warn("Thread::detach: thread is not joinable");
    return;
  }
  pthread_detach(handle_);
  joinable_ = false;
}

Thread startThread(std::function<void()> fn, std::size_t stackBytes) {
  Thread thread;
  if (!fn) {
    log::warn("startThread: empty function; no thread started");
    return thread;
  }
  auto* payload = new std::function<void()>(std::move(fn));
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  std::size_t size = roundedStack(stackBytes);
  bool sized = pthread_attr_setstacksize(&attr, size) == 0;
  if (!sized) log::warn("startThread: stack of " + std::to_string(stackBytes) + " bytes refused; using the default");
  int rc = pthread_create(&thread.handle_, &attr, &threadMain, payload);
  pthread_attr_destroy(&attr);
  // If the size was refused, the first attempt already used the default stack and a retry would
  // change nothing.
  if (rc != 0 && sized) {
    log::warn("startThread: no thread with a " + std::to_string(size) + "-byte stack (" + std::strerror(rc) +
              "); retrying with the default stack");
    rc = pthread_create(&thread.handle_, nullptr, &threadMain, payload);
  }
  if (rc != 0) {
    log::error(std::string("startThread: cannot create a thread: ") + std::strerror(rc));
    // threadMain never ran, so the payload still belongs to this function.
    delete payload;
    return thread;
  }
  thread.joinable_ = true;
  return thread;
}

}  // namespace engine
