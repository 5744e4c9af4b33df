#pragma once
// MobPathTool: a tool-scene component that flies a test ship along a path template: its "Click"
// button speeds the template up by fSpeed (each press again), copies the drone and the path,
// loads the test ship into the drone, links the drone to the path copy and plays it. Main thread
// only.

#include <functional>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRSlot.hpp"

namespace engine {
class SceneObject;
}
class ZRAirObject;

class MobPathTool : public engine::Component {
 public:
  struct Services {
    // Adds a position link to gObject that follows gLink, with or without its rotation.
    // Installed by PostionLink's scene hookup (shell).
    ZRSlot<void(engine::SceneObject& gObject, engine::SceneObject& gLink, bool bRotate), "MobPathTool::AddPositionLink",
           "PostionLink">
        AddPositionLink;
  };
  static inline Services g_kServices;

  engine::Ref<engine::SceneObject> m_kPath;  // the path template object
  engine::Ref<ZRAirObject> m_gDrone;         // the flying-object template
  float fSpeed = 1.0f;

  // The "Click" button.
  void onToolGui() override;
  // One press; the drone copy, or null without a drone template.
  ZRAirObject* OnClick();
};
