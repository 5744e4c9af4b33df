/*
 * Runs routines from start to the freeing of their frames. start and the two phases resume a
 * routine through resumeStep; its body then runs until it ends or reaches a wait, which beginWait
 * stores in the routine's record for a later phase to pick up. Ending and freeing are separate
 * steps: markEnded only queues the record, and freeEnded destroys the frame once no Busy span is
 * open, because the frame may still be on the call stack. live_ keeps the records alive until
 * then, while byOwner_ lists just the running ones.
 */
#include "engine/routine/scheduler.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.hpp"
#include "engine/routine/routine_state.hpp"

namespace engine {

using detail::RoutineState;
using detail::WaitKind;

// Marks a span in which frames must not be freed; the outermost one frees them on exit.
class RoutineScheduler::Busy {
 public:
  // Spans nest: a routine that starts another from its body opens a second one, and only the
  // return of the count to 0 frees frames.
  explicit Busy(RoutineScheduler& s) : s_(s) { ++s_.busy_; }
  ~Busy() {
    if (--s_.busy_ == 0) s_.freeEnded();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  RoutineScheduler& s_;
};

RoutineScheduler::RoutineScheduler(const RoutineClock& clock, ErrorReporter report)
    : clock_(clock), report_(std::move(report)) {}

RoutineScheduler::~RoutineScheduler() {
  // Nothing resumes from here on; freeing the frames unlinks their awaiters.
  shuttingDown_ = true;
  for (const StatePtr& s : live_) {
    // Already ended records sit in ended_, so queuing them again would add duplicates.
    if (s->ended) continue;
    s->ended = true;
    s->running = false;
    s->stopped = true;
    s->wait = {};
    ended_.push_back(s);
  }
  byOwner_.clear();
  // freeEnded does nothing while the count is above 0.
  busy_ = 0;
  freeEnded();
}

RoutineHandle RoutineScheduler::start(Routine routine, OwnerId owner, std::string_view name) {
  if (shuttingDown_) {
    log::warn("routine: start of '" + std::string(name) + "' refused, the scheduler is closing");
    return {};
  }
  if (!routine) {
    log::warn("routine: start of '" + std::string(name) + "' for owner " + std::to_string(owner) +
              " refused: empty Routine");
    return {};
  }
  if (routine.frame_.promise().state != nullptr || routine.frame_.done()) {
    // Already awaited somewhere; that await owns the frame now.
    (void)routine.release();
    log::warn("routine: start of '" + std::string(name) + "' refused: the Routine already ran");
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->scheduler = this;
  s->owner = owner;
  s->name = std::string(name);
  s->seq = ++lastStartSeq_;
  s->root = routine.release();
  // The promise holds a plain pointer; live_ owns the record for as long as the frame exists.
  s->root.promise().state = s.get();
  live_.push_back(s);
  byOwner_[owner].push_back(s.get());

  RoutineHandle handle(s);
  // The record must be fully registered by now, since the first step may stop this routine or
  // start others. The returned handle may therefore refer to a routine that has already ended.
  resumeStep(s, s->root);
  return handle;
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
  const StatePtr& s = handle.state_;
  if (!s || !s->running) return;
  if (s->scheduler != this) {
    log::warn("routine: stop of '" + s->name + "' ignored: it belongs to another scheduler");
    return;
  }
  stopMany({s});
}

void RoutineScheduler::stopNamed(OwnerId owner, std::string_view name) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  std::vector<StatePtr> hit;
  // Collected first because markEnded edits this same owner list, and may erase its map entry,
  // while stopping.
  for (RoutineState* s : it->second)
    if (s->name == name) hit.push_back(s->shared_from_this());
  stopMany(hit);
}

void RoutineScheduler::stopAll(OwnerId owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  std::vector<StatePtr> hit;
  hit.reserve(it->second.size());
  for (RoutineState* s : it->second) hit.push_back(s->shared_from_this());
  stopMany(hit);
}

void RoutineScheduler::stopMany(const std::vector<StatePtr>& states) {
  if (states.empty() || shuttingDown_) return;
  // Keeps the frames in place until all awaiters are woken. A stop from outside any step then
  // frees them before it returns; one from inside a routine leaves that to the outermost span.
  Busy busy(*this);
  // Mark them all first so one's awaiters never resume another of the same batch.
  for (const StatePtr& s : states) markEnded(s, false, true);
  for (const StatePtr& s : states) {
    if (s->executing > 0)
      s->wakePending = true;   // woken when its current step returns
    else
      wakeAwaiters(*s);
  }
}

int RoutineScheduler::runningCount(OwnerId owner) const {
  auto it = byOwner_.find(owner);
  // markEnded removes a routine from its owner's list at once, so the size counts running ones
  // only.
  return it == byOwner_.end() ? 0 : static_cast<int>(it->second.size());
}

int RoutineScheduler::runningCount() const {
  int n = 0;
  for (const auto& [owner, list] : byOwner_) n += static_cast<int>(list.size());
  return n;
}

void RoutineScheduler::runFramePhase() { runPhase(false); }
void RoutineScheduler::runEndOfFramePhase() { runPhase(true); }

void RoutineScheduler::runPhase(bool endOfFrame) {
  if (shuttingDown_) return;
  Busy busy(*this);
  const std::int64_t frame = clock_.frame();
  const double now = clock_.now();
  const double realNow = clock_.realNow();
  // Recorded before anything resumes, so an endOfFrame() awaited during this phase goes to the
  // next frame.
  if (endOfFrame) endPhaseFrame_ = frame;

  struct Ready {
    StatePtr state;
    std::uint64_t seq;
    double key;
  };
  // Picked before anything resumes, so waits begun in this phase wait for a later one.
  std::vector<Ready> ready;
  for (const StatePtr& s : live_) {
    const detail::PendingWait& w = s->wait;
    if (!s->running || w.kind == WaitKind::None) continue;
    if ((w.kind == WaitKind::EndOfFrame) != endOfFrame || frame < w.minFrame) continue;
    // With a due time of 1.0, a clock at 0.9999995 passes, because adding 1e-6 takes it over 1.0.
    if (w.kind == WaitKind::Seconds && now + kRoutineTimeTolerance < w.due) continue;
    if (w.kind == WaitKind::RealSeconds && realNow + kRoutineTimeTolerance < w.due) continue;
    ready.push_back({s, w.seq, w.sortKey});
  }
  // Waits due at 1.98 and 2.0 that both become ready at 2.01 resume in that order; equal keys go
  // by which wait began first.
  std::sort(ready.begin(), ready.end(), [](const Ready& a, const Ready& b) {
    return a.key != b.key ? a.key < b.key : a.seq < b.seq;
  });

  for (const Ready& r : ready) {
    detail::PendingWait& w = r.state->wait;
    // An earlier resumption in this loop may have stopped this routine or moved it on to a new
    // wait, which has a different seq.
    if (!r.state->running || w.kind == WaitKind::None || w.seq != r.seq) continue;
    if (w.kind == WaitKind::Until) {
      // Tested at its turn, so it sees what earlier resumptions of this phase did.
      bool go = false;
      try {
        go = w.awaiter->predicate_();
      } catch (...) {
        w.awaiter->error_ = std::current_exception();   // rethrown inside the routine
        go = true;
      }
      // A false predicate leaves the wait as it is, so it keeps its sort key for later phases. The
      // other checks cover a predicate that stopped its own routine.
      if (!go || !r.state->running || w.seq != r.seq) continue;
    }
    const std::coroutine_handle<> resumeAt = w.frame;
    // Cleared before the resumption, because the step may store its next wait here and clearing
    // afterwards would lose it.
    w = {};
    resumeStep(r.state, resumeAt);
  }
}

void RoutineScheduler::beginWait(RoutineState& s, RoutineWait& wait,
                                 std::coroutine_handle<> frame) {
  detail::PendingWait& w = s.wait;
  const std::int64_t f = clock_.frame();
  const double now = clock_.now();
  w.kind = wait.kind_;
  w.seq = ++lastWaitSeq_;
  // The default for every kind: a wait begun in frame 7 can resume in frame 8 at the earliest.
  w.minFrame = f + 1;
  w.due = 0;
  w.sortKey = now;
  w.awaiter = &wait;
  w.frame = frame;
  switch (wait.kind_) {
    case WaitKind::Seconds:
      if (wait.amount_ > 0) {
        w.due = now + wait.amount_;
        w.sortKey = w.due;
      } else {
        w.kind = WaitKind::NextFrame;   // a zero wait still lasts one frame
      }
      break;
    case WaitKind::RealSeconds:
      if (wait.amount_ > 0) {
        w.due = clock_.realNow() + wait.amount_;
        // The due time is in real seconds but the sort key is in game seconds, so that it compares
        // with other waits. At game time 10 and real time 50, a wait of 2 is due at 52 and sorts
        // at 12.
        w.sortKey = now + wait.amount_;
      } else {
        w.kind = WaitKind::NextFrame;
      }
      break;
    case WaitKind::EndOfFrame:
      w.minFrame = endPhaseFrame_ == f ? f + 1 : f;
      break;
    default:
      break;
  }
}

void RoutineScheduler::resumeWaiting(RoutineState& s, std::coroutine_handle<> frame) {
  // A coroutine that is not suspended must not be resumed, so a routine in the middle of a step is
  // skipped.
  if (shuttingDown_ || !s.running || s.executing > 0) return;
  resumeStep(s.shared_from_this(), frame);
}

void RoutineScheduler::resumeStep(const StatePtr& s, std::coroutine_handle<> frame) {
  Busy busy(*this);
  ++s->executing;
  try {
    frame.resume();
  } catch (const std::exception& e) {
    // Promises catch body exceptions; this only sees ones thrown past them.
    reportFault(*s, e.what());
  } catch (...) {
    reportFault(*s, "unknown exception");
  }
  --s->executing;
  // A finishing child passes control to its parent within the same resume, so checking the root
  // alone covers the whole chain.
  if (s->root && s->root.done()) markEnded(s, s->root.promise().faulted, false);
  if (s->executing == 0 && !s->running) {
    // A natural end wakes its awaiters here. A routine stopped while idle was already handled by
    // stopMany, and one stopped during its step left wakePending set.
    if (s->wakePending || !s->stopped) {
      s->wakePending = false;
      wakeAwaiters(*s);
    }
  }
}

void RoutineScheduler::markEnded(const StatePtr& s, bool faulted, bool stopped) {
  // The first outcome stands: a routine that stops itself and then runs to its end stays marked as
  // stopped.
  if (s->ended) return;
  s->ended = true;
  s->running = false;
  s->stopped = stopped;
  s->faulted = faulted;
  s->wait = {};
  auto it = byOwner_.find(s->owner);
  if (it != byOwner_.end()) {
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), s.get()), list.end());
    if (list.empty()) byOwner_.erase(it);
  }
  ended_.push_back(s);
}

