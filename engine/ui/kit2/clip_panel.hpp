#pragma once
// kit2::ClipPanel: clips the hit test of the graphics below it to a region of its own space and
// fades them by alpha. A component owned by its object.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui::kit2 {

class ClipPanel : public Component, public ui::ClipRegion {
 public:
  static constexpr bool kUiComponent = true;

  Vec2 clipOffset;
  Vec4 clipRegion;  // centre x, centre y, width, height in local units; no clipping at zero size
  float alpha = 1.0f;

  // The clipping rectangle in local space, offset applied.
  Rect clipRect() const;
  bool clips() const { return clipRegion.z > 0.0f && clipRegion.w > 0.0f; }

  bool clipContains(Vec2 screen, const render::Camera* cam) const override;
  float groupAlpha() const override { return math::clamp01(alpha); }
};

}  // namespace engine::ui::kit2
