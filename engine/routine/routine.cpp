/*
 * Implements the coroutine side of routines: how a frame starts a child, waits, ends and is freed.
 * A child borrows its parent's record, so a whole chain of frames counts as one routine with one
 * pending wait. Built-in waits hand themselves to the scheduler through SchedulerAccess, while a
 * wait on another routine's handle links into that routine's waiter list. When a frame finishes,
 * FinalAwaiter passes control to the parent or back to whoever resumed the chain.
 */
#include "engine/routine/routine.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/routine/routine_state.hpp"

namespace engine {
namespace detail {

bool isStopped(const RoutineState* state) noexcept { return state != nullptr && !state->running; }

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(PromiseHandle self) noexcept {
  RoutinePromise& p = self.promise();
  // A child's exception is reported here and goes no further: ChildAwait::await_resume rethrows
  // nothing, so the parent carries on.
  if (p.faulted && p.state) SchedulerAccess::reportFault(*p.state, p.error);
  // A child hands control straight back to its parent, in the same resumption.
  if (p.continuation) return p.continuation;
  // Control returns to the scheduler's resumeStep, which finds the root frame done and ends the
  // routine.
  return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() noexcept {
  faulted = true;
  try {
    // Rethrowing the current exception gives access to its type. Only the text is kept, for
    // FinalAwaiter to report.
    throw;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown exception";
  }
}

std::coroutine_handle<> ChildAwait::await_suspend(PromiseHandle parent) noexcept {
  RoutinePromise& c = child.promise();
  if (c.state != nullptr) {
    log::warn("routine: a child Routine is already running elsewhere; the await goes on at once");
    return parent;
  }
  // Sharing the record makes waits inside the child register on the parent's routine, and lets a
  // stop reach the child too.
  c.state = parent.promise().state;
  c.continuation = parent;
  return child;
}

HandleAwait::HandleAwait(std::shared_ptr<RoutineState> target) noexcept
    : target_(std::move(target)) {}

HandleAwait::HandleAwait(HandleAwait&& other) noexcept
    : target_(std::move(other.target_)),
      waiter_(other.waiter_),
      frame_(other.frame_),
      linked_(std::exchange(other.linked_, false)) {
  if (linked_) std::replace(target_->waiters.begin(), target_->waiters.end(), &other, this);
}

HandleAwait::~HandleAwait() {
  // Once wakeAwaiters has cleared the flag, the list no longer holds this address.
  if (!linked_) return;
  auto& list = target_->waiters;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool HandleAwait::await_ready() const noexcept { return !target_ || !target_->running; }

void HandleAwait::await_suspend(PromiseHandle waiting) {
  waiter_ = waiting.promise().state;
  frame_ = waiting;
  target_->waiters.push_back(this);
  linked_ = true;
}

}  // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (frame_) frame_.destroy();
    frame_ = std::exchange(other.frame_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (frame_) frame_.destroy();
}

bool RoutineHandle::running() const noexcept { return state_ && state_->running; }
bool RoutineHandle::faulted() const noexcept { return state_ && state_->faulted; }
OwnerId RoutineHandle::owner() const noexcept { return state_ ? state_->owner : 0; }
std::string_view RoutineHandle::name() const noexcept {
  // The view points into the shared record, so it must not be used after the last holder of that
  // record is gone.
  return state_ ? std::string_view(state_->name) : std::string_view();
}

void RoutineHandle::stop() {
  if (state_ && state_->running && state_->scheduler) state_->scheduler->stop(*this);
}

bool RoutineWait::await_ready() {
  // Other kinds always suspend, so even seconds(0) costs a frame. A predicate that throws here
  // throws straight into the body; a later throw arrives through error_.
  if (kind_ != detail::WaitKind::Until) return false;
  return predicate_();
}

void RoutineWait::await_suspend(detail::PromiseHandle self) {
  detail::RoutineState* s = self.promise().state;
  if (s == nullptr || s->scheduler == nullptr) {
    log::error("routine: a wait was reached outside a scheduler; the routine stays suspended");
    return;
  }
  detail::SchedulerAccess::beginWait(*s, *this, self);
}

void RoutineWait::await_resume() {
  // Emptied as it is rethrown, so awaiting the same object again does not repeat an old exception.
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

namespace {

double checkedSeconds(float t, const char* what) {
  if (std::isnan(t)) {
    log::warn(std::string("routine: ") + what + "(NaN); waiting one frame instead");
    // beginWait turns an amount of zero or less into a one-frame wait.
    return 0;
  }
  return static_cast<double>(t);
}

}  // namespace

RoutineWait nextFrame() { return RoutineWait(detail::WaitKind::NextFrame, 0); }

RoutineWait seconds(float t) {
  return RoutineWait(detail::WaitKind::Seconds, checkedSeconds(t, "seconds"));
}

RoutineWait realSeconds(float t) {
  return RoutineWait(detail::WaitKind::RealSeconds, checkedSeconds(t, "realSeconds"));
}

RoutineWait endOfFrame() { return RoutineWait(detail::WaitKind::EndOfFrame, 0); }

RoutineWait until(std::function<bool()> predicate) {
  if (!predicate) {
    log::warn("routine: until() without a predicate; going on at once");
    // Calling an empty std::function would throw out of the co_await.
    predicate = [] { return true; };
  }
  return RoutineWait(detail::WaitKind::Until, 0, std::move(predicate));
}

}  // namespace engine
