#pragma once
// PathTween: the component a path template carries: moves its object along waypoints when played
// (at start with autoPlay), then runs onComplete and, with destroyAtEnd, destroys the object.
// Owned by its object like any component; its tween dies with it (and keeps running while the
// object is inactive). Fields are read at each play, so a template's values changed after loading
// (duration included) apply to the next play.

#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/path_curve.hpp"
#include "engine/tween/tween.hpp"

namespace engine::tween {

class PathMotion;

enum class PathSpace : std::uint8_t {
  World,
  Local,  // waypoints in the parent's space: the path moves with the parent
};

class PathTween : public Component {
 public:
  std::vector<Vec3> waypoints;
  PathSpace space = PathSpace::World;
  float duration = 1.0f;
  Ease ease = kDefaultEase;
  PathKind kind = PathKind::Linear;
  bool closed = false;
  int loops = 1;  // plays; -1 for ever
  LoopKind loopKind = LoopKind::Restart;
  bool orientToPath = false;  // face along the path, up +y
  bool autoPlay = true;       // play() at start
  bool destroyAtEnd = false;  // destroy the object after onComplete
  CallList onComplete;

  PathTween() = default;
  // Copies the fields, not the running tween.
  PathTween(const PathTween& other);

  void onStart() override;
  void onDestroy() override;

  // Starts from the object's current position with the current field values (a running play is
  // dropped silently). Needs a running TweenSystem.
  void play();
  void pause();
  void resume();
  bool isPlaying() const;
  // The waypoints in world space (Local ones through the parent's transform).
  std::vector<Vec3> worldWaypoints() const;
  // The point on the path the current play has reached, in world space; the object's position
  // before the first play.
  Vec3 position() const;
  // The running play; null before the first.
  TweenPtr tween() const;

 private:
  void finished();

  std::shared_ptr<PathMotion> motion_;
};

}  // namespace engine::tween
