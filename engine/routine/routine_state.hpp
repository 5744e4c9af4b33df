#pragma once
// Internal to engine/routine: the record behind one started routine and the hooks the awaiters
// use to reach its scheduler. Not included by other modules.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/routine.hpp"

namespace engine::detail {

// The scheduler-side wait of a suspended chain; a chain waits at one point at a time.
struct PendingWait {
  WaitKind kind = WaitKind::None;
  std::uint64_t seq = 0;           // wait sequence, the tie-break inside a phase
  std::int64_t minFrame = 0;       // earliest frame whose phase may resume it
  double due = 0;                  // Seconds: game time; RealSeconds: real time
  double sortKey = 0;              // game seconds, the first sort key inside a phase
  RoutineWait* awaiter = nullptr;  // lives in the waiting frame
  std::coroutine_handle<> frame;   // innermost suspended frame of the chain
};

// One per started routine, shared by the scheduler (while it runs and until its frame is freed)
// and by every RoutineHandle. Frames of the chain point at it; it never points back once ended.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  RoutineScheduler* scheduler = nullptr;   // null once the frame is freed
  OwnerId owner = 0;
  std::string name;
  std::uint64_t seq = 0;                   // start order
  PromiseHandle root;                      // owned; freed by the scheduler at a safe point
  bool running = true;
  bool ended = false;
  bool stopped = false;
  bool faulted = false;
  int executing = 0;                       // > 0 while one of its frames runs
  bool wakePending = false;                // ended while executing: wake awaiters when it returns
  PendingWait wait;
  std::vector<HandleAwait*> waiters;       // routines awaiting this one's handle, in await order
};

struct CompletionState {
  bool done = false;
  std::vector<CompletionWait*> waiters;    // in await order
};

}  // namespace engine::detail

#include "engine/routine/scheduler.hpp"

namespace engine::detail {

// The awaiters' way into the scheduler's private hooks.
struct SchedulerAccess {
  static void beginWait(RoutineState& s, RoutineWait& w, std::coroutine_handle<> frame) {
    s.scheduler->beginWait(s, w, frame);
  }
  static void resumeWaiting(RoutineState& s, std::coroutine_handle<> frame) {
    if (s.scheduler) s.scheduler->resumeWaiting(s, frame);
  }
  static void reportFault(const RoutineState& s, std::string_view what) {
    if (s.scheduler) s.scheduler->reportFault(s, what);
  }
};

}  // namespace engine::detail
