#pragma once
// PathMotion: the tween path() makes: moves a transform along a PathCurve that starts at the
// transform's position when the tween begins (a first waypoint equal to it is not repeated).
// Owned like any tween; it holds a Ref to the object and dies silently with it.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/tween/path_curve.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class Transform;
}

namespace engine::tween {

class PathMotion : public Tween {
 public:
  // local: points and motion in the parent's space. lookAhead >= 0 turns the object to face the
  // point that far ahead along the path (a fraction of it; 0 = the tangent), up +y; < 0 leaves the
  // rotation alone. relative() makes the points offsets from the start position.
  PathMotion(Transform& transform, std::vector<Vec3> points, float duration, PathKind kind,
             bool local, bool closed, float lookAhead);

  bool local() const { return local_; }
  // Empty until the tween begins.
  const PathCurve& curve() const { return curve_; }
  // The path point last applied (in the path's space); the start before any.
  Vec3 lastPoint() const { return lastPoint_; }

 protected:
  void capture() override;
  void apply(int cycle, float u) override;

 private:
  std::vector<Vec3> waypoints_;
  PathKind pathKind_;
  bool local_;
  bool closed_;
  float lookAhead_;
  PathCurve curve_;
  Vec3 lastPoint_;
};

}  // namespace engine::tween
