#pragma once
// MobFucusUI: the marker that sits beside the stage's path enemy. Each frame it puts the screen
// element's overlay on the first path enemy, m_fOffset to one side: + when the enemy's path runs
// toward smaller x at the enemy's place (the waypoint nearest in x lies beyond the next one in
// x), - otherwise. A component on a screen element that carries an overlay positioner; main
// thread only.
//
// MusukFunction keeps the player's ship invincible while its object is active; it never clears
// the switch (whoever grants the invincibility does).

#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "foundation/framework/ZRSlot.hpp"

namespace engine {
class SceneObject;
}

class MobFucusUI : public engine::Component {
 public:
  // What the marker asks of subsystems above the world. An empty entry stands for an absent
  // service, and the marker then does nothing.
  struct Services {
    // The first path enemy under the scene hub, its path's waypoints (world positions, in path
    // order) in waypoints; null when there is none. Installed by ZRMobPath (opponents).
    ZRSlot<engine::SceneObject*(std::vector<engine::Vec3>& waypoints), "MobFucusUI::FirstPathEnemy", "ZRMobPath">
        FirstPathEnemy;
    // Sets the overlay positioner on element to follow target with horizontal offset fXoff;
    // false when element has none. Installed by UIOverlayPos (ui).
    ZRSlot<bool(engine::SceneObject& element, engine::SceneObject* target, float fXoff), "MobFucusUI::SetOverlay",
           "UIOverlayPos">
        SetOverlay;
  };
  static inline Services g_kServices;

  float m_fOffset = 100.0f;

  void onUpdate() override;

  // The side of the marker for an enemy at x on that path: +1 or -1; 0 without a waypoint within
  // 100,000 in x.
  static int GetSide(float fEnemyX, const std::vector<engine::Vec3>& waypoints);
};

class MusukFunction : public engine::Component {
 public:
  void onUpdate() override;
};
