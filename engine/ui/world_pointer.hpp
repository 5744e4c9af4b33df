#pragma once
// WorldPointer: put on a camera's object, it lets pointer events reach world objects with
// colliders when no UI is under the pointer. A component owned by its object; the ray follows
// the camera's culling mask (and this mask).

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine::ui {

struct PointerHit;

class WorldPointer : public Component {
 public:
  float maxDistance = math::kInfinity;
  std::uint32_t mask = ~0u;
  bool hitTriggers = true;

  void onEnable() override;
  void onDisable() override;

  // The collider under the screen point, seen through this object's camera; false when none
  // (or the point is outside the camera's viewport, or there is no camera).
  bool cast(Vec2 screen, PointerHit& out) const;

  // Enabled pointers on active objects, in enable order.
  static const std::vector<WorldPointer*>& active();
};

}  // namespace engine::ui
