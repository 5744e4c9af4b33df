/*
 * Steers the ship from the change in gyro x between updates: onStart switches the gyro on before
 * InitCtrl takes the first baseline, and onUpdate hands over to CtrlRun, which compares, turns and
 * then stores a new baseline.
 */
#include "world/controls/ZRGyrosope.hpp"

#include "engine/core/text.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/kit2/label.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/ship/ZRAction.hpp"

using engine::input::Input;

namespace {
float AttitudeX() { return Input::gyro().attitude.x; }
}  // namespace

void ZRGyrosope::onStart() {
  Input::gyro().enabled = true;
  Input::gyro().updateInterval = kUpdateInterval;
  InitCtrl();
}

void ZRGyrosope::onUpdate() {
  // Written before CtrlRun, which replaces m_fFirstDelta with the current reading; the change
  // would be lost to the label afterwards.
  if (engine::ui::kit2::Label* label = mText.get()) {
    const float x = AttitudeX();
    label->setText(engine::text::format("{0:F2} {1:F2} {2:F2}  ", {m_fFirstDelta - x, m_fFirstDelta, x}));
  }
  CtrlRun();
}

void ZRGyrosope::InitCtrl() { m_fFirstDelta = AttitudeX(); }

// A baseline of 0.50 and a reading of 0.48 differ by 0.02, above kTilt, so this is a right turn.
bool ZRGyrosope::GetKeyRightDown() const { return m_fFirstDelta - AttitudeX() > kTilt; }

bool ZRGyrosope::GetKeyLeftDown() const { return m_fFirstDelta - AttitudeX() < -kTilt; }

void ZRGyrosope::CtrlRun() {
  const bool right = GetKeyRightDown();
  const bool left = GetKeyLeftDown();
  if (right || left) {
    ZRAction* action = ZRStick::HeroAction();
    if (action == nullptr) return;
    action->RotateYaw(right ? m_fRotSpeed : -m_fRotSpeed);
  }
  m_fFirstDelta = AttitudeX();
}

std::string ZRGyrosope::GetHelp(float ff) {
  if (ff == 0.0f) return "Center";
  return ff < 0.0f ? "Left" : "Right";
}
