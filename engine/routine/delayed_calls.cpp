/*
 * Keeps one-shot calls in a map ordered by due time and then id, and fires the due ones from
 * runDue. A second map, dueOf_, gives the due time for an id, so cancel can rebuild the ordered
 * key without a scan. Both maps must hold the same ids, so code that removes a call from one
 * removes it from the other. runDue takes a call out of both before invoking it.
 */
#include "engine/routine/delayed_calls.hpp"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/log.hpp"

namespace engine {

DelayedCalls::DelayedCalls(const RoutineClock& clock, ErrorReporter report)
    : clock_(clock), report_(std::move(report)) {}

CallId DelayedCalls::add(OwnerId owner, std::function<void()> fn, float delay, std::string name) {
  if (!fn) {
    log::warn("delayed call '" + name + "' for owner " + std::to_string(owner) +
              " refused: empty function");
    return 0;
  }
  if (std::isnan(delay)) {
    log::warn("delayed call '" + name + "': NaN delay; firing next frame instead");
    delay = 0;
  }
  const double now = clock_.now();
  // With now at 10, a delay of 0.5 gives 10.5 and a delay of -3 gives 10. An infinite delay never
  // comes due, so that call stays until cancelled.
  const double due = delay > 0 ? now + static_cast<double>(delay) : now;
  // Incrementing first makes the first id 1, which leaves 0 to mean a refused call.
  const CallId id = ++lastId_;
  calls_.emplace(Key{due, id}, Call{owner, std::move(name), std::move(fn), clock_.frame() + 1});
  dueOf_.emplace(id, due);
  return id;
}

bool DelayedCalls::cancel(CallId id) {
  auto it = dueOf_.find(id);
  // A call that is already running has left both maps, so cancelling it from within itself returns
  // false.
  if (it == dueOf_.end()) return false;
  calls_.erase(Key{it->second, id});
  dueOf_.erase(it);
  return true;
}

void DelayedCalls::cancel(OwnerId owner, std::string_view name) {
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->second.owner == owner && it->second.name == name) {
      dueOf_.erase(it->first.second);
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
}

void DelayedCalls::cancelAll(OwnerId owner) {
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->second.owner == owner) {
      dueOf_.erase(it->first.second);
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
}

bool DelayedCalls::hasPending(OwnerId owner, std::string_view name) const {
  for (const auto& [key, call] : calls_)
    if (call.owner == owner && call.name == name) return true;
  return false;
}

int DelayedCalls::pendingCount(OwnerId owner) const {
  int n = 0;
  for (const auto& [key, call] : calls_) n += call.owner == owner;
  return n;
}

void DelayedCalls::runDue() {
  if (running_) {
    log::warn("delayed calls: runDue called from inside a delayed call; ignored");
    return;
  }
  running_ = true;
  const CallId lastBefore = lastId_;   // later ids were added during this run
  const double horizon = clock_.now() + kRoutineTimeTolerance;
  const std::int64_t frame = clock_.frame();
  // Sorts before the first stored key. The cursor is a key and not an iterator, so it stays usable
  // when a callback erases entries.
  Key cursor{-std::numeric_limits<double>::infinity(), 0};
  for (;;) {
    // Looked up afresh each time: a call may add or cancel others.
    auto it = calls_.upper_bound(cursor);
    // Steps over due calls that may not fire yet: those added during this run and those added
    // earlier in the same frame.
    while (it != calls_.end() && it->first.first <= horizon &&
           (it->first.second > lastBefore || it->second.notBeforeFrame > frame))
      ++it;
    if (it == calls_.end() || it->first.first > horizon) break;
    cursor = it->first;
    // Moved out before the erase, so the function and its name outlive the map entry while the
    // call runs.
    Call call = std::move(it->second);
    calls_.erase(it);
    dueOf_.erase(cursor.second);
    std::string what;
    try {
      call.fn();
      continue;
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
      what = "unknown exception";
    }
    try {
      if (report_) {
        report_(call.owner, call.name, what);
        continue;
      }
    } catch (...) {
      log::error("delayed calls: the error reporter threw");
    }
    // Reached when there is no reporter or when the reporter itself threw.
    log::error("delayed call '" + call.name + "' of owner " + std::to_string(call.owner) +
               " threw: " + what);
  }
  running_ = false;
}

}  // namespace engine
