/*
 * Sizes an image from its sprite, limits its fill and picks the texture to show.
 */
#include "engine/ui/image.hpp"

#include <cmath>

#include "engine/scene/scene_object.hpp"

namespace engine::ui {

void Image::setNativeSize() {
  UiRect* r = object().rect();
  if (!r) return;
  if (!sprite) {
    r->setSize({100.0f, 100.0f});
    return;
  }
  const float ppu = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
  // A 64 by 32 sprite at 200 pixels per unit becomes 32 by 16; at 100 it keeps its pixel size.
  r->setSize(Vec2(sprite->rect.width, sprite->rect.height) * (100.0f / ppu));
}

float Image::clampedFill() const {
  if (std::isnan(fillAmount)) return 0.0f;
  return math::clamp01(fillAmount);
}

render::TexturePtr TextureImage::shown() const {
  const render::Camera* c = camera.get();
  if (c != nullptr && c->target) return c->target;
  return texture;
}

}  // namespace engine::ui
