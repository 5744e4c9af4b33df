/*
 * Shows the picture as a repeat button and, while that reports a press, copies one picture pixel
 * into the material's tint.
 */
#include "tools/aids/ColorPicker_Material.hpp"

#include "engine/core/math.hpp"
#include "engine/ui/gui.hpp"

void ColorPicker_Material::onToolGui() {
  const engine::Rect rect(static_cast<float>(guiTextureX), static_cast<float>(guiTextureY),
                          static_cast<float>(guiTextureWidth), static_cast<float>(guiTextureHeight));
  if (!engine::gui::repeatButton(rect, colorPickerTexture, "ColorPicker")) return;
  if (!colorPickerTexture || !targetSharedMaterial) return;
  // The pointer from the top-left, the picture's pixels from the bottom-left.
  const engine::Vec2 m = engine::gui::pointer();
  const int px = engine::math::truncToInt(m.x - static_cast<float>(guiTextureX) + 8.0f);
  // Flips the vertical axis: with a height of 256, guiTextureY 0 and the pointer at y 10, the row
  // is 256 - 18 = 238.
  const int py = colorPickerTexture->height() - engine::math::truncToInt(m.y - static_cast<float>(guiTextureY) + 8.0f);
  targetSharedMaterial->setColor("_Tint", colorPickerTexture->pixel(px, py));
}
