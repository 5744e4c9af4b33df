/*
 * Edits and measures polylines, and grows and expires the points of trails. Enabled trails
 * register themselves in one shared list, which active() exposes; advance() then ages each trail's
 * points and samples the object's position.
 */
#include "engine/render/line_drawer.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/enabled_list.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::render {
namespace {

detail::EnabledList<TrailDrawer>& trails() {
  // Built on first use, so it exists whenever a trail first enables itself.
  static detail::EnabledList<TrailDrawer> list;
  return list;
}

Bounds boundsOf(const std::vector<Vec3>& points, const Vec3& fallback) {
  if (points.empty()) return Bounds{fallback, Vec3::zero()};
  // Starts at a real point; starting from a default box could pull the origin into the result.
  Bounds b{points[0], Vec3::zero()};
  for (const Vec3& p : points) b.encapsulate(p);
  return b;
}

}  // namespace

void LineDrawer::setPositionCount(int count) {
  if (count < 0 || count > kMaxPositions) {
    log::warn("LineDrawer: position count " + std::to_string(count) + " clamped into 0.." +
              std::to_string(kMaxPositions));
    count = math::clamp(count, 0, kMaxPositions);
  }
  positions.resize(static_cast<std::size_t>(count));
}

void LineDrawer::setPosition(int index, const Vec3& position) {
  if (index < 0 || index >= positionCount()) {
    log::warn("LineDrawer: position " + std::to_string(index) + " outside 0.." +
              std::to_string(positionCount() - 1));
    return;
  }
  positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineDrawer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3::zero();
  return positions[static_cast<std::size_t>(index)];
}

void LineDrawer::setPositions(std::span<const Vec3> values) {
  // The cap is applied before the copy, so an oversized span never allocates beyond it.
  const std::size_t n = std::min<std::size_t>(values.size(), kMaxPositions);
  if (n < values.size()) log::warn("LineDrawer: positions beyond 65536 dropped");
  positions.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
}

Bounds LineDrawer::bounds() const {
  // World-space positions need no conversion. Otherwise each point is transformed first, since the
  // fallback for an empty line is a world position too.
  if (useWorldSpace) return boundsOf(positions, transform().position());
  std::vector<Vec3> world;
  world.reserve(positions.size());
  for (const Vec3& p : positions) world.push_back(transform().transformPoint(p));
  return boundsOf(world, transform().position());
}

void TrailDrawer::onEnable() { trails().add(this); }
void TrailDrawer::onDisable() { trails().remove(this); }

const std::vector<TrailDrawer*>& TrailDrawer::active() { return trails().items(); }

void TrailDrawer::advance(float dt) {
  // Ageing comes before the early return, so a trail that stopped emitting still fades out. A
  // point exactly `time` seconds old survives, and a new point starts at age 0.
  for (Point& p : points_) p.age += dt;
  std::erase_if(points_, [this](const Point& p) { return p.age > time; });
  if (!emitting) return;
  const Vec3 here = transform().position();
  if (points_.empty() ||
      (points_.back().position - here).sqrMagnitude() >= minVertexDistance * minVertexDistance) {
    points_.push_back({here, 0.0f});
  }
}

Bounds TrailDrawer::bounds() const {
  std::vector<Vec3> world;
  world.reserve(points_.size());
  for (const Point& p : points_) world.push_back(p.position);
  return boundsOf(world, transform().position());
}

}  // namespace engine::render
