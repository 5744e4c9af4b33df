#pragma once
// DelayedCalls: one-shot calls that fire in the frame's delayed-call phase once game time is due.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/routine/routine_clock.hpp"

namespace engine {

using CallId = std::uint64_t;   // 0 = no call

// Owned by the runtime; main thread only. Calls are independent of routines: they survive
// stopAll and die only with cancel or cancelAll (on their component's destruction). The clock
// must outlive the queue.
class DelayedCalls {
 public:
  using ErrorReporter = RoutineErrorReporter;

  DelayedCalls(const RoutineClock& clock, ErrorReporter report);
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  // Due at now + delay (game time); delay <= 0 fires at the next runDue. A second call with the
  // same name never replaces the first. An empty function is refused with a warning (returns 0).
  CallId add(OwnerId owner, std::function<void()> fn, float delay, std::string name = {});
  bool cancel(CallId id);                                 // true if it was pending
  void cancel(OwnerId owner, std::string_view name);      // every pending call of that name
  void cancelAll(OwnerId owner);                          // on destruction or cancelCalls()
  bool hasPending(OwnerId owner, std::string_view name) const;
  int pendingCount(OwnerId owner) const;

  // Frame step 10: runs every call whose due <= now (1e-6 s tolerance) by (due time, sequence).
  // Calls added while it runs fire at a later runDue. Each call is guarded: an exception goes to
  // the reporter and the next call runs.
  void runDue();

 private:
  struct Call {
    OwnerId owner;
    std::string name;
    std::function<void()> fn;
    std::int64_t notBeforeFrame;   // a call never fires in the frame that added it
  };
  using Key = std::pair<double, CallId>;   // (due, sequence)

  const RoutineClock& clock_;
  ErrorReporter report_;
  std::map<Key, Call> calls_;
  std::unordered_map<CallId, double> dueOf_;
  CallId lastId_ = 0;
  bool running_ = false;
};

}  // namespace engine
