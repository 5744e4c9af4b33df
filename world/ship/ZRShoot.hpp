#pragma once
// ZRShoot: the mount marker on authored ships and buildings (a turret template's root). The ship
// document lists every mount found on an object ("ObjectArray") and the ship reader makes each
// one again from its turret template. Owned by its mount object. Main thread only.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class ZRShoot : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gRotateBody;  // the turning object; the mount itself when not set
  engine::Ref<engine::SceneObject> m_gShootDummy;  // the muzzle; the mount itself when not set
};
