#pragma once
// SceneLook: fog, sky and ambient light of the active scene. A plain value; the render system
// keeps one per loaded scene and starts a fresh one when another scene becomes active.

#include <memory>

#include "engine/core/math.hpp"

namespace engine::render {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct SceneLook {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
  std::shared_ptr<Material> sky;  // null: no sky
  Color ambient{0.2f, 0.2f, 0.2f, 1.0f};

  // The look of the active scene through the current render system; a process-wide fallback
  // when there is none.
  static SceneLook& current();
};

}  // namespace engine::render
