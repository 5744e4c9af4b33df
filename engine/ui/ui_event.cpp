#include "engine/ui/ui_event.hpp"

#include "engine/scene/scene_world.hpp"

namespace engine::ui {

namespace detail {
void guarded(const char* what, const std::function<void()>& fn) {
  if (SceneWorld* w = SceneWorld::current()) {
    w->guard(what, nullptr, "call", fn);
  } else {
    fn();
  }
}
}  // namespace detail

void invokeWithArg(const CallList& calls, const Arg& value) {
  if (value.empty()) {
    calls.invoke();
    return;
  }
  // A copy whose argument-less entries carry the value; the shared invoke does the look-ups.
  CallList copy = calls;
  for (CallList::Entry& e : copy.entries()) {
    if (e.arg.empty()) e.arg = value;
  }
  copy.invoke();
}

}  // namespace engine::ui
