#pragma once
// ColorPicker_Material: draws a colour-picker picture on the tool overlay and, while it is held,
// tints a material with the colour under the pointer. Main thread only.

#include <cstdint>

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

class ColorPicker_Material : public engine::Component {
 public:
  // Scene values.
  engine::render::MaterialPtr targetSharedMaterial;  // gets the picked colour as "_Tint"
  engine::render::TexturePtr colorPickerTexture;     // readable picture
  // The picture's rectangle on the overlay, from its top-left corner.
  std::int32_t guiTextureX = 0;
  std::int32_t guiTextureY = 0;
  std::int32_t guiTextureWidth = 256;
  std::int32_t guiTextureHeight = 256;

  void onToolGui() override;
};
