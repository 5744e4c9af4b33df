#pragma once
// Pool_Lifetime: the lifetime of one pooled object. Begin shows the object, and after the
// lifetime (at least one frame) it calls the pool's end callback and hides the object again.
// Added by the pool to every object it makes; owned by that object and dies with it.

#include <functional>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

class Pool_Lifetime : public engine::Component {
 public:
  using CloseFunction = std::function<void(engine::SceneObject& obj)>;

  CloseFunction CBFunc;
  float m_fLifetime = 0.0f;

  // Starts (or restarts) the lifetime: the object is activated and an earlier lifetime ends.
  void Begin(float fTime, CloseFunction cc);
  // Waits a frame, plays the sound, waits the lifetime, then calls CBFunc and deactivates.
  engine::Routine IRun();
};
