#pragma once
// Routines: coroutines that the RoutineScheduler resumes in the frame's routine phases.
//
// A routine body is a member or free function returning Routine (g++ 12 mishandles coroutine
// lambdas). It is created suspended and runs its first step inside RoutineScheduler::start.
// Inside a body, co_await one of:
//   nextFrame(), seconds(t), realSeconds(t), endOfFrame(), until(pred)
//   a child Routine     runs at once under the parent's owner; if it ends synchronously the parent
//                       does not suspend, else the parent goes on right after it, same phase
//   a RoutineHandle     resumes when that routine ends, throws or is stopped (at once if it is not
//                       running)
//   completion.wait()   an outside event, e.g. a finished transfer
//   any engine::Awaitable type (see below)
// Name temporaries instead of awaiting inside ?: or inside the arguments of another call; g++ 12
// handles those forms badly.
//
// Making an own type awaitable: keep a Completion, return its wait() from operator co_await, and
// complete it on the main thread once the result is in:
//
//   class Transfer {
//    public:
//     engine::CompletionWait operator co_await() { return done_.wait([this] { abort(); }); }
//     void finished() { done_.complete(); }            // main thread
//    private:
//     void abort();                                     // cancels the transfer
//     engine::Completion done_;
//   };
//   ...
//   co_await transfer;                                  // inside a Routine body
//
// The awaiter returned by wait() lives in the waiting routine's frame. When that routine is
// stopped while it waits, the scheduler destroys the frame outside any resumption; the awaiter's
// destructor then unlinks it from the Completion and runs the cancel callback, which is where a
// request aborts its transfer. Hand-written awaiters (await_ready / await_suspend / await_resume)
// are accepted too and are destroyed the same way, but they must never resume the routine
// themselves: suspending on a Completion keeps every resumption guarded and skips stopped routines.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/routine/routine_clock.hpp"

namespace engine {

class Routine;
class RoutineHandle;
class RoutineScheduler;

namespace detail {

struct RoutineState;
struct RoutinePromise;
struct CompletionState;
struct SchedulerAccess;
using PromiseHandle = std::coroutine_handle<RoutinePromise>;

// True once the routine of `state` was stopped or ended; its next co_await then never resumes.
bool isStopped(const RoutineState* state) noexcept;

template <class T>
concept HasMemberCoAwait = requires(T&& t) { std::forward<T>(t).operator co_await(); };
template <class T>
concept HasFreeCoAwait = requires(T&& t) { operator co_await(std::forward<T>(t)); };
template <class T>
concept IsAwaiter = requires(T& t) {
  { t.await_ready() } -> std::convertible_to<bool>;
  t.await_resume();
};

}  // namespace detail

// A type a Routine body can co_await: it has operator co_await or is an awaiter itself.
template <class T>
concept Awaitable = detail::HasMemberCoAwait<T> || detail::HasFreeCoAwait<T> ||
                    detail::IsAwaiter<std::remove_reference_t<T>>;

namespace detail {

// Lives in the coroutine frame; the record pointer is set by start() or by the awaiting parent.
struct RoutinePromise {
  RoutineState* state = nullptr;          // the chain's record; outlives the frame
  std::coroutine_handle<> continuation;   // the awaiting parent frame when run as a child
  bool faulted = false;
  std::string error;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(PromiseHandle self) noexcept;
    void await_resume() const noexcept {}
  };

  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() const noexcept { return {}; }
  // Frames stop at their end; the owner of the frame (scheduler or awaiting parent) frees it.
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept;

  // Every co_await passes here so a stopped routine suspends for good at its next await.
  template <class T>
    requires Awaitable<T>
  auto await_transform(T&& awaitable);
};

// co_await on a child Routine: the child takes the parent's record and runs at once.
struct ChildAwait {
  PromiseHandle child;
  bool await_ready() const noexcept { return !child || child.done(); }
  std::coroutine_handle<> await_suspend(PromiseHandle parent) noexcept;
  void await_resume() const noexcept {}
};

// co_await on a RoutineHandle. Linked into the target's waiter list while suspended.
class HandleAwait {
 public:
  explicit HandleAwait(std::shared_ptr<RoutineState> target) noexcept;
  HandleAwait(HandleAwait&& other) noexcept;
  HandleAwait& operator=(HandleAwait&&) = delete;
  ~HandleAwait();

  bool await_ready() const noexcept;
  void await_suspend(PromiseHandle waiting);
  void await_resume() const noexcept {}

 private:
  friend class engine::RoutineScheduler;
  std::shared_ptr<RoutineState> target_;
  RoutineState* waiter_ = nullptr;
  std::coroutine_handle<> frame_;
  bool linked_ = false;
};

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until };

// Wraps every awaiter used in a Routine body; a stopped routine's await suspends without
// reaching the inner awaiter and is never resumed.
template <class A>
struct Guarded {
  A inner;
  RoutineState* state;

  bool await_ready() { return !isStopped(state) && inner.await_ready(); }

  std::coroutine_handle<> await_suspend(PromiseHandle self) {
    if (isStopped(state)) return std::noop_coroutine();
    using R = decltype(inner.await_suspend(self));
    if constexpr (std::is_void_v<R>) {
      inner.await_suspend(self);
      return std::noop_coroutine();
    } else if constexpr (std::is_same_v<R, bool>) {
      if (inner.await_suspend(self)) return std::noop_coroutine();
      return self;
    } else {
      return inner.await_suspend(self);
    }
  }

  decltype(auto) await_resume() { return inner.await_resume(); }
};

}  // namespace detail

