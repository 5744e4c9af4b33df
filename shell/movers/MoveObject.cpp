/*
 * Flies a target object to an end object on physics steps, then destroys itself. onEnable clears
 * m_bOnce, so the next step runs Begin, which resolves the names and captures both poses and the
 * start time; the positions that follow are worked out from these. With m_bRealtime the position
 * builds up step by step instead. The ship-camera hold is a global flag, taken in onStart and
 * written back in onDestroy.
 */
#include "shell/movers/MoveObject.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/object/ZRObject.hpp"

namespace {

// A non-empty name replaces the object, found or not.
void Resolve(engine::Ref<engine::SceneObject>& gObject, const std::string& szName) {
  if (!szName.empty()) gObject = ZRGlobal::FindObject(szName);
}

}  // namespace

void MoveObject::SetMove(const std::string& szTarget, engine::SceneObject* /*gLook*/, float /*fSpeed*/) {
  m_szEndObject = szTarget;
}

void MoveObject::onEnable() { m_bOnce = false; }

void MoveObject::onStart() {
  if (!m_bHeroStop) return;
  m_bTempHero = ZRGlobal::g_bStopHeroCamera;
  ZRGlobal::g_bStopHeroCamera = true;
  m_bHeld = true;
}

// m_bHeld keeps a mover destroyed before its onStart from writing back a value it never saved.
void MoveObject::onDestroy() {
  if (m_bHeroStop && m_bHeld) ZRGlobal::g_bStopHeroCamera = m_bTempHero;
}

// A name that finds nothing leaves its object null, and each null is handled differently: the
// target becomes the own object, a missing start means flying from the target's present pose, and
// a missing end stops the mover.
bool MoveObject::Begin() {
  Resolve(m_gStartObject, m_szStartObject);
  Resolve(m_gEndObject, m_szEndObject);
  Resolve(m_gTargetObject, m_szTargetObject);
  if (m_gTargetObject.get() == nullptr) m_gTargetObject = &object();
  engine::SceneObject* end = m_gEndObject.get();
  if (end == nullptr) {
    engine::log::warn("MoveObject: '" + object().path() + "' has no end object; the mover is removed");
    engine::destroy(this);
    return false;
  }
  const engine::Transform& from =
      m_gStartObject.get() != nullptr ? m_gStartObject->transform() : m_gTargetObject->transform();
  m_vStart = from.position();
  m_qStart = from.rotation();
  m_vEnd = end->transform().position();
  m_qEnd = end->transform().rotation();
  if (ZRObject* world = m_gTargetObject->getComponent<ZRObject>()) {
    world->SetDirection(m_vEnd);
  } else {
    m_gTargetObject->transform().lookAt(m_vEnd);
  }
  m_fStartTime = engine::Time::now();
  m_ftime = 0.0f;
  m_bOnce = true;
  return true;
}

void MoveObject::onFixedUpdate() {
  if (!m_bOnce && !Begin()) return;
  engine::SceneObject* target = m_gTargetObject.get();
  if (target == nullptr) return;
  engine::Transform& tr = target->transform();
  const float elapsed = engine::Time::now() - m_fStartTime;
  // A lifetime of 0 or less has the whole way behind it from the first step.
  const float t = m_fLifetime > 0.0f ? elapsed / m_fLifetime : 1.0f;

  if (m_bRealtime) {
    if (const engine::SceneObject* start = m_gStartObject.get()) m_vStart = start->transform().position();
    if (const engine::SceneObject* end = m_gEndObject.get()) m_vEnd = end->transform().position();
    if (m_fSpeed != 0.0f) {
      // The direction runs from start to end, not from the target's own position. At m_fSpeed 10
      // and a step of 0.02 s the target moves 0.2 units.
      tr.setPosition(tr.position() + (m_vEnd - m_vStart).normalized() * (m_fSpeed * engine::Time::delta()));
    } else {
      m_ftime = m_fLifetime > 0.0f ? m_ftime + engine::Time::delta() / m_fLifetime : 1.0f;
      tr.setPosition(engine::Vec3::lerp(m_vStart, m_vEnd, m_ftime));
    }
  } else if (m_fSpeed != 0.0f) {
    // Worked out from the captured start rather than the last position: at m_fSpeed 10, half a
    // second in, the target is 5 units along the line.
    tr.setPosition(m_vStart + (m_vEnd - m_vStart).normalized() * (elapsed * m_fSpeed));
  } else {
    tr.setPosition(engine::Vec3::lerp(m_vStart, m_vEnd, t));
  }

  if (!m_bLookTarget) {
    // The turn goes by m_fLifetime even when the move goes by speed: with a lifetime of 2 s it is
    // a quarter done after 0.5 s.
    tr.setRotation(engine::Quat::slerp(m_qStart, m_qEnd, t));
  } else if (const engine::SceneObject* end = m_gEndObject.get()) {
    tr.lookAt(end->transform().position());
  }

  if (engine::Vec3::distance(tr.position(), m_vEnd) <= m_fRestDist) Arrive(*target);
}

void MoveObject::Arrive(engine::SceneObject& target) {
  target.transform().setPosition(m_vEnd);
  target.transform().setRotation(m_qEnd);
  // The callback is still read after this call, so the code relies on destroy not freeing the
  // component at once.
  engine::destroy(this);
  if (CBCloseFuc) {
    // The callback may start a new flight on the same object.
    CallBackFunction fn = std::move(CBCloseFuc);
    fn();
  }
}
