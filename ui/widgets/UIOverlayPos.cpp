/*
 * Projects a world point through the main camera into canvas units and places the element there.
 * onLateUpdate runs SetAnchor before OnAlways because the projected position includes the anchor
 * offsets; OnAlways leaves its result in m_vPos, which is then applied at once or eased towards.
 */
#include "ui/widgets/UIOverlayPos.hpp"

#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/canvas.hpp"

namespace {

// The size of the root canvas above the element; zero when there is none.
engine::Vec2 CanvasSize(engine::SceneObject& element) {
  auto* canvas = element.getComponentInParent<engine::ui::Canvas>();
  if (canvas == nullptr) return {};
  engine::ui::Canvas* root = canvas->rootCanvas();
  if (root == nullptr) root = canvas;
  const engine::UiRect* rect = root->object().rect();
  return rect != nullptr ? rect->size() : engine::Vec2{};
}

}  // namespace

void UIOverlayPos::SetAnchor() {
  const engine::UiRect* rect = object().rect();
  const engine::Vec2 size = rect != nullptr ? rect->size() : engine::Vec2{};
  const float w = size.x * 0.5f;
  const float h = size.y * 0.5f;
  const int k = static_cast<int>(UIAnchor);
  if (k < 0 || k > 8) {
    Xanchor = 0.0f;
    Yanchor = 0.0f;
    return;
  }
  // Columns left, middle, right; rows top, middle, bottom.
  static constexpr float kX[3] = {1.0f, 0.0f, -1.0f};
  static constexpr float kY[3] = {-1.0f, 0.0f, 1.0f};
  // TopRight is 2, so column 2 and row 0: a 100 by 40 element gets -50 and -20, which shifts it
  // left and down by half its size.
  Xanchor = kX[k % 3] * w;
  Yanchor = kY[k / 3] * h;
}

void UIOverlayPos::OnAlways() {
  engine::SceneObject* target = m_gTarget.get();
  engine::render::Camera* camera = engine::render::Camera::main();
  if (target == nullptr || camera == nullptr) return;
  const engine::Vec3 world = target->transform().position() + engine::Vec3{Xcor, Ycor, Zcor};
  const engine::Vec3 v = camera->worldToViewportPoint(world);
  const engine::Vec2 canvas = CanvasSize(object());
  // Half the canvas is taken off because the position counts from the centre: 0.75 across a canvas
  // 1000 wide gives 750 - 500 = 250.
  m_vPos = {v.x * canvas.x - canvas.x * 0.5f + Xanchor + Xoff, v.y * canvas.y - canvas.y * 0.5f + Yanchor + Yoff};
}

void UIOverlayPos::onLateUpdate() {
  if (m_gTarget.get() == nullptr || engine::render::Camera::main() == nullptr) return;
  SetAnchor();
  OnAlways();
  engine::UiRect& rect = object().makeUi();
  if (!m_bFollow) {
    rect.setAnchoredPosition(m_vPos);
    return;
  }
  // The share of the distance covered depends on elapsed time: rate 10 over 0.1 s covers 1 - 1/e,
  // about 63 percent.
  const float t = 1.0f - std::exp(-m_fSpeed * engine::Time::delta());
  const engine::Vec2 from = rect.anchoredPosition();
  rect.setAnchoredPosition({from.x + (m_vPos.x - from.x) * t, from.y + (m_vPos.y - from.y) * t});
}