// Coroutine return type. Move-only; created suspended. Owns its frame until it is started
// (then the scheduler owns it) or awaited as a child (then this object, living in the parent's
// frame, frees the child frame when the await ends or the parent frame is destroyed).
class Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() noexcept = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // False for a default-constructed or moved-from Routine.
  explicit operator bool() const noexcept { return static_cast<bool>(frame_); }

  detail::ChildAwait operator co_await() const noexcept { return detail::ChildAwait{frame_}; }

 private:
  friend struct detail::RoutinePromise;
  friend class RoutineScheduler;
  explicit Routine(detail::PromiseHandle frame) noexcept : frame_(frame) {}
  detail::PromiseHandle release() noexcept { return std::exchange(frame_, {}); }

  detail::PromiseHandle frame_;
};

// Cheap copyable observer of one started routine. It shares the routine's small record (flags,
// owner, name), never its frame, so it stays valid after the routine ended or its scheduler died.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool running() const noexcept;
  bool faulted() const noexcept;   // ended by an exception
  void stop();                     // same as scheduler.stop(*this); no-op once ended
  explicit operator bool() const noexcept { return state_ != nullptr; }   // refers to a routine
  OwnerId owner() const noexcept;
  std::string_view name() const noexcept;

  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) noexcept {
    return a.state_ == b.state_;
  }

  detail::HandleAwait operator co_await() const noexcept { return detail::HandleAwait(state_); }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) noexcept
      : state_(std::move(state)) {}

  std::shared_ptr<detail::RoutineState> state_;
};

// A built-in wait, made by nextFrame(), seconds(), realSeconds(), endOfFrame(), until().
// co_await it inside a Routine body; it lives in the frame while the routine waits.
class RoutineWait {
 public:
  bool await_ready();
  void await_suspend(detail::PromiseHandle self);
  void await_resume();   // rethrows an exception thrown by an until() predicate in a phase

 private:
  friend class RoutineScheduler;
  friend RoutineWait nextFrame();
  friend RoutineWait seconds(float);
  friend RoutineWait realSeconds(float);
  friend RoutineWait endOfFrame();
  friend RoutineWait until(std::function<bool()>);
  RoutineWait(detail::WaitKind kind, double amount, std::function<bool()> predicate = {})
      : kind_(kind), amount_(amount), predicate_(std::move(predicate)) {}

  detail::WaitKind kind_;
  double amount_;
  std::function<bool()> predicate_;
  std::exception_ptr error_;
};

// The next frame's routine phase.
RoutineWait nextFrame();
// The first later routine phase whose game time reaches now + t; t <= 0 waits one frame; a time
// scale of 0 freezes it.
RoutineWait seconds(float t);
// Same on real (unscaled) time.
RoutineWait realSeconds(float t);
// This frame's end-of-frame phase, or the next frame's if that phase already ran.
RoutineWait endOfFrame();
// Tested at the await (goes on at once when true), then at each later routine phase in turn.
// A throwing predicate throws out of the co_await.
RoutineWait until(std::function<bool()> predicate);

// The awaiter of Completion::wait(); lives in the awaiting routine's frame. Unlinks itself and
// runs its cancel callback when destroyed while still waiting (its routine was stopped).
class CompletionWait {
 public:
  CompletionWait(CompletionWait&& other) noexcept;
  CompletionWait& operator=(CompletionWait&&) = delete;
  ~CompletionWait();

  bool await_ready() const noexcept;
  void await_suspend(detail::PromiseHandle self);
  void await_resume() const noexcept {}

 private:
  friend class Completion;
  CompletionWait(std::shared_ptr<detail::CompletionState> state, std::function<void()> onCancel);

  std::shared_ptr<detail::CompletionState> state_;
  std::function<void()> onCancel_;
  detail::RoutineState* waiter_ = nullptr;
  std::coroutine_handle<> frame_;
  bool linked_ = false;
};

// A one-shot event routines can await, held by whoever produces the event (e.g. a request).
// Copies share one event, which lives while a copy or a waiting awaiter holds it. complete()
// resumes every awaiting routine at once, inside the call, each through its scheduler's guard.
// Main thread only. If every copy dies before complete(), its waiters wait until stopped.
class Completion {
 public:
  Completion();

  void complete();                    // later calls do nothing
  bool completed() const noexcept;
  // Ready at once when already completed. `onCancel` runs if the awaiting routine is stopped
  // (its frame destroyed) before complete().
  CompletionWait wait() const;
  CompletionWait wait(std::function<void()> onCancel) const;

 private:
  std::shared_ptr<detail::CompletionState> state_;
};

// ---- template definitions ----

inline Routine detail::RoutinePromise::get_return_object() noexcept {
  return Routine(PromiseHandle::from_promise(*this));
}

template <class T>
  requires Awaitable<T>
auto detail::RoutinePromise::await_transform(T&& awaitable) {
  if constexpr (HasMemberCoAwait<T>) {
    using A = decltype(std::forward<T>(awaitable).operator co_await());
    return Guarded<A>{std::forward<T>(awaitable).operator co_await(), state};
  } else if constexpr (HasFreeCoAwait<T>) {
    using A = decltype(operator co_await(std::forward<T>(awaitable)));
    return Guarded<A>{operator co_await(std::forward<T>(awaitable)), state};
  } else {
    // An lvalue awaiter is used in place; a temporary one is moved into the frame.
    using A = std::conditional_t<std::is_lvalue_reference_v<T>, T, std::remove_cvref_t<T>>;
    return Guarded<A>{std::forward<T>(awaitable), state};
  }
}

}  // namespace engine
