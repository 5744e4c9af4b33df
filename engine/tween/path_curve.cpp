/*
 * Turns a list of points into a path that can be read by distance travelled. The constructor walks
 * each segment in ten steps and stores the running length in cumulative_. pointAt searches that
 * table to turn a fraction of the length into a segment and a place within it, and evaluate
 * computes the point from the neighbours controlPoint supplies.
 */
#include "engine/tween/path_curve.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"

namespace engine::tween {

PathCurve::PathCurve(std::vector<Vec3> points, PathKind kind, bool closed)
    : points_(std::move(points)), kind_(kind), closed_(closed) {
  if (points_.size() > kMaxPoints) {
    log::warn("PathCurve: " + std::to_string(points_.size()) + " points; keeping the first " +
              std::to_string(kMaxPoints));
    points_.resize(kMaxPoints);
  }
  const int n = static_cast<int>(points_.size());
  if (n < 2) {
    segments_ = 0;
    closed_ = closed_ && n >= 2;
  } else {
    segments_ = closed_ ? n : n - 1;
  }
  cumulative_.assign(1, 0.0f);
  if (segments_ == 0) return;
  const int samples = segments_ * kSamplesPerSegment;
  cumulative_.reserve(static_cast<std::size_t>(samples) + 1);
  Vec3 prev = points_[0];
  // Summed in double, so many short steps are not lost against a large total; only the stored
  // entries are float.
  double total = 0.0;
  for (int j = 1; j <= samples; ++j) {
    // Using j - 1 keeps a segment's last sample in that segment: j = 10 gives segment 0 with s =
    // 1, j = 11 gives segment 1 with s = 0.1.
    int seg = (j - 1) / kSamplesPerSegment;
    float s = static_cast<float>(j - seg * kSamplesPerSegment) / kSamplesPerSegment;
    Vec3 p = evaluate(seg, s);
    total += Vec3::distance(prev, p);
    cumulative_.push_back(static_cast<float>(total));
    prev = p;
  }
}

Vec3 PathCurve::controlPoint(int index) const {
  const int n = static_cast<int>(points_.size());
  // The second remainder handles negative indexes: with n = 4, index -1 gives 3 and index 5 gives
  // 1.
  if (closed_) return points_[static_cast<std::size_t>(((index % n) + n) % n)];
  // Open ends: mirror the neighbour, so the curve leaves and enters the ends straight.
  if (index < 0) return points_[0] * 2.0f - points_[1];
  if (index >= n) return points_[static_cast<std::size_t>(n - 1)] * 2.0f - points_[static_cast<std::size_t>(n - 2)];
  return points_[static_cast<std::size_t>(index)];
}

Vec3 PathCurve::evaluate(int segment, float s) const {
  Vec3 p1 = controlPoint(segment);
  Vec3 p2 = controlPoint(segment + 1);
  if (kind_ == PathKind::Linear) return Vec3::lerpUnclamped(p1, p2, s);
  Vec3 p0 = controlPoint(segment - 1);
  Vec3 p3 = controlPoint(segment + 2);
  float s2 = s * s;
  float s3 = s2 * s;
  return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
         0.5f;
}

Vec3 PathCurve::endPoint() const {
  if (points_.empty()) return Vec3::zero();
  return closed_ ? points_.front() : points_.back();
}

Vec3 PathCurve::pointAt(float u) const {
  if (points_.empty()) return Vec3::zero();
  // The negated test also sends a NaN u to the first point.
  if (segments_ == 0 || !(u > 0.0f)) return points_.front();
  if (u >= 1.0f) return endPoint();
  const float total = length();
  if (total <= 0.0f) return points_.front();
  const float target = u * total;
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), target);
  int j = static_cast<int>(it - cumulative_.begin()) - 1;
  // Rounding can bring the target up to the full length, where the search returns the end; the
  // clamp keeps j + 1 inside the table.
  j = std::clamp(j, 0, static_cast<int>(cumulative_.size()) - 2);
  float a = cumulative_[static_cast<std::size_t>(j)];
  float b = cumulative_[static_cast<std::size_t>(j) + 1];
  float frac = b > a ? (target - a) / (b - a) : 0.0f;
  int seg = j / kSamplesPerSegment;
  float s = (static_cast<float>(j - seg * kSamplesPerSegment) + frac) / kSamplesPerSegment;
  return evaluate(seg, s);
}

}  // namespace engine::tween
