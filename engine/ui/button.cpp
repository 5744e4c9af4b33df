#include "engine/ui/button.hpp"

namespace engine::ui {

void Button::onPointerClick(const PointerEvent&) { press(); }

void Button::press() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.invoke();
}

}  // namespace engine::ui
