/*
 * Links suspended routines to a shared one-shot event. Suspending puts the awaiter's address in
 * the event's waiter list; complete() takes the awaiters off one by one and resumes their routines
 * through SchedulerAccess. The linked_ flag tells whether the list still points at an awaiter, so
 * moving, destroying and completing must each keep the flag and the list in step.
 */
#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_state.hpp"

namespace engine {

CompletionWait::CompletionWait(std::shared_ptr<detail::CompletionState> state,
                               std::function<void()> onCancel)
    : state_(std::move(state)), onCancel_(std::move(onCancel)) {}

CompletionWait::CompletionWait(CompletionWait&& other) noexcept
    : state_(std::move(other.state_)),
      onCancel_(std::move(other.onCancel_)),
      waiter_(other.waiter_),
      frame_(other.frame_),
      linked_(std::exchange(other.linked_, false)) {
  // The list holds raw addresses, so a move must swap the old one for this. The source ends up
  // unlinked and its destructor returns early.
  if (linked_) std::replace(state_->waiters.begin(), state_->waiters.end(), &other, this);
}

CompletionWait::~CompletionWait() {
  if (!linked_) return;
  // Still waiting: the routine was stopped and its frame is being freed.
  auto& list = state_->waiters;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (!onCancel_) return;
  // An exception leaving a destructor would terminate the program, so it is logged instead.
  try {
    onCancel_();
  } catch (const std::exception& e) {
    log::error(std::string("routine: a Completion cancel callback threw: ") + e.what());
  } catch (...) {
    log::error("routine: a Completion cancel callback threw: unknown exception");
  }
}

bool CompletionWait::await_ready() const noexcept { return state_->done; }

void CompletionWait::await_suspend(detail::PromiseHandle self) {
  waiter_ = self.promise().state;
  frame_ = self;
  state_->waiters.push_back(this);
  linked_ = true;
}

Completion::Completion() : state_(std::make_shared<detail::CompletionState>()) {}

bool Completion::completed() const noexcept { return state_->done; }

CompletionWait Completion::wait() const { return CompletionWait(state_, {}); }

CompletionWait Completion::wait(std::function<void()> onCancel) const {
  return CompletionWait(state_, std::move(onCancel));
}

void Completion::complete() {
  auto keep = state_;   // a resumed routine may drop the last copy of this Completion
  if (keep->done) return;
  // Set before any resumption, so a routine that awaits the event again goes straight on and does
  // not rejoin the list being emptied.
  keep->done = true;
  // One at a time from the live list: a resumption may stop (and so unlink) later waiters.
  while (!keep->waiters.empty()) {
    CompletionWait* w = keep->waiters.front();
    keep->waiters.erase(keep->waiters.begin());
    // Cleared first so that the awaiter's destructor neither searches the list nor runs the cancel
    // callback.
    w->linked_ = false;
    // Copied out because w lives in the routine's frame and may be destroyed by the resumption.
    detail::RoutineState* s = w->waiter_;
    const std::coroutine_handle<> frame = w->frame_;
    if (s) detail::SchedulerAccess::resumeWaiting(*s, frame);
  }
}

}  // namespace engine
