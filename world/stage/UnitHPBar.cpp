/*
 * Copies the owner's HP rate to a slider each frame and removes the bar once its timer, restarted
 * by SetUpdate, runs out.
 */
#include "world/stage/UnitHPBar.hpp"

#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/slider.hpp"
#include "world/object/ZRObject.hpp"

void UnitHPBar::SetUpdate() { m_fTimer = engine::Time::now(); }

void UnitHPBar::onUpdate() {
  if (engine::Time::now() - m_fTimer > static_cast<float>(LIFETIMER)) {
    engine::destroy(&object());
    return;
  }
  const engine::SceneObject* parent = object().parent();
  ZRObject* owner = parent != nullptr ? parent->getComponentInParent<ZRObject>(true) : nullptr;
  // Without an owner the slider keeps its last value, but the timeout above still applies.
  if (owner == nullptr) return;
  if (auto* slider = object().getComponentInChildren<engine::ui::Slider>(true)) slider->setValue(owner->GetHpRate());
}
