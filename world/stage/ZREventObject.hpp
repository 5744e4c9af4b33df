#pragma once
// ZREventObject: a block object that disappears at its first hit. It loads "Gamedata/" + its
// name like any building, carries a sphere collider of radius 6 and the Detect layer on its
// whole tree, and shows no info bar. Its death only deactivates its scene object (no die flag,
// no effect, not destroyed), so whatever placed it may activate it again. Placed in scenes and
// map objects; main thread only.

#include "world/object/ZRBuildObject.hpp"

class ZREventObject : public ZRBuildObject {
 public:
  static constexpr float kColliderRadius = 6.0f;

  void SetObjectType() override;
  // The collider and the layer, then the object's own stats component.
  void CreatePower() override;
  // Any hit, 0 damage included, ends the object.
  void OnHit(int nDamage) override;
  void SetDie() override;
};
