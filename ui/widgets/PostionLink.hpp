#pragma once
// PostionLink: makes its object follow another each physics step: the local position takes the
// followed object's world position and, with m_bRotate, the rotation its rotation. On start a
// non-empty GlobalValue names the followed object. Main thread only.

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class PostionLink : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_LinkPostion;  // the followed object
  std::string GlobalValue;                         // a followed object named in the scene
  bool m_bRotate = false;

  void onStart() override;
  void onFixedUpdate() override;
};
