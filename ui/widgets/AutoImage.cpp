/*
 * Turns mock-up coordinates into a UI object's position and size, then gives it the component that
 * UIType asks for. DoFixPostion does both in that order, and Ensure lets it run again on the same
 * object without stacking up components.
 */
#include "ui/widgets/AutoImage.hpp"

#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace {

template <class T>
T& Ensure(engine::SceneObject& o) {
  if (T* t = o.getComponent<T>()) return *t;
  return o.addComponent<T>();
}

}  // namespace

void AutoImage::onWake() { engine::destroy(this); }

void AutoImage::DoFixPostion() {
  engine::log::info("Fix Postion");
  engine::SceneObject& o = object();
  engine::UiRect& rect = o.rect() != nullptr ? *o.rect() : o.makeUi();
  engine::SceneObject* parent = o.parent();
  const engine::ui::Canvas* canvas = o.getComponentInParent<engine::ui::Canvas>(true);
  // Sits directly under the canvas while it is placed, so the position counts from the canvas and
  // not from the parent, which is put back afterwards.
  if (canvas != nullptr) o.setParent(&canvas->object(), true);
  // Startx and Starty give the top-left corner with y downwards; the result is the centre, counted
  // from mid-screen with y upwards. Startx 100, Starty 50, Width 200, Height 80 give (200 + 200 -
  // 960, 540 - 80 - 100) = (-560, 360).
  rect.setAnchoredPosition(engine::Vec2{Width + 2.0f * Startx - ScreenX / 2.0f, ScreenY / 2.0f - Height - 2.0f * Starty});
  rect.setSizeDelta(engine::Vec2{RealWidth != 0.0f ? 2.0f * RealWidth : 2.0f * Width,
                                 RealHeight != 0.0f ? 2.0f * RealHeight : 2.0f * Height});
  if (canvas != nullptr) o.setParent(parent, true);

  switch (UIType) {
    case UITYPE::SPRITE:
    case UITYPE::BUTTON: {
      if (m_kSprite) o.setName(m_kSprite->name);
      engine::ui::Image& image = Ensure<engine::ui::Image>(o);
      image.sprite = m_kSprite;
      image.type = engine::ui::ImageType::Sliced;
      image.raycastTarget = false;
      if (UIType == UITYPE::BUTTON) {
        image.raycastTarget = true;
        Ensure<engine::ui::Button>(o);
      }
      break;
    }
    case UITYPE::RAWIMAGE:
      Ensure<engine::ui::TextureImage>(o).raycastTarget = false;
      break;
    case UITYPE::TEXT: {
      engine::ui::Text& text = Ensure<engine::ui::Text>(o);
      text.raycastTarget = false;
      text.bestFit = true;
      text.color = Color;
      text.alignment = engine::ui::TextAnchor::MiddleCenter;
      break;
    }
    case UITYPE::NONE:
      break;
  }
}
