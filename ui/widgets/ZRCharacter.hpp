#pragma once
// ZRCharacter: the animated character beside the talk window. Show plays a mood through the
// animator's flags: HAPPY walks until told otherwise, HERE and SADNESS return to idle after
// 1.3 s. A scene component; main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZREnum.hpp"

namespace engine {
class SceneObject;
namespace render {
class AnimParams;
}
}  // namespace engine

class ZRCharacter : public engine::Component {
 public:
  static constexpr float kIdleDelay = 1.3f;

  engine::Ref<engine::SceneObject> m_gObject;            // the body
  engine::Ref<engine::render::AnimParams> m_kAnimator;   // found below, inactive objects included

  // The body starts hidden.
  void onWake() override;
  void Show(ZREnum::TALKTYPE kType);
  void SetIdle();
  void Close();
  void SetPos(const engine::Vec3& vPos);

 private:
  void SetFlag(const char* name, bool b);
};