void RoutineScheduler::wakeAwaiters(RoutineState& s) {
  // Keep the record alive and pop one at a time: a resumption may unlink later awaiters.
  const StatePtr keep = s.shared_from_this();
  while (!s.waiters.empty()) {
    detail::HandleAwait* a = s.waiters.front();
    s.waiters.erase(s.waiters.begin());
    // The awaiter is off the list, so its destructor must not look for itself there. Its fields
    // are copied next because resuming can destroy it.
    a->linked_ = false;
    RoutineState* waiter = a->waiter_;
    const std::coroutine_handle<> frame = a->frame_;
    if (waiter) detail::SchedulerAccess::resumeWaiting(*waiter, frame);
  }
}

void RoutineScheduler::reportFault(const RoutineState& s, std::string_view what) {
  // FinalAwaiter calls this from a noexcept function, so a throwing reporter must be caught here.
  try {
    if (report_) {
      report_(s.owner, s.name, what);
      return;
    }
  } catch (...) {
    log::error("routine: the error reporter threw");
  }
  log::error("routine '" + s.name + "' of owner " + std::to_string(s.owner) +
             " threw: " + std::string(what));
}

void RoutineScheduler::freeEnded() {
  // A span that closes while frames are being destroyed returns here, and the loop already running
  // picks up whatever it queued.
  if (busy_ > 0 || freeing_) return;
  freeing_ = true;
  // Destructors in the frames may start or stop routines and so append here.
  for (std::size_t i = 0; i < ended_.size(); ++i) {
    const StatePtr s = ended_[i];
    // root is emptied before the destroy, so code run by the frame's destructors no longer finds
    // the handle. Those destructors unlink waiting awaiters and run their cancel callbacks.
    if (auto frame = std::exchange(s->root, {})) frame.destroy();
    // Handles may outlive the scheduler; with a null pointer their stop() does nothing.
    s->scheduler = nullptr;
  }
  ended_.clear();
  std::erase_if(live_, [](const StatePtr& s) { return s->ended; });
  freeing_ = false;
}

}  // namespace engine
