/*
 * Prepares a mount's rotation tween and fires missiles through the launch hook that ship parts
 * also use. onStart fills in the references that were not set and then points the tween at the
 * turning object's current angles. Shoot does not depend on the tween.
 */
#include "world/ship/ZRShoot.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/kit2/tween.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/ship/ZRItemObject.hpp"

using engine::SceneObject;
using engine::ui::kit2::RotationTween;
using engine::ui::kit2::TweenStyle;

void ZRShoot::onStart() {
  if (!m_gRotateBody) m_gRotateBody = &object();
  if (!m_gShootDummy) m_gShootDummy = &object();
  SceneObject& body = *m_gRotateBody;
  RotationTween* tween = body.getComponent<RotationTween>();
  if (tween == nullptr) {
    tween = &body.addComponent<RotationTween>();
    tween->duration = 0.7f;
    tween->style = TweenStyle::Once;
    // A new tween stays off until something enables it; one already on the body keeps its own
    // settings apart from the two end angles.
    tween->setEnabled(false);
  }
  tween->from = body.transform().localEuler();
  tween->to = tween->from;
  m_TweenRotation = tween;
}

void ZRShoot::Shoot(bool bDetected, ZRObject* gEnemy, const std::string& szMissile, int nDamage) {
  if (gEnemy == nullptr || !ZRItemObject::g_kServices.LaunchMissile) return;
  // The fallback is repeated here because the reference can be empty before onStart has run.
  SceneObject* muzzle = m_gShootDummy ? m_gShootDummy.get() : &object();
  ZRPoolManager* pools = ZRPoolManager::Instance();
  SceneObject* missile = pools != nullptr ? pools->GetMissile(szMissile, 10.0f) : nullptr;
  if (missile == nullptr) return;
  ZRItemObject::g_kServices.LaunchMissile(*missile, bDetected, object().getComponentInParent<ZRObject>(true), *muzzle,
                                          gEnemy->GetHitPos(), object().tag(), 30.0f, 1, nDamage, nullptr);
}
