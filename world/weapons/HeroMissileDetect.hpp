#pragma once
// HeroMissileDetect: a trigger probe that reports contact with the player's ship to a callback.
// A component beside a trigger collider, owned by its object. Main thread only.

#include <functional>

#include "engine/scene/component.hpp"

class HeroMissileDetect : public engine::Component {
 public:
  std::function<void()> cbDetect;  // none unless a caller assigns one

  // A collider tagged "Hero" while a player ship exists: cbDetect, when set.
  void onTriggerEnter(engine::physics::Collider& other) override;
};
