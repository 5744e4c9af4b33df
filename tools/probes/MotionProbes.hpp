#pragma once
// Probes of the authors' test scenes that move things: a tween shot and a position link, a path
// follower with a forward ray, a chain of tail pieces, a ping-pong slide and a drag-to-turn model.
// Each stands alone in a scene of its own. Components owned by their objects; main thread only.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"

namespace engine {
class SceneObject;
namespace tween {
class PathTween;
}
}  // namespace engine

// First frame: a copy of the path at the origin, followed by the target through a PostionLink.
// GUI "click": a copy of the shot at the target flies to 200 x the target's forward in 2 s.
class TweenTest : public engine::Component {
 public:
  static constexpr float kShotReach = 200.0f;
  static constexpr float kShotTime = 2.0f;

  engine::Ref<engine::SceneObject> m_gTarget;
  engine::Ref<engine::SceneObject> m_gShoot;  // template
  engine::Ref<engine::SceneObject> m_gPath;   // template

  void onStart() override;
  void onToolGui() override;
  void Shoot() {}
};

// Plays the path; each frame casts the forward ray of the target and puts the actor where the
// path has got to.
class TestVect : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_tTarget;
  float m_fRaidus = 0.0f;  // unread
  engine::Ref<engine::SceneObject> m_gActor;
  engine::Ref<engine::tween::PathTween> m_gPath;

  void onStart() override;
  void onUpdate() override;
  // Whether the first collider on the target's forward ray (no length limit) is on an object
  // named "Me".
  bool IsDetected() const;
  // The actor's local position := the path's world position.
  void SetLinkMove();
  void StopMove() {}
  void AvoieMove() {}
};

// First frame: Count copies of the template, each copy's Tailmove following the one before, the
// first following the probe.
class tailtest : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gObject;  // template
  std::int32_t Count = 0;

  void onStart() override;
};

// First frame: the routine "IRun" slides the object's x between 0 and Length for ever.
class test2 : public engine::Component {
 public:
  float Length = 10.0f;

  void onStart() override;
  engine::Routine IRun();
};

// While the pointer that pressed its collider is held, each frame the object turns with the
// pointer's movement.
class rolltest : public engine::Component, public engine::ui::PointerTarget {
 public:
  float rotSpeed = 20.0f;

  void onPointerDown(const engine::ui::PointerEvent& e) override;
  void onPointerUp(const engine::ui::PointerEvent& e) override;
  void onUpdate() override;

 private:
  bool m_bDrag = false;
};
