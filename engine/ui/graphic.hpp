#pragma once
// Graphic: the base of everything a canvas draws and hit-tests (images, texts). ClipRegion: a
// mix-in for components that clip the hit test of the graphics below them and fade them (Mask,
// the second toolkit's ClipPanel). Components owned by their object.

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

namespace engine::ui {

class Canvas;

class ClipRegion {
 public:
  virtual ~ClipRegion() = default;
  // Whether a screen point (seen through cam; null: overlay) lies inside the region.
  virtual bool clipContains(Vec2 screen, const render::Camera* cam) const = 0;
  // Multiplies the alpha of every graphic below.
  virtual float groupAlpha() const { return 1.0f; }
};

class Graphic : public Component {
 public:
  static constexpr bool kUiComponent = true;

  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;
  render::MaterialPtr material;  // null: the default UI material

  // The nearest enabled Canvas at or above; null when none.
  Canvas* canvas() const;
  // color with its alpha times every enabled ClipRegion's groupAlpha above.
  Color drawColor() const;
  // Point inside this graphic's rectangle and inside every enabled ClipRegion above.
  virtual bool raycast(Vec2 screen, const render::Camera* cam) const;
};

// Clips the hit test of everything below to its own rectangle.
class Mask : public Component, public ClipRegion {
 public:
  static constexpr bool kUiComponent = true;
  bool clipContains(Vec2 screen, const render::Camera* cam) const override;
};

}  // namespace engine::ui
