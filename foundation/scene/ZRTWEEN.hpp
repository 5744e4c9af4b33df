#pragma once
// ZRTWEEN: the library's move tween. ZRMove makes a helper object with a TWEENRUN, which eases a
// transform toward a local position for at most 3 s and then destroys its own helper object;
// callers keep no reference to it.

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"

namespace ZRVexalLib {

class TWEENRUN : public engine::Component {
 public:
  // The object whose transform moves; held weakly, the tween ends when it goes.
  engine::Ref<engine::SceneObject> m_tTrans;
  engine::Vec3 m_vEndPos;
  float m_fSpeed = 1.0f;

  // Stores the values and starts IRun.
  void Run(engine::SceneObject* trans, const engine::Vec3& vWhere, float fSpeed);
  // Blends the local position toward m_vEndPos by a factor that grows each frame; ends within
  // 1 unit of the target on each axis, when the distance grows again, after 3 s or when the
  // transform is gone, and then destroys the helper object 0.01 s later.
  engine::Routine IRun();

  static constexpr float kMaxSeconds = 3.0f;
};

class ZRTWEEN {
 public:
  ZRTWEEN() = delete;
  static void ZRMove(engine::SceneObject* trans, const engine::Vec3& vWhere, float fSpeed);
};

}  // namespace ZRVexalLib
