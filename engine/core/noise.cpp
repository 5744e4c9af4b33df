/*
 * Computes gradient noise over the plane and evaluates keyed curves; the two halves share no
 * state. Noise hashes the four corners of the cell around a point, takes a gradient at each corner
 * and blends the results with a smooth weight. Curve keys are filtered and put in time order as
 * they enter, and evaluation binary-searches that sorted vector for the segment to interpolate.
 * Any new way of adding keys has to keep the order, because the searches depend on it.
 */
#include "engine/core/noise.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"

namespace engine {

namespace math {
namespace {

// Ken Perlin's reference permutation of 0..255.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,
    103, 30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,
    0,   26,  197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149,
    56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166,
    77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,
    245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187,
    208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186,
    3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212,
    207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213, 119, 248,
    152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107,
    49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,
    150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,
    215, 61,  156, 180};

// The mask lets callers pass sums beyond the table: the largest, 255 + 255 + 1 = 511, wraps to
// entry 255.
int perm(int i) { return kPermutation[i & 255]; }

// The first and second derivatives are zero at t = 0 and t = 1, so neighbouring cells join without
// a crease.
double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// The twelve cube-edge gradients of the 3D reference, taken in the z = 0 plane.
double grad(int hash, double x, double y) {
  // Only the low four bits choose the gradient: h = 0 gives x + y, h = 4 gives x alone.
  int h = hash & 15;
  double u = h < 8 ? x : y;
  double v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0);
  return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

double lerpD(double t, double a, double b) { return a + t * (b - a); }

std::atomic<bool> gWarnedNonFinite{false};

}  // namespace

float perlin(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    // exchange returns the previous flag, so a single caller logs even when several threads arrive
    // together.
    if (!gWarnedNonFinite.exchange(true)) {
      log::warn("math::perlin: non-finite input (" + std::to_string(x) + ", " + std::to_string(y) +
                "); giving 0.5 (reported once)");
    }
    return 0.5f;
  }
  double fx = std::floor(double(x));
  double fy = std::floor(double(y));
  // Only the low 8 bits of the cell index matter; fmod keeps huge inputs in int range.
  int xi = static_cast<int>(std::fmod(fx, 256.0)) & 255;
  // fmod keeps the sign and the mask folds it back: y = -0.25 lies in cell -1, which becomes 255,
  // with dy = 0.75.
  int yi = static_cast<int>(std::fmod(fy, 256.0)) & 255;
  double dx = double(x) - fx;
  double dy = double(y) - fy;
  double u = fade(dx);
  double v = fade(dy);
  // Hash chain for the corners: a leads to the left column and b to the right, and the + 1 below
  // selects the upper row.
  int a = perm(xi) + yi;
  int b = perm(xi + 1) + yi;
  int aa = perm(a), ab = perm(a + 1), ba = perm(b), bb = perm(b + 1);
  // At a whole-number point u, v, dx and dy are all 0, so only the first corner counts and its
  // gradient is 0, giving 0.5.
  double n = lerpD(v, lerpD(u, grad(perm(aa), dx, dy), grad(perm(ba), dx - 1, dy)),
                   lerpD(u, grad(perm(ab), dx, dy - 1), grad(perm(bb), dx - 1, dy - 1)));
  return static_cast<float>(std::clamp((n + 1.0) * 0.5, 0.0, 1.0));
}

}  // namespace math

namespace {

// Tangents are not checked here, because an infinite one is a valid request for a step.
bool validKey(const CurveKey& k) { return std::isfinite(k.time) && std::isfinite(k.value); }

bool earlier(const CurveKey& a, const CurveKey& b) { return a.time < b.time; }

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) {
  std::size_t before = keys.size();
  // Filtering has to precede the sort: a NaN time would break the strict ordering that stable_sort
  // requires.
  keys.erase(std::remove_if(keys.begin(), keys.end(), [](const CurveKey& k) { return !validKey(k); }),
             keys.end());
  if (keys.size() != before) {
    log::warn("Curve: dropped " + std::to_string(before - keys.size()) +
              " key(s) with a non-finite time or value");
  }
  std::stable_sort(keys.begin(), keys.end(), earlier);
  keys_ = std::move(keys);
}

Curve Curve::linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero in the slope below.
  if (timeStart == timeEnd) return Curve({CurveKey{timeStart, valueStart, 0.0f, 0.0f}});
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  // With both tangents equal to the slope, the cubic reduces to a straight line. Reversed times
  // also work, since the constructor sorts the keys.
  return Curve({CurveKey{timeStart, valueStart, slope, slope}, CurveKey{timeEnd, valueEnd, slope, slope}});
}

Curve Curve::easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return Curve({CurveKey{timeStart, valueStart, 0.0f, 0.0f}});
  return Curve({CurveKey{timeStart, valueStart, 0.0f, 0.0f}, CurveKey{timeEnd, valueEnd, 0.0f, 0.0f}});
}

int Curve::addKey(const CurveKey& key) {
  if (!validKey(key)) {
    log::warn("Curve::addKey: refused a key with a non-finite time or value");
    return -1;
  }
  // Uses the same comparison as the sort. Adding time 1 to keys at 0, 1, 2 returns index 2.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key, earlier);
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

void Curve::removeKey(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= keys_.size()) {
    log::warn("Curve::removeKey: index " + std::to_string(index) + " outside 0.." +
              std::to_string(keys_.size()));
    return;
  }
  keys_.erase(keys_.begin() + index);
}

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  // NaN fails every comparison below, so it must be caught before the end tests and the search.
  if (std::isnan(t)) {
    log::warn("Curve::evaluate: NaN time; giving the first key's value");
    return keys_.front().value;
  }
  if (keys_.size() == 1 || t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;

  // First key strictly after t; the segment is [hi - 1, hi].
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), CurveKey{t, 0, 0, 0}, earlier);
  // The end tests leave t strictly inside the curve, so hi is neither begin nor end. With interior
  // keys sharing time t, k0 is the last of them, which also keeps dt above zero.
  const CurveKey& k0 = *(hi - 1);
  const CurveKey& k1 = *hi;
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  double dt = double(k1.time) - k0.time;
  double s = (double(t) - k0.time) / dt;
  double s2 = s * s, s3 = s2 * s;
  // Hermite weights; slopes are scaled by dt because s runs from 0 to 1. Flat keys (0, 0) and (2,
  // 10) at t = 0.5 give s = 0.25, h01 = 0.15625 and the value 1.5625.
  double h00 = 2 * s3 - 3 * s2 + 1;
  double h10 = s3 - 2 * s2 + s;
  double h01 = -2 * s3 + 3 * s2;
  double h11 = s3 - s2;
  return static_cast<float>(h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value +
                            h11 * dt * k1.inTangent);
}

}  // namespace engine
