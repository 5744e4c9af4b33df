#pragma once
// TargetLook: keeps one scene object (the target) turning to face another (the source), one
// 2-second turn after another, so that it follows a moving source. A component owned by its
// object; both objects are Refs and the turning stops when either goes. Main thread only.

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class TargetLook : public engine::Component {
 public:
  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gSource;
  engine::Ref<engine::SceneObject> m_gTarget;
  std::string m_szSource;  // names to look them up by (ZRGlobal::FindObject)
  std::string m_szTarget;
  float m_fSpeed = 5.0f;  // read by nothing
  engine::Ref<engine::SceneObject> m_tActor;   // the object that turns (the target)
  engine::Ref<engine::SceneObject> m_tObject;  // what it turns to (the source)
  bool m_bflag = false;  // a turn runs

  // Missing objects are looked up by their names; the source defaults to the own object.
  void onStart() override;
  // When no turn runs, the next 2-second turn toward the source's current position.
  void onLateUpdate() override;
};
