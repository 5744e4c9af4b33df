#pragma once
// ParticleEdit: rescales and retimes every particle system on its object and below it, inactive
// ones included, for preparing effects. Only the scene's controls call it. Main thread only.

#include "engine/scene/component.hpp"

class ParticleEdit : public engine::Component {
 public:
  // Scene values.
  float scaleFactor = 1.0f;
  float RotateFactor = 1.0f;
  float SimulFactor = 1.0f;

  // Every system follows its transform's scale.
  void ModeChange();
  // Every system's object gets the local scale scaleFactor on each axis.
  void ParticleScaleChange();
  // Multiplies the start speed, the velocity-over-lifetime speed and the simulation speed by
  // scaleFactor; each call multiplies again.
  void ParticleSpeedChange();
  // The velocity-over-lifetime speed becomes the constant RotateFactor.
  void ParticleRotateSpeed();
  // The simulation speed becomes SimulFactor.
  void ParticleSimulSpeed();
};
