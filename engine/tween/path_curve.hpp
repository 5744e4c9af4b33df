#pragma once
// PathCurve: a polyline or a Catmull-Rom curve through points, walked at constant speed by arc
// length (each curved segment sampled 10 times). A plain value, owned by whoever holds it.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::tween {

enum class PathKind : std::uint8_t { Linear, CatmullRom };

class PathCurve {
 public:
  static constexpr int kSamplesPerSegment = 10;
  // Longer point lists are cut (warning): paths come from data files.
  static constexpr std::size_t kMaxPoints = 10000;

  PathCurve() = default;
  // Closed adds a segment from the last point back to the first.
  PathCurve(std::vector<Vec3> points, PathKind kind, bool closed);

  // u in [0, 1] of the arc length: exactly the first point at 0 and exactly the last (the first
  // when closed) at 1. No points give zero.
  Vec3 pointAt(float u) const;
  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  const std::vector<Vec3>& points() const { return points_; }
  bool closed() const { return closed_; }
  PathKind kind() const { return kind_; }
  // The point a closed path ends on is its first.
  Vec3 endPoint() const;

 private:
  Vec3 evaluate(int segment, float s) const;
  Vec3 controlPoint(int index) const;

  std::vector<Vec3> points_;
  PathKind kind_ = PathKind::Linear;
  bool closed_ = false;
  int segments_ = 0;
  std::vector<float> cumulative_;  // arc length at each sample: segments * 10 + 1 entries
};

}  // namespace engine::tween
