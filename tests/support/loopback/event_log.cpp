/*
 * Keeps log lines under one mutex, wakes callers that wait for a text, and hands each line to the
 * sink if one is set.
 */
#include "tests/support/loopback/event_log.hpp"

#include <algorithm>
#include <utility>

namespace testsupport::loopback {

void EventLog::line(std::string text) {
  Sink sink;
  {
    std::lock_guard lock(mutex_);
    if (lines_.size() < kMaxKept) lines_.push_back(text);
    // The sink is copied under the lock and called outside it, so a sink that uses the log again
    // does not deadlock.
    sink = sink_;
  }
  changed_.notify_all();
  if (sink) sink(text);
}

void EventLog::setSink(Sink sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

std::vector<std::string> EventLog::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool EventLog::contains(std::string_view needle) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

bool EventLog::waitFor(std::string_view needle, std::chrono::milliseconds cap) const {
  std::unique_lock lock(mutex_);
  // The condition is tested before the first sleep, so a line logged earlier also counts.
  return changed_.wait_for(lock, cap, [&] {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
  });
}

}  // namespace testsupport::loopback
