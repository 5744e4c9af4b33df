/*
 * Sets up a one-hit object: CreatePower makes it detectable, and OnHit goes straight to SetDie
 * whatever the damage.
 */
#include "world/stage/ZREventObject.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"

void ZREventObject::SetObjectType() { m_ObjectType = ZREnum::ZROBJECTTYPE::EVENT; }

void ZREventObject::CreatePower() {
  auto* sphere = object().getComponent<engine::physics::SphereShape>();
  // A sphere already on the object is reused and only its radius changes, so a repeated call adds
  // no second collider.
  if (sphere == nullptr) sphere = &object().addComponent<engine::physics::SphereShape>();
  sphere->setRadius(kColliderRadius);
  ZRVexalLib::ZRLib::SetSceneObjectLayer(&object(), ZREnum::ToInt(ZREnum::GameLayer::Detect));
  ZRBuildObject::CreatePower();
}

void ZREventObject::OnHit(int /*nDamage*/) { SetDie(); }

void ZREventObject::SetDie() { object().setActive(false); }
