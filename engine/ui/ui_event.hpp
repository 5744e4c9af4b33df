#pragma once
// Event helpers for controls. Signal<T>: typed run-time listeners (a value type, copied with its
// component). invokeWithArg: runs a CallList where entries without an argument of their own get
// the event's value (a slider's value, a press flag), then its plain listeners.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/arg.hpp"
#include "engine/scene/call_list.hpp"

namespace engine::ui {

namespace detail {
// Runs fn through the current world's guard (plainly when there is none).
void guarded(const char* what, const std::function<void()>& fn);
}  // namespace detail

template <class T>
class Signal {
 public:
  void addListener(std::function<void(T)> fn) {
    if (fn) listeners_.push_back(std::move(fn));
  }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t size() const { return listeners_.size(); }
  // Each listener through the error guard, in the order added.
  void invoke(const T& value) const {
    const auto copy = listeners_;
    for (const auto& fn : copy) detail::guarded("ui listener", [&] { fn(value); });
  }

 private:
  std::vector<std::function<void(T)>> listeners_;
};

// Entries with an empty Arg receive `value`; entries with their own Arg keep it.
void invokeWithArg(const CallList& calls, const Arg& value);

}  // namespace engine::ui
