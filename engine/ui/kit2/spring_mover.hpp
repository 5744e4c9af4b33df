#pragma once
// kit2::SpringMover: eases its object's local position toward target, closing 1 - e^(-strength
// dt) of the gap each frame (unscaled time), and shifts a ClipPanel's clipOffset the other way
// so the panel's content stays put on screen. Within 0.001 it snaps, disables itself and runs
// onFinished. A component owned by its object, stepped at the tween step while enabled.

#include "engine/core/math.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"

namespace engine::ui::kit2 {

class SpringMover : public Component {
 public:
  Vec3 target;
  float strength = 10.0f;
  CallList onFinished;

  // Adds (or reuses) the mover on obj, aims it and enables it.
  static SpringMover& begin(SceneObject& obj, const Vec3& target, float strength);

  void onEnable() override;
  void onDisable() override;
  void step(float dt);

  static const std::vector<SpringMover*>& active();
};

}  // namespace engine::ui::kit2
