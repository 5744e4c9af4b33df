/*
 * Binds the aids' fields and methods to the names that scene data and messages use. Renaming a C++
 * member is harmless as long as its string stays the same, while changing a string breaks the data
 * that refers to it.
 */
#include "tools/aids/register_aids.hpp"

#include "engine/scene/type_registry.hpp"
#include "tools/aids/ColorPicker_Material.hpp"
#include "tools/aids/ParticleEdit.hpp"
#include "tools/aids/TimeCheck.hpp"

namespace tools {

void registerAidTypes(engine::TypeRegistry& r) {
  // The three factors are data, and the messages read them when they run, so a factor has to be
  // set before its message is sent.
  r.component<ParticleEdit>("ParticleEdit")
      .field("scaleFactor", &ParticleEdit::scaleFactor)
      .field("RotateFactor", &ParticleEdit::RotateFactor)
      .field("SimulFactor", &ParticleEdit::SimulFactor)
      .message("ModeChange", &ParticleEdit::ModeChange)
      .message("ParticleScaleChange", &ParticleEdit::ParticleScaleChange)
      .message("ParticleSpeedChange", &ParticleEdit::ParticleSpeedChange)
      .message("ParticleRotateSpeed", &ParticleEdit::ParticleRotateSpeed)
      .message("ParticleSimulSpeed", &ParticleEdit::ParticleSimulSpeed);
  // Has no messages, since the picker works from its onToolGui callback.
  r.component<ColorPicker_Material>("ColorPicker_Material")
      .field("targetSharedMaterial", &ColorPicker_Material::targetSharedMaterial)
      .field("colorPickerTexture", &ColorPicker_Material::colorPickerTexture)
      .field("guiTextureX", &ColorPicker_Material::guiTextureX)
      .field("guiTextureY", &ColorPicker_Material::guiTextureY)
      .field("guiTextureWidth", &ColorPicker_Material::guiTextureWidth)
      .field("guiTextureHeight", &ColorPicker_Material::guiTextureHeight);
  // The start-time table is left out and keeps its kStartSlots entries, whereas the sizes of these
  // two arrays come from the scene.
  r.component<TimeCheck>("TimeCheck")
      .field("m_fArray", &TimeCheck::m_fArray)
      .field("m_nCounts", &TimeCheck::m_nCounts)
      .message("ClearTime", &TimeCheck::ClearTime)
      .message("StartTime", &TimeCheck::StartTime)
      .message("EndTime", &TimeCheck::EndTime)
      .message("Log", &TimeCheck::Log);
}

}  // namespace tools
