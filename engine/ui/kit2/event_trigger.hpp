#pragma once
// kit2::EventTrigger: pointer events as call lists, for UI elements and (through a camera's
// WorldPointer) world objects. onPress entries without an argument of their own get true on
// press and false on release; onDragging runs each drag frame (the delta in dragListeners and
// lastDelta()). It takes drags only when something listens to onDragging. A component owned by its
// object.

#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_target.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui::kit2 {

class EventTrigger : public Component, public ui::PointerTarget {
 public:
  CallList onPress;
  CallList onDragging;  // registered as "onDrag"
  CallList onClick;
  Signal<bool> pressListeners;
  Signal<Vec2> dragListeners;

  Vec2 lastDelta() const { return lastDelta_; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  bool acceptsDrag() const override { return !onDragging.empty() || dragListeners.size() > 0; }

 private:
  Vec2 lastDelta_;
};

}  // namespace engine::ui::kit2
