#pragma once
// UnitHPBar: the small health slider over a flying object after it was hit. Each frame its first
// slider shows the HP fraction of the world object above it; 30 s of game time after its start
// or last SetUpdate it destroys its own object. A component on the "HPbar" template, owned by
// that object (under the flying object's Tempdir); main thread only.

#include "engine/scene/component.hpp"

class UnitHPBar : public engine::Component {
 public:
  static constexpr int LIFETIMER = 30;  // seconds without a new hit

  float m_fTimer = 0.0f;  // game time of the start or the last refresh

  void onStart() override { SetUpdate(); }
  void onUpdate() override;

  // The 30 seconds start over.
  void SetUpdate();
};
