#pragma once
// Sprite: a rectangle of a texture with a pivot and nine-slice borders. A plain value; the
// texture is shared.

#include <string>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace engine::render {

struct Sprite {
  TexturePtr texture;
  Rect rect;                  // pixels, origin bottom-left
  Vec2 pivot{0.5f, 0.5f};     // fraction of rect
  Vec4 border;                // left, bottom, right, top in pixels
  float pixelsPerUnit = 100.0f;
  std::string name;

  // The whole texture, pivot centred.
  static Sprite whole(TexturePtr texture, std::string name = {});
};

}  // namespace engine::render
