#pragma once
// ZRFollowEffect: makes a pooled particle object trail a target. Begin either follows at once or
// first flies a short random burst ("BombRun") and then follows. The object pool adds it to the
// particle objects it hands out for following; it lives with that object. Main thread only.

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class ZRFollowEffect : public engine::Component {
 public:
  // Fields, in declared order.
  float m_fLifetime = 1.0f;  // burst time, seconds
  engine::Ref<engine::SceneObject> m_gTarget;
  float m_fSpeed = 8.0f;  // approach rate; also scales the burst's spin
  bool m_bStart = false;  // following

  // A reused object starts idle: not following, no target.
  void onEnable() override;
  // While following a live target: position := lerp(position, target, 1 - e^(-m_fSpeed dt)).
  void onUpdate() override;

  // Follows gTarget at once, or after the burst with bBommb (an earlier burst is stopped).
  void Begin(engine::SceneObject* gTarget, bool bBommb);
  // The burst: a direction with x and z in [-0.4, 0.4] and y in [0.2, 0.6], a spin inside the
  // unit sphere, speed 20 growing by 30 per second, for m_fLifetime seconds; then following.
  engine::Routine BombRun();
};
