#pragma once
// ZRShootCtrl: the weapon buttons of the play page: fire at the aim cursor's centre, switch to
// the next weapon type the player's ship carries, and show which types it carries. A component
// on the play page, owned by it. Main thread only.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class ZRShootCtrl : public engine::Component {
 public:
  // Colours of a weapon type's images: selected, carried, not carried.
  static constexpr engine::Color kSelected{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kCarried{0.0f, 0.3f, 0.0f, 1.0f};
  static constexpr engine::Color kAbsent{0.5f, 0.5f, 0.5f, 1.0f};

  // Fields, in declared order.
  std::vector<engine::Ref<engine::SceneObject>> m_ImageLists;  // entry t: the images of weapon type t
  engine::Ref<engine::SceneObject> m_gShoot;   // the fire button
  engine::Ref<engine::SceneObject> m_gChange;  // the switch button

  // With a player ship: UpdateData.
  void onEnable() override;

  // Every image of entry t tweens over 0.2 s to the colour of weapon type t on the ship.
  void UpdateData();
  // The fire button rocks; the ship fires its selected weapons at the point under the aim
  // cursor's centre (no cool-down here). Nothing without a ship or a cursor.
  void OnShoot();
  // The switch button rocks; the ship selects its next weapon type; the images follow.
  void OnChange();
  void OnTurbo() {}
};
