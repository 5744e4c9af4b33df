#pragma once
// ZRHeightCtrl: the vertical stick. An x-locked joystick whose deflection sets the player ship's
// climb rate; releasing it clears the climb and stops the ship. Shows the altitude above the
// lowest flight height.
//
// Component owned by its screen element. Main thread only.

#include <string>

#include "engine/scene/ref.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"

namespace engine::ui {
class Text;
}

class ZRHeightCtrl : public ZRJoystickCtrl {
 public:
  // Fields, in declared order.
  float m_fSpeed = 20.0f;
  engine::Ref<engine::ui::Text> m_kText;
  float m_fBallRaidus = 10.0f;

  void onWake() override { m_bFixX = true; }
  void onUpdate() override;
  void Move(const engine::Vec2& vDir) override;
  void MoveStop() override;
  float GetRadius() override { return m_fBallRaidus; }
  // max(0, int(y) - 10) as a whole number.
  static std::string HeightText(float fY);
};
