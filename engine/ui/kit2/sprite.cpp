#include "engine/ui/kit2/sprite.hpp"

#include "engine/scene/scene_object.hpp"

namespace engine::ui::kit2 {

int Sprite::width() const {
  const UiRect* r = object().rect();
  return r ? math::roundToInt(r->size().x) : 0;
}

int Sprite::height() const {
  const UiRect* r = object().rect();
  return r ? math::roundToInt(r->size().y) : 0;
}

void Sprite::setWidth(int w) {
  if (UiRect* r = object().rect()) r->setSize({static_cast<float>(w), r->size().y});
}

void Sprite::setHeight(int h) {
  if (UiRect* r = object().rect()) r->setSize({r->size().x, static_cast<float>(h)});
}

}  // namespace engine::ui::kit2
