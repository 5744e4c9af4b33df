#pragma once
// TweenSystem: the list of running tweens and the generator shakes draw from. The runtime owns one
// and calls advance() at the tween step of each frame (after delayed calls, before late update).
// One at a time: a new one becomes current (a second live one logs a warning and takes over until
// it dies); the free operations act on current(). Tweens still running when it dies stop silently.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class SceneObject;
class Transform;
namespace render {
class Material;
}
}  // namespace engine

namespace engine::tween {

class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system operations act on; null when none.
  static TweenSystem* current();

  // One frame: each running tween (in creation order, so of two tweens on one value the later one
  // wins) moves by its clock's delta times its own time scale. A tween made before this call, or
  // during it (from a callback), begins here at elapsed 0. Tweens whose target is gone die
  // silently. Negative or NaN deltas count as 0. A nested call is ignored with a warning.
  void advance(float scaledDelta, float unscaledDelta);

  // Lists a new tween (the operations do this); returns it.
  TweenPtr add(TweenPtr tween);
  // Hands a new tween to the current system; without one it logs an error and the tween is dead.
  static TweenPtr launch(TweenPtr tween);
  // A tween that does nothing, for refused operations (bad target); the caller logs why.
  static TweenPtr dead(const char* kind);

  // Kill every running tween acting on the object (or on a component of it), sequences holding
  // such a tween included; complete = true jumps each to its end and calls onComplete. Return how
  // many were killed.
  int killTweensOf(const SceneObject& object, bool complete = false);
  int killTweensOf(const render::Material& material, bool complete = false);
  int killAll(bool complete = false);
  bool isTweening(const SceneObject& object) const;
  // Running top-level tweens (sequence children not counted).
  std::size_t runningCount() const;

  // Seeds the generator shakes draw from (seed 0 until set).
  void seed(std::uint32_t value) { random_.seed(value); }
  Random& random() { return random_; }

 private:
  void sweep();
  template <class Match>
  int killMatching(Match match, bool complete);

  std::vector<TweenPtr> tweens_;
  Random random_;
  bool advancing_ = false;
};

// The free forms act on TweenSystem::current(); without one they log a warning and do nothing.
int killTweensOf(const SceneObject& object, bool complete = false);
int killTweensOf(const Transform& transform, bool complete = false);
int killTweensOf(const render::Material& material, bool complete = false);
int killAll(bool complete = false);
void seed(std::uint32_t value);

}  // namespace engine::tween
