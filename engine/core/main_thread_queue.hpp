#pragma once
// Work handed to the main thread from other threads (network callbacks, loaders).

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// A thread-safe queue of calls that the main thread runs in posting order. Owned by
// whoever drains it; the process-wide one below lives until the process exits.
class MainThreadQueue {
 public:
  // Thread-safe. An empty function is ignored with a warning.
  void post(std::function<void()> fn);

  // Runs, on the calling thread, every item posted before this call began, in posting
  // order, each through `run` so the caller can guard it; items posted meanwhile wait for
  // the next drain. An exception escaping `run` is logged and the drain goes on. Returns
  // the number of items taken.
  std::size_t drain(const std::function<void(std::function<void()>&)>& run);
  // The same, calling each item directly inside a catch-all that logs.
  std::size_t drain();

  // Drops every pending item without running it.
  void clear();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> items_;
};

// The process-wide queue the runtime drains once per frame. Never destroyed, so threads
// that outlive main() can still post (the items are then never run).
MainThreadQueue& mainThreadQueue();

}  // namespace engine
