#include "world/controls/ZRKeyboard.hpp"

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/ship/ZRAction.hpp"

using engine::input::Input;
using engine::input::Key;

void ZRKeyboard::onUpdate() {
  ZRAction* action = ZRStick::HeroAction();
  if (action == nullptr) return;
  struct Move {
    Key key;
    engine::Vec3 dir;
  };
  for (const Move& m : {Move{Key::W, {0, 0, 2}}, Move{Key::S, {0, 0, -2}}, Move{Key::Q, {-1, 0, 0}}, Move{Key::E, {1, 0, 0}}}) {
    if (Input::keyDown(m.key)) action->StartMove(m.dir);
    if (Input::keyUp(m.key)) action->Stop();
  }
  if (Input::key(Key::A)) action->Rotate(-m_fRotate);
  if (Input::key(Key::D)) action->Rotate(m_fRotate);
}
