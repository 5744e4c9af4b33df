#pragma once
// ZRShoot: the mount marker on authored ships and buildings (a turret template's root). The ship
// document lists every mount found on an object ("ObjectArray") and the ship reader makes each
// one again from its turret template; a mount can fire a missile at an object from its muzzle.
// Owned by its mount object. Main thread only.

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/kit2/tween.hpp"

namespace engine {
class SceneObject;
}
class ZRObject;

class ZRShoot : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gRotateBody;  // the turning object; the mount itself when not set
  engine::Ref<engine::SceneObject> m_gShootDummy;  // the muzzle; the mount itself when not set
  // The turning object's rotation tween (second UI toolkit), held at its current angles.
  engine::Ref<engine::ui::kit2::RotationTween> m_TweenRotation;

  // Missing turning object and muzzle default to the mount; the rotation tween is the turning
  // object's own or a new one (0.7 s, played once), its start and end set to the current angles.
  void onStart() override;

  // A missile from the pool szMissile, alive for 10 s, from the muzzle toward gEnemy's hit
  // position, fired by the nearest world object at or above the mount with the mount's tag,
  // speed 30, 1 block and nDamage. Nothing without an enemy or a pooled missile.
  void Shoot(bool bDetected, ZRObject* gEnemy, const std::string& szMissile, int nDamage);
};
