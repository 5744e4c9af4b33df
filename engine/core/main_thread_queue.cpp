/*
 * Carries calls from posting threads to the thread that drains. The mutex guards only items_:
 * drain swaps the batch out and runs it unlocked, so an item may itself post or drain without
 * deadlock.
 */
#include "engine/core/main_thread_queue.hpp"

#include <exception>
#include <string>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// Call only from inside a catch block: the bare throw re-raises the current exception, and with
// none active it terminates the process.
void logEscaped(const char* where) {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error(std::string(where) + ": uncaught exception: " + e.what());
  } catch (...) {
    log::error(std::string(where) + ": uncaught exception of unknown type");
  }
}

}  // namespace

void MainThreadQueue::post(std::function<void()> fn) {
  if (!fn) {
    log::warn("MainThreadQueue::post: empty function ignored");
    return;
  }
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::drain(const std::function<void(std::function<void()>&)>& run) {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(items_);
  }
  for (auto& item : batch) {
    try {
      // An empty `run`, which the overload without arguments passes, means a direct call.
      if (run) run(item);
      else item();
    } catch (...) {
      logEscaped("MainThreadQueue::drain");
    }
  }
  return batch.size();
}

std::size_t MainThreadQueue::drain() { return drain(nullptr); }

void MainThreadQueue::clear() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(items_);
  }
  // Destroyed outside the lock: a captured object's destructor may post again.
}

std::size_t MainThreadQueue::size() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

MainThreadQueue& mainThreadQueue() {
  static MainThreadQueue* queue = new MainThreadQueue();
  return *queue;
}

}  // namespace engine
