#pragma once
// ZRKeyboard: the desk driver of the player ship. W and S move forward and back, Q and E
// sideways (each press starts the move, each release stops the ship, even while another of them
// is held); A and D turn while held. A press the keyboard could not answer yet (held from before
// the component or the ship existed, or refused by the mover) starts its move once the ship
// stands, while the key stays held. A press released within the same frame starts its move and
// stops it one frame later, so the ship travels for that frame.
//
// Component owned by its scene object. Main thread only.

#include <array>

#include "engine/scene/component.hpp"

class ZRAction;

class ZRKeyboard : public engine::Component {
 public:
  // Fields, in declared order.
  float m_fRotate = 5.0f;  // turning input per held key

  void onUpdate() override;

 private:
  // One movement key (W, S, Q, E) as this component last saw it.
  struct MoveKey {
    bool held = false;     // held at the last update
    bool waiting = false;  // held, and its press has not moved the ship yet
    bool tapStop = false;  // pressed and released in the last frame: stop at this one
  };
  void StopAll(ZRAction& action);

  std::array<MoveKey, 4> m_kMoveKeys{};
};
