#pragma once
// RoutineScheduler: starts, resumes and stops routines for the runtime's frame loop.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/routine/routine_clock.hpp"

namespace engine {

// Owned by the runtime, one per runtime; main thread only. Its destructor frees every remaining
// frame without resuming anything. The clock must outlive it.
//
// Frames of stopped or ended routines are destroyed outside any resumption: at the end of the
// current phase or call, or once the outermost resumption returns. Destructors in routine bodies
// run then and may start or stop routines.
class RoutineScheduler {
 public:
  // `report(owner, routineName, what)` is called once per exception thrown by a routine step.
  using ErrorReporter = RoutineErrorReporter;

  RoutineScheduler(const RoutineClock& clock, ErrorReporter report);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Binds the routine to owner and runs its first step before returning. Returns the handle
  // (running() false if it already ended). An empty Routine gives an empty handle and a warning.
  RoutineHandle start(Routine routine, OwnerId owner, std::string_view name = {});

  // A stopped routine never resumes; routines awaiting its handle resume at once, as if it
  // ended. Stopping a routine that is running right now (from inside itself or from code it
  // called) takes effect at its next co_await: the rest of the step runs, that await never
  // resumes.
  void stop(const RoutineHandle& handle);
  void stopNamed(OwnerId owner, std::string_view name);   // every running instance of that name
  void stopAll(OwnerId owner);                            // on disable, deactivation, destruction

  int runningCount(OwnerId owner) const;
  int runningCount() const;                               // all owners

  // Frame step 9: resumes routines whose nextFrame, seconds, realSeconds or until wait is
  // satisfied, by (due time, wait sequence). Waits begun during the phase wait for a later frame.
  void runFramePhase();
  // Frame step 14: resumes endOfFrame waits begun before this phase started.
  void runEndOfFramePhase();

 private:
  friend struct detail::SchedulerAccess;
  using StatePtr = std::shared_ptr<detail::RoutineState>;
  class Busy;

  void beginWait(detail::RoutineState& state, RoutineWait& wait, std::coroutine_handle<> frame);
  void resumeWaiting(detail::RoutineState& state, std::coroutine_handle<> frame);
  void reportFault(const detail::RoutineState& state, std::string_view what);

  void runPhase(bool endOfFrame);
  void resumeStep(const StatePtr& state, std::coroutine_handle<> frame);
  void markEnded(const StatePtr& state, bool faulted, bool stopped);
  void wakeAwaiters(detail::RoutineState& state);
  void stopMany(const std::vector<StatePtr>& states);
  void freeEnded();

  const RoutineClock& clock_;
  ErrorReporter report_;
  std::vector<StatePtr> live_;                  // running records, in start order
  std::unordered_map<OwnerId, std::vector<detail::RoutineState*>> byOwner_;  // running only
  std::vector<StatePtr> ended_;                 // frames waiting for a safe point
  std::uint64_t lastStartSeq_ = 0;
  std::uint64_t lastWaitSeq_ = 0;
  std::int64_t endPhaseFrame_ = INT64_MIN;      // frame of the last end-of-frame phase
  int busy_ = 0;                                // > 0 inside a phase, a call or a resumption
  bool freeing_ = false;
  bool shuttingDown_ = false;
};

}  // namespace engine
