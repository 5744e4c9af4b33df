#include "world/controls/ZRKeyboard.hpp"

#include <array>
#include <cstddef>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/ship/ZRAction.hpp"

using engine::input::Input;
using engine::input::Key;

namespace {

struct Move {
  Key key;
  engine::Vec3 dir;
};
constexpr std::array<Move, 4> kMoves{{{Key::W, {0, 0, 2}}, {Key::S, {0, 0, -2}}, {Key::Q, {-1, 0, 0}}, {Key::E, {1, 0, 0}}}};

}  // namespace

void ZRKeyboard::StopAll(ZRAction& action) {
  action.Stop();
  // Keys still held do not resume until pressed again.
  for (MoveKey& k : m_kMoveKeys) k.waiting = false;
}

void ZRKeyboard::onUpdate() {
  // A press is what this component has not seen held before: a down edge, or a key that went
  // down before the component existed (or while it was off).
  std::array<bool, kMoves.size()> pressed{};
  for (std::size_t i = 0; i < kMoves.size(); ++i) {
    MoveKey& k = m_kMoveKeys[i];
    const bool held = Input::key(kMoves[i].key);
    pressed[i] = Input::keyDown(kMoves[i].key) || (held && !k.held);
    k.held = held;
    if (pressed[i]) k.waiting = true;
    if (!held) k.waiting = false;
  }

  ZRAction* action = ZRStick::HeroAction();
  if (action == nullptr) {
    for (MoveKey& k : m_kMoveKeys) k.tapStop = false;
    return;
  }
  // Last frame's taps stop now, after one frame of travel, unless the key is down again.
  for (std::size_t i = 0; i < kMoves.size(); ++i) {
    if (!std::exchange(m_kMoveKeys[i].tapStop, false)) continue;
    if (!Input::key(kMoves[i].key)) StopAll(*action);
  }
  for (std::size_t i = 0; i < kMoves.size(); ++i) {
    MoveKey& k = m_kMoveKeys[i];
    if (k.waiting && (pressed[i] || action->m_bStop)) {
      action->StartMove(kMoves[i].dir);
      if (!action->m_bStop) k.waiting = false;
    }
    if (Input::keyUp(kMoves[i].key)) {
      // Down and up in one frame: the stop waits a frame so the tap moves the ship.
      if (Input::keyDown(kMoves[i].key)) {
        k.tapStop = true;
      } else {
        StopAll(*action);
      }
    }
  }
  if (Input::key(Key::A)) action->Rotate(-m_fRotate);
  if (Input::key(Key::D)) action->Rotate(m_fRotate);
}
