#pragma once
// ZRWater: the water plane under a stage. It follows the player's ship in steps of kStep along x
// and z, keeping its own height, so a plane of finite size always lies under the ship. A scene
// component; the plane is the scene's.

#include "engine/scene/component.hpp"

class ZRWater : public engine::Component {
 public:
  static constexpr int kStep = 500;
  // The step a coordinate lies in, rounded toward zero.
  static int Step(float v);
  void onUpdate() override;
};
