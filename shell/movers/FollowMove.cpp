#include "shell/movers/FollowMove.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/framework/ZRGlobal.hpp"

void FollowMove::onEnable() { m_bOnce = false; }

void FollowMove::onFixedUpdate() {
  if (!m_bOnce) {
    if (engine::SceneObject* g = ZRGlobal::FindObject(m_szFollowObject)) m_gFollowObject = g;
    if (engine::SceneObject* g = ZRGlobal::FindObject(m_szTargetObject)) m_gTargetObject = g;
    if (m_gTargetObject.get() == nullptr) m_gTargetObject = &object();
    // Without a follow object it tries again on the next step.
    if (m_gFollowObject.get() == nullptr) return;
    m_bOnce = true;
  }
  const engine::SceneObject* follow = m_gFollowObject.get();
  engine::SceneObject* target = m_gTargetObject.get();
  if (follow == nullptr || target == nullptr) return;
  // A catch-up killed from outside (or gone with its object) counts as ended.
  if (m_bflag && (m_kTween == nullptr || !m_kTween->active())) m_bflag = false;
  if (m_bflag) return;
  const engine::Vec3 goal = follow->transform().position();
  if (engine::Vec3::distance(target->transform().position(), goal) <= m_fMindist) return;
  m_kTween = engine::tween::move(target->transform(), goal, m_fSec);
  m_bflag = true;
}
