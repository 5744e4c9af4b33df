#pragma once
// ZRGyrosope: turns the player ship by tilting the device. Each frame the attitude's x is
// compared with the last frame's: a change beyond 0.016 turns the ship by m_fRotSpeed one way or
// the other (the mover clamps the amount). A label shows the change and both readings.
//
// Component owned by its scene object. Main thread only.

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine::ui::kit2 {
class Label;
}

class ZRGyrosope : public engine::Component {
 public:
  static constexpr float kTilt = 0.016f;  // attitude units per frame
  static constexpr float kUpdateInterval = 0.01f;

  // Fields, in declared order.
  engine::Ref<engine::ui::kit2::Label> mText;
  float m_fRotSpeed = 500.0f;
  float m_fFirstDelta = 0.0f;  // attitude x of the previous frame

  void onStart() override;
  void onUpdate() override;
  void InitCtrl();
  void CtrlRun();
  bool GetKeyRightDown() const;
  bool GetKeyLeftDown() const;
  static std::string GetHelp(float ff);
};
