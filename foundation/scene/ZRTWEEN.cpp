/*
 * Eases an object's local position toward a goal from a separate helper object, so the moved
 * object needs no component of its own. ZRMove only sets the tween up; IRun does the work frame by
 * frame.
 */
#include "foundation/scene/ZRTWEEN.hpp"

#include <cmath>

#include "engine/core/math.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"

namespace ZRVexalLib {

void TWEENRUN::Run(engine::SceneObject* trans, const engine::Vec3& vWhere, float fSpeed) {
  m_tTrans = trans;
  m_vEndPos = vWhere;
  m_fSpeed = fSpeed;
  startRoutine(IRun(), "IRun");
}

engine::Routine TWEENRUN::IRun() {
  float prevDist = 0.0f;
  const float start = engine::Time::now();
  float factor = 0.0f;
  while (engine::Time::now() - start <= kMaxSeconds) {
    engine::SceneObject* target = m_tTrans.get();
    if (!target) break;
    engine::Transform& t = target->transform();
    // The blend is 0 on the first frame, so movement starts on the second. With fSpeed 60 and
    // frames of 0.02 s, factor grows by 1.2 a frame and the blends run 0, 0.024, 0.048.
    const float blend = engine::math::clamp01(factor * engine::Time::delta());
    const engine::Vec3 p = engine::Vec3::lerp(t.localPosition(), m_vEndPos, blend);
    t.setLocalPosition(p);
    const engine::Vec3 off = p - m_vEndPos;
    // The object stays where this frame put it; it is not snapped to the goal.
    if (std::fabs(off.x) <= 1.0f && std::fabs(off.y) <= 1.0f && std::fabs(off.z) <= 1.0f) break;
    const float d = engine::Vec3::distance(p, m_vEndPos);
    // Overshooting shows as a growing distance: stop there rather than swing back.
    if (prevDist != 0.0f && d > prevDist) break;
    prevDist = d;
    factor += engine::Time::delta() * m_fSpeed;
    co_await engine::nextFrame();
  }
  engine::destroy(&object(), 0.01f);
}

void ZRTWEEN::ZRMove(engine::SceneObject* trans, const engine::Vec3& vWhere, float fSpeed) {
  engine::Ref<engine::SceneObject> helper = engine::SceneObject::create("ZRTWEEN");
  if (!helper) return;
  helper->addComponent<TWEENRUN>().Run(trans, vWhere, fSpeed);
}

}  // namespace ZRVexalLib
