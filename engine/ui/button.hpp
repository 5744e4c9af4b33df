#pragma once
// Button: runs its call list when clicked. A component owned by its object; it needs a Graphic on
// its object or below to be hit.

#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_target.hpp"

namespace engine::ui {

class Button : public Component, public PointerTarget {
 public:
  static constexpr bool kUiComponent = true;

  bool interactable = true;
  CallList onClick;

  void onPointerClick(const PointerEvent& e) override;
  // Runs onClick when interactable and active; the pointer click path and scripts use it.
  virtual void press();
};

}  // namespace engine::ui
