#pragma once
// ZRFallDown: lets its object drop under gravity. When it starts the object gets a physics body
// (the one it has, or a new one) with gravity on, and the component removes itself after
// m_fLifetime seconds; the body stays. A component on templates, owned by its object.

#include "engine/scene/component.hpp"

class ZRFallDown : public engine::Component {
 public:
  float m_fLifetime = 2.0f;

  void onStart() override;
};
