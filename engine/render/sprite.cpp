/*
 * Builds a sprite that covers a full texture; without a texture the rectangle keeps its default.
 */
#include "engine/render/sprite.hpp"

namespace engine::render {

Sprite Sprite::whole(TexturePtr texture, std::string name) {
  Sprite s;
  if (texture) {
    s.rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  }
  s.texture = std::move(texture);
  s.name = std::move(name);
  return s;
}

}  // namespace engine::render
