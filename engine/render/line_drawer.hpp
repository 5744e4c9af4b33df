#pragma once
// LineDrawer: a polyline with widths and colours along it. TrailDrawer: a ribbon left behind a
// moving object, its points fading after `time` seconds. Components owned by their object.

#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

namespace engine::render {

class LineDrawer : public Renderer {
 public:
  // Positions beyond this count are refused (a bad count must not allocate without bound).
  static constexpr int kMaxPositions = 1 << 16;

  std::vector<Vec3> positions;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points are (0, 0, 0); counts outside 0..kMaxPositions log and are clamped.
  void setPositionCount(int count);
  // An index outside the positions logs a warning and changes nothing.
  void setPosition(int index, const Vec3& position);
  Vec3 getPosition(int index) const;
  void setPositions(std::span<const Vec3> values);
  // Width and colour at fraction t (0..1) along the line.
  float widthAt(float t) const { return math::lerp(startWidth, endWidth, t); }
  Color colorAt(float t) const { return Color::lerp(startColor, endColor, t); }

  Bounds bounds() const override;
};

class TrailDrawer : public Renderer {
 public:
  struct Point {
    Vec3 position;
    float age = 0.0f;
  };

  float time = 5.0f;  // seconds a point lives
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void onEnable() override;
  void onDisable() override;

  // Removes every point.
  void clear() { points_.clear(); }
  // Oldest first.
  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  // Ages the points by dt, drops the expired ones and, while emitting, adds the current
  // position when it moved at least minVertexDistance. The render system calls it each frame.
  void advance(float dt);

  // Enabled trails on active objects, in enable order.
  static const std::vector<TrailDrawer*>& active();

  Bounds bounds() const override;

 private:
  std::vector<Point> points_;
};

}  // namespace engine::render
