/*
 * Turns a target toward the end object's rotation frame by frame and destroys itself when its time
 * is up. The first onUpdate after an enable resolves the names and starts the clock; the same call
 * then goes on to the first turn.
 */
#include "shell/movers/RotateObject.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"

namespace {

// A non-empty name replaces the object, found or not.
void Resolve(engine::Ref<engine::SceneObject>& gObject, const std::string& szName) {
  if (!szName.empty()) gObject = ZRGlobal::FindObject(szName);
}

}  // namespace

void RotateObject::onEnable() { m_bOnce = false; }

void RotateObject::onUpdate() {
  if (!m_bOnce) {
    Resolve(m_gStartObject, m_szStartObject);
    Resolve(m_gEndObject, m_szEndObject);
    Resolve(m_gTargetObject, m_szTargetObject);
    if (m_gTargetObject.get() == nullptr) m_gTargetObject = &object();
    m_fStartTime = engine::Time::now();
    m_bOnce = true;
    if (m_gEndObject.get() == nullptr) {
      engine::log::warn("RotateObject: '" + object().path() + "' has no end object; the turn is removed");
      engine::destroy(this);
      return;
    }
  }
  // If either object vanishes later, the turning stops but the clock below still runs out and
  // removes the component.
  engine::SceneObject* target = m_gTargetObject.get();
  const engine::SceneObject* end = m_gEndObject.get();
  if (target != nullptr && end != nullptr) {
    engine::Transform& tr = target->transform();
    const engine::Quat goal = end->transform().rotation();
    const float dt = engine::Time::delta();
    if (m_fSpeed != 0.0f) {
      // A share of the remaining turn, so it slows as it nears the goal: at m_fSpeed 2 and a frame
      // of 0.02 s, 4% of what is left.
      tr.setRotation(engine::Quat::slerp(tr.rotation(), goal, dt * m_fSpeed));
    } else {
      const engine::SceneObject* start = m_gStartObject.get();
      const engine::Quat from = start != nullptr ? start->transform().rotation() : tr.rotation();
      // A lifetime of 0 or less turns the whole way at once.
      tr.setRotation(engine::Quat::slerp(from, goal, m_fLifetime > 0.0f ? dt / m_fLifetime : 1.0f));
    }
  }
  // Checked after the turn, so a lifetime of 0 still gets one turn before the component goes.
  if (engine::Time::now() - m_fStartTime >= m_fLifetime) engine::destroy(this);
}
