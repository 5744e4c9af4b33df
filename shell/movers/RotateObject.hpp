#pragma once
// RotateObject: turns an object (the target) toward an end object's rotation each frame and
// removes itself once m_fLifetime has passed since its first frame (that frame's turn included).
// Owned by its object; main thread only.

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class RotateObject : public engine::Component {
 public:
  float m_fLifetime = 0.0f;                         // seconds; also the time base when m_fSpeed is 0
  engine::Ref<engine::SceneObject> m_gStartObject;  // none: the target itself
  engine::Ref<engine::SceneObject> m_gEndObject;
  engine::Ref<engine::SceneObject> m_gTargetObject;  // none: the own object
  // Non-empty names replace the objects above on the first frame.
  std::string m_szStartObject;
  std::string m_szEndObject;
  std::string m_szTargetObject;
  // Not 0: each frame the target closes frame time x m_fSpeed of its remaining turn. 0: it takes
  // the blend of the start and end rotations at frame time / m_fLifetime.
  float m_fSpeed = 0.0f;
  float m_fStartTime = 0.0f;
  bool m_bOnce = false;  // first frame done; cleared on enable

  void onEnable() override;
  void onUpdate() override;
};
