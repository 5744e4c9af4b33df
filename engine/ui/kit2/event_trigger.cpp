#include "engine/ui/kit2/event_trigger.hpp"

namespace engine::ui::kit2 {

void EventTrigger::onPointerDown(const PointerEvent&) {
  invokeWithArg(onPress, Arg(true));
  pressListeners.invoke(true);
}

void EventTrigger::onPointerUp(const PointerEvent&) {
  invokeWithArg(onPress, Arg(false));
  pressListeners.invoke(false);
}

void EventTrigger::onPointerClick(const PointerEvent&) { onClick.invoke(); }

void EventTrigger::onDrag(const PointerEvent& e) {
  lastDelta_ = e.delta;
  onDragging.invoke();
  dragListeners.invoke(e.delta);
}

}  // namespace engine::ui::kit2
