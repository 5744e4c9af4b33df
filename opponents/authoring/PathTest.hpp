#pragma once
// PathTest: a tool-scene component whose "Click" button loads the test ship into a flying object
// of the scene. Main thread only.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}
class ZRAirObject;

class PathTest : public engine::Component {
 public:
  engine::Ref<ZRAirObject> m_kAir;
  // Set in the scene, not used.
  engine::Ref<engine::SceneObject> m_kPath;
  engine::Ref<engine::SceneObject> m_kPvpAI;

  void onToolGui() override;
};
