/*
 * Moves an object along a curve that is built when the tween begins. capture puts the object's
 * position in front of the waypoints and builds curve_; apply places the object at fraction u of
 * it and, unless lookAhead_ is negative, turns it towards a point further on. Both do nothing once
 * the object is gone.
 */
#include "engine/tween/path_motion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace engine::tween {
namespace {
// How far ahead the tangent is read when lookAhead is 0.
constexpr float kTangentStep = 0.001f;
}  // namespace

PathMotion::PathMotion(Transform& transform, std::vector<Vec3> points, float duration,
                       PathKind kind, bool local, bool closed, float lookAhead)
    : Tween("path", duration),
      waypoints_(std::move(points)),
      pathKind_(kind),
      local_(local),
      closed_(closed),
      lookAhead_(std::isfinite(lookAhead) ? lookAhead : -1.0f) {
  bindObject(transform.object());
  ease_ = kDefaultEase;
}

void PathMotion::capture() {
  SceneObject* o = boundObject();
  if (!o) return;
  Transform& tr = o->transform();
  Vec3 start = local_ ? tr.localPosition() : tr.position();
  std::vector<Vec3> pts;
  pts.reserve(waypoints_.size() + 1);
  pts.push_back(start);
  for (std::size_t i = 0; i < waypoints_.size(); ++i) {
    Vec3 p = relative_ ? start + waypoints_[i] : waypoints_[i];
    if (i == 0 && p == start) continue;
    pts.push_back(p);
  }
  curve_ = PathCurve(std::move(pts), pathKind_, closed_);
  lastPoint_ = start;
}

void PathMotion::apply(int cycle, float u) {
  SceneObject* o = boundObject();
  if (!o) return;
  Transform& tr = o->transform();
  // Each further cycle starts where the one before ended: a path from x = 0 to x = 3 is shifted by
  // 6 in cycle 2. A closed path has no shift, as it ends on its first point.
  Vec3 shift = (curve_.endPoint() - curve_.points().front()) * static_cast<float>(cycle);
  Vec3 p = (cycle == 0) ? curve_.pointAt(u) : curve_.pointAt(u) + shift;
  lastPoint_ = p;
  if (local_) {
    tr.setLocalPosition(p);
  } else {
    tr.setPosition(p);
  }
  if (lookAhead_ < 0.0f) return;
  float step = std::max(lookAhead_, kTangentStep);
  float ahead = u + step;
  Vec3 dir;
  if (curve_.closed()) {
    // The point ahead wraps round a closed path: u = 0.98 with a step of 0.05 reads 0.03.
    ahead -= std::floor(ahead);
    dir = curve_.pointAt(ahead) + shift - p;
  } else if (ahead <= 1.0f) {
    dir = curve_.pointAt(ahead) + shift - p;
  } else {
    dir = curve_.endPoint() + shift - p;
  }
  // At the end of an open path nothing lies ahead, so the direction is taken from just behind.
  if (dir.sqrMagnitude() < 1e-12f) dir = p - (curve_.pointAt(std::max(0.0f, u - kTangentStep)) + shift);
  if (dir.sqrMagnitude() < 1e-12f) return;  // standing still: keep the rotation
  Quat q = Quat::lookRotation(dir, Vec3::up());
  if (local_) {
    tr.setLocalRotation(q);
  } else {
    tr.setRotation(q);
  }
}

}  // namespace engine::tween
