/*
 * Looks up the two objects once at start, then chains turns: a late update starts one only when
 * none is running, aimed at where the source stands at that moment.
 */
#include "world/weapons/TargetLook.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/framework/ZRGlobal.hpp"

void TargetLook::onStart() {
  if (!m_gTarget && !m_szTarget.empty()) m_gTarget = ZRGlobal::FindObject(m_szTarget);
  if (!m_gSource) m_gSource = m_szSource.empty() ? &object() : ZRGlobal::FindObject(m_szSource);
  if (!m_gTarget || !m_gSource) return;
  m_tActor = m_gTarget;
  m_tObject = m_gSource;
}

void TargetLook::onLateUpdate() {
  engine::SceneObject* actor = m_tActor.get();
  const engine::SceneObject* source = m_tObject.get();
  if (m_bflag || actor == nullptr || source == nullptr) return;
  m_bflag = true;
  // The turn can outlast this component, so its completion goes through a Ref, which reads empty
  // once the component is destroyed.
  engine::Ref<TargetLook> self(this);
  engine::tween::lookAt(actor->transform(), source->transform().position(), 2.0f)->onComplete([self] {
    if (TargetLook* look = self.get()) look->m_bflag = false;
  });
}
