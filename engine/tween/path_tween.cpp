/*
 * Runs a component's path as a tween. play builds a PathMotion from the current fields, launches
 * it in the TweenSystem and keeps it in motion_, which the pause, resume and query methods use
 * afterwards. When the motion completes, finished runs onComplete and may then destroy the object.
 */
#include "engine/tween/path_tween.hpp"

#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/path_motion.hpp"
#include "engine/tween/tween_system.hpp"

namespace engine::tween {

PathTween::PathTween(const PathTween& other)
    : Component(other),
      waypoints(other.waypoints),
      space(other.space),
      duration(other.duration),
      ease(other.ease),
      kind(other.kind),
      closed(other.closed),
      loops(other.loops),
      loopKind(other.loopKind),
      orientToPath(other.orientToPath),
      autoPlay(other.autoPlay),
      destroyAtEnd(other.destroyAtEnd),
      onComplete(other.onComplete) {}

void PathTween::onStart() {
  if (autoPlay) play();
}

void PathTween::onDestroy() {
  if (motion_ && motion_->active()) motion_->kill();
}

void PathTween::play() {
  if (motion_ && motion_->active()) motion_->kill();
  auto motion = std::make_shared<PathMotion>(transform(), waypoints, duration, kind,
                                             space == PathSpace::Local, closed,
                                             orientToPath ? 0.0f : -1.0f);
  motion->ease(ease);
  motion->loops(loops, loopKind);
  // Captures a Ref and not a bare this, because tween() shares the motion and a holder can keep it
  // alive longer than the component.
  motion->onComplete([self = Ref<PathTween>(this)] {
    if (PathTween* p = self.get()) p->finished();
  });
  TweenSystem::launch(motion);
  motion_ = std::move(motion);
}

void PathTween::pause() {
  if (motion_) motion_->pause();
}

void PathTween::resume() {
  if (motion_) motion_->play();
}

bool PathTween::isPlaying() const { return motion_ && motion_->playing(); }

std::vector<Vec3> PathTween::worldWaypoints() const {
  if (space == PathSpace::World) return waypoints;
  std::vector<Vec3> out;
  out.reserve(waypoints.size());
  Transform* parent = transform().parent();
  for (const Vec3& p : waypoints) out.push_back(parent ? parent->transformPoint(p) : p);
  return out;
}

Vec3 PathTween::position() const {
  if (!motion_ || motion_->curve().points().empty()) return transform().position();
  Vec3 p = motion_->lastPoint();
  // lastPoint is in the path's space, so a Local path goes through the parent's transform as it is
  // now, and the result follows a parent that has moved since.
  if (motion_->local()) {
    if (Transform* parent = transform().parent()) return parent->transformPoint(p);
  }
  return p;
}

TweenPtr PathTween::tween() const { return motion_; }

void PathTween::finished() {
  onComplete.invoke();
  // onComplete may have destroyed the object already, hence the check before destroying it here.
  if (destroyAtEnd && !object().isDestroyed()) destroy(&object());
}

}  // namespace engine::tween
