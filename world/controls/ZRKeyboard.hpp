#pragma once
// ZRKeyboard: the desk driver of the player ship. W and S move forward and back, Q and E
// sideways (each press starts the move, each release stops the ship); A and D turn while held.
//
// Component owned by its scene object. Main thread only.

#include "engine/scene/component.hpp"

class ZRKeyboard : public engine::Component {
 public:
  // Fields, in declared order.
  float m_fRotate = 5.0f;  // turning input per held key

  void onUpdate() override;
};
