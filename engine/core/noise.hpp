#pragma once
// Smooth noise and keyed curves for procedural content.

#include <cstddef>
#include <vector>

namespace engine {

namespace math {

// Improved (quintic-fade) Perlin gradient noise over the plane with the classic 256-entry
// permutation, mapped from [-1, 1] to [0, 1]. Whole-number points give exactly 0.5; the
// pattern repeats every 256 units on each axis. Non-finite input logs once and gives 0.5.
float perlin(float x, float y);

}  // namespace math

// One key of a Curve: the value at `time` and the slopes arriving and leaving.
// An infinite tangent makes the segment a step that holds the earlier key's value.
struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// Cubic Hermite curve through keys kept sorted by time. Plain value, owned by its holder.
// Before the first key and after the last it holds the end values; with one key it is
// constant; with none it is 0.
class Curve {
 public:
  Curve() = default;
  // Keys are sorted; keys with a non-finite time or value are dropped with a warning.
  explicit Curve(std::vector<CurveKey> keys);

  // Straight line between two points (one key when the times are equal).
  static Curve linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: eases out of the start and into the end.
  static Curve easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Inserts in time order (after keys at the same time) and returns the index, or -1 with a
  // warning for a non-finite time or value.
  int addKey(const CurveKey& key);
  int addKey(float time, float value) { return addKey(CurveKey{time, value, 0.0f, 0.0f}); }
  // Out-of-range indices log a warning and change nothing.
  void removeKey(int index);

  // NaN t logs a warning and gives the first key's value.
  float evaluate(float t) const;

  const std::vector<CurveKey>& keys() const { return keys_; }
  std::size_t size() const { return keys_.size(); }

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
