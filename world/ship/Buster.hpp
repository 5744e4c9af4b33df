#pragma once
// Buster: the exhaust flame on a booster part: the forward burner while the ship moves forward,
// the back burner while it moves backward. The mover calls Begin at each start of movement and
// Stop when it stops. A component on booster part templates, owned by the part object; the
// burners are its children. Main thread only.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class Buster : public engine::Component {
 public:
  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_kfowardBurner;
  engine::Ref<engine::SceneObject> m_kBackBurner;
  bool m_bParticlePlay = false;  // the particles were restarted since the last stop

  // Both burners hidden, the particles marked for a restart.
  void onEnable() override;
  // Forward burner shown exactly when bflag, back burner exactly when not.
  void SetActive(bool bflag);
  // The burner for the movement's z (backward below 0); the particles under the component
  // restart once after each stop.
  void Begin(float fy);
  void Stop();
  void CloseFuc() { Stop(); }
};
