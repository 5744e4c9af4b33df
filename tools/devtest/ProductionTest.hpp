#pragma once
// ProductionTest: a test scene that plays one production on stage map 1. Every frame it imposes
// its time scale (and a fixed step scaled with it, 0.02 s at scale 1; a scale of 0 keeps the step
// it had), so a change by other code lasts until the next frame. On its first frame the routine "IRun" hides the space
// map and the login form, hides the galaxy and closes the title, loads map 1 and begins the production, a second apart.
// A component of the test scene; its production may vanish. Main thread only.

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class ZRProductionRoot;

class ProductionTest : public engine::Component {
 public:
  static constexpr float kFixedStep = 0.02f;       // the fixed step at scale 1
  static constexpr float kMinFixedStep = 0.0001f;  // the engine's smallest fixed step

  float m_fTimeSale = 1.0f;
  engine::Ref<ZRProductionRoot> m_kProduction;

  void PlayMap() {}

  void onStart() override;
  void onUpdate() override;
  engine::Routine IRun();
};
