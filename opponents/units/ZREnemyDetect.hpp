#pragma once
// ZREnemyDetect: on a trigger collider near the player's aim, it tells the aim cursor that a
// target is locked when the trigger meets a world object other than the player's ship.
// AIParming: a component with no behaviour that scene objects may carry. Both owned by their
// scene objects. Main thread only.

#include "engine/scene/component.hpp"

class ZREnemyDetect : public engine::Component {
 public:
  // With the aim cursor and the player's ship present: a collider not tagged "Hero" with a world
  // object on it or above it pulses the cursor (ShootCursor::DetectEnemy).
  void onTriggerEnter(engine::physics::Collider& other) override;
};

class AIParming : public engine::Component {};
