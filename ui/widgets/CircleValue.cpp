/*
 * Turns a slice count and a slice number into an image fill fraction and a z rotation.
 */
#include "ui/widgets/CircleValue.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"

void CircleValue::Make() {
  if (m_Count < 1) {
    engine::log::warn("CircleValue \"" + object().name() + "\": " + std::to_string(m_Count) + " slices");
    return;
  }
  const float count = static_cast<float>(m_Count);
  if (engine::ui::Image* image = object().getComponent<engine::ui::Image>()) {
    image->type = engine::ui::ImageType::Filled;
    image->fillAmount = 1.0f / count;
  }
  // Number 0 sits at 180 degrees: with 4 slices, number 1 gives -90 + 180 = 90.
  const float angle = -360.0f / count * static_cast<float>(m_Number) + 180.0f;
  object().transform().setLocalEuler(engine::Vec3{0.0f, 0.0f, angle});
}
