/*
 * Implements the scalar helpers, vectors, quaternions, 4x4 matrices, colours and simple shapes of
 * the engine. Matrices are column-major and multiply column vectors, so in a product of matrices
 * or quaternions the right-hand factor acts first. Degenerate input mostly yields a fixed fallback
 * such as zero or identity rather than NaN, and several functions test for the zero vector that
 * normalized() returns. Quaternion construction and read-back go through double helpers that
 * normalise at the end. Angles in the public functions are in degrees.
 */
#include "engine/core/math.hpp"

#include <algorithm>
#include <bit>
#include <ostream>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Scalars

namespace math {
namespace {

// `whole` already holds an integral value (or NaN / inf).
std::int32_t saturateToInt(double whole) {
  // NaN is tested first because it fails both range checks below and would reach the cast, which
  // is undefined for it. Both limits are exact in double.
  if (std::isnan(whole)) return 0;
  if (whole >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (whole <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(whole);
}

}  // namespace

float repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // floor rounds down, so negative input also lands in range: repeat(-30, 360) is -30 + 360 = 330.
  // The clamp removes rounding error that could step just outside.
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
  // One period is up and back, hence twice the length. With length 3, t = 4 stays 4 and gives 3 -
  // |4 - 3| = 2.
  t = repeat(t, length * 2.0f);
  return length - std::abs(t - length);
}

float deltaAngle(float current, float target) {
  float delta = repeat(target - current, 360.0f);
  // Takes the short way round, in (-180, 180]: from 10 to 350 the raw 340 becomes -20, and from
  // 350 to 10 it is 20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float lerpAngle(float a, float b, float t) {
  // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
  return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowards(float current, float target, float maxDelta) {
  // Snapping to target prevents overshoot. A negative maxDelta fails this test, so the step below
  // then leads away from target.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  float delta = deltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta rather than target, so the step follows the short arc and may leave
  // 0..360: from 358 towards 10 with maxDelta 5 gives 363.
  return moveTowards(current, current + delta, maxDelta);
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  // The cubic 3t^2 - 2t^3 has zero slope at both ends. For t = 0.25 it gives 0.15625, so going
  // from 0 to 10 yields 1.5625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Closed-form approximation of a critically damped spring (exp via a cubic fit).
  smoothTime = std::max(0.0001f, smoothTime);
  // The floor on smoothTime above keeps this division finite. The caller must keep `velocity`
  // between calls, since it is both read and updated here.
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float goal = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the gap to maxSpeed * smoothTime limits the speed. `target` is then moved to match
  // the shortened gap, which is why the real one was saved in `goal`.
  change = clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Compares the side of `goal` we started on with the side we ended on. Clearing the velocity
  // stops the spring from swinging back on the next call.
  if ((goal - current > 0.0f) == (out > goal)) {  // overshot
    out = goal;
    velocity = 0.0f;
  }
  return out;
}

// The tolerance grows with the larger operand: 1000000 and 1000000.5 match because 0.5 is below
// about 1. The kSmallestFloat term takes over near zero, where the relative part vanishes and even
// 0 against 0 would fail the strict comparison.
bool approximately(float a, float b) {
  return std::abs(b - a) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kSmallestFloat * 8.0f);
}

float roundToEven(float f) {
  // remainder() of an infinity is NaN, so non-finite values are returned as they are.
  if (!std::isfinite(f)) return f;
  // remainder() picks the nearest quotient with ties to even, independent of the FPU mode.
  return f - std::remainder(f, 1.0f);
}

// These three share saturateToInt: NaN becomes 0 and values outside the 32-bit range stop at its
// ends.
std::int32_t floorToInt(float f) { return saturateToInt(std::floor(static_cast<double>(f))); }
std::int32_t ceilToInt(float f) { return saturateToInt(std::ceil(static_cast<double>(f))); }
// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int32_t roundToInt(float f) { return saturateToInt(roundToEven(f)); }

}  // namespace math

namespace {

// Takes squared lengths so that one square root serves both vectors, which need not be unit
// length. A product of lengths near zero has no direction and gives 0.
float angleBetween(double dot, double sqrA, double sqrB) {
  double denom = std::sqrt(sqrA * sqrB);
  if (denom < 1e-15) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos would return NaN.
  double c = std::clamp(dot / denom, -1.0, 1.0);
  return static_cast<float>(std::acos(c) * 180.0 / 3.14159265358979323846);
}

// Differs from ==: a NaN equals another with the same bits, while 0.0 and -0.0 are different.
bool sameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Vec2

Vec2 Vec2::normalized() const {
  float len = magnitude();
  // Too short a vector becomes exactly zero instead of being divided by a tiny length.
  return len > math::kEpsilon ? *this / len : zero();
}

float Vec2::distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) { return lerpUnclamped(a, b, math::clamp01(t)); }

Vec2 Vec2::moveTowards(Vec2 current, Vec2 target, float maxDistance) {
  Vec2 diff = target - current;
  float sqr = diff.sqrMagnitude();
  // The zero test prevents a division by zero below. Without the sign test a negative maxDistance
  // would pass once squared; as it is, it moves away from target.
  if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
  return current + diff / std::sqrt(sqr) * maxDistance;
}

float Vec2::angle(Vec2 from, Vec2 to) {
  return angleBetween(dot(from, to), from.sqrMagnitude(), to.sqrMagnitude());
}

float Vec2::signedAngle(Vec2 from, Vec2 to) {
  // The 2D cross product supplies the sign, positive for counterclockwise with y up: (1, 0) to (0,
  // 1) gives +90.
  return angle(from, to) * math::sign(from.x * to.y - from.y * to.x);
}

Vec2 Vec2::reflect(Vec2 direction, Vec2 normal) {
  // `normal` must be unit length. Direction (1, -1) on normal (0, 1) has dot -1 and becomes (1,
  // 1).
  return direction - normal * (2.0f * dot(normal, direction));
}

Vec2 Vec2::min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vec2 Vec2::max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
bool Vec2::exactlyEqual(Vec2 a, Vec2 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }

// ---------------------------------------------------------------------------------------------
// Vec3

Vec3 Vec3::normalized() const {
  float len = magnitude();
  // angleAxis, lookRotation, fromToRotation and Mat4::rotation detect degenerate input by this
  // exact zero.
  return len > math::kEpsilon ? *this / len : zero();
}

float Vec3::distance(const Vec3& a, const Vec3& b) { return (a - b).magnitude(); }

Vec3 Vec3::lerp(const Vec3& a, const Vec3& b, float t) {
  return lerpUnclamped(a, b, math::clamp01(t));
}

Vec3 Vec3::moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  Vec3 diff = target - current;
  float sqr = diff.sqrMagnitude();
  if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
  return current + diff / std::sqrt(sqr) * maxDistance;
}

float Vec3::angle(const Vec3& from, const Vec3& to) {
  return angleBetween(dot(from, to), from.sqrMagnitude(), to.sqrMagnitude());
}

float Vec3::signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  // Only the sign of the dot product is used, so `axis` need not be normalised.
  return angle(from, to) * math::sign(dot(axis, cross(from, to)));
}

Vec3 Vec3::project(const Vec3& v, const Vec3& onNormal) {
  float sqr = onNormal.sqrMagnitude();
  if (sqr < 1e-15f) return zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) has
  // factor 6 / 4 = 1.5 and gives (3, 0, 0).
  return onNormal * (dot(v, onNormal) / sqr);
}

Vec3 Vec3::projectOnPlane(const Vec3& v, const Vec3& planeNormal) {
  // A near-zero planeNormal projects to zero, so v comes back unchanged.
  return v - project(v, planeNormal);
}

Vec3 Vec3::reflect(const Vec3& direction, const Vec3& normal) {
  return direction - normal * (2.0f * dot(normal, direction));
}

Vec3 Vec3::clampMagnitude(const Vec3& v, float maxLength) {
  // Comparing squares saves the square root for vectors that are already short enough.
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

bool Vec3::exactlyEqual(const Vec3& a, const Vec3& b) {
  return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

// ---------------------------------------------------------------------------------------------
// Vec4

Vec4 Vec4::normalized() const {
  float len = magnitude();
  return len > math::kEpsilon ? *this / len : zero();
}

float Vec4::distance(const Vec4& a, const Vec4& b) { return (a - b).magnitude(); }
Vec4 Vec4::lerp(const Vec4& a, const Vec4& b, float t) {
  return lerpUnclamped(a, b, math::clamp01(t));
}
Vec4 Vec4::min(const Vec4& a, const Vec4& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}
Vec4 Vec4::max(const Vec4& a, const Vec4& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}
bool Vec4::exactlyEqual(const Vec4& a, const Vec4& b) {
  return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) && sameBits(a.w, b.w);
}

// ---------------------------------------------------------------------------------------------
// Vec3Int

float Vec3Int::magnitude() const { return static_cast<float>(std::sqrt(double(sqrMagnitude()))); }
float Vec3Int::distance(const Vec3Int& a, const Vec3Int& b) {
  // Widened before subtracting, since the difference of two 32-bit values can overflow an int.
  double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}
Vec3Int Vec3Int::min(const Vec3Int& a, const Vec3Int& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3Int Vec3Int::max(const Vec3Int& a, const Vec3Int& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
Vec3Int Vec3Int::floorToInt(const Vec3& v) {
  return {math::floorToInt(v.x), math::floorToInt(v.y), math::floorToInt(v.z)};
}
Vec3Int Vec3Int::ceilToInt(const Vec3& v) {
  return {math::ceilToInt(v.x), math::ceilToInt(v.y), math::ceilToInt(v.z)};
}
Vec3Int Vec3Int::roundToInt(const Vec3& v) {
  return {math::roundToInt(v.x), math::roundToInt(v.y), math::roundToInt(v.z)};
}

// ---------------------------------------------------------------------------------------------
// Quat. Products and read-back run in double: a float quaternion loses about 1e-7 per
// component, which near pitch 90 is enough to miss the gimbal test.

namespace {

// Intermediate quaternion in double. It need not be unit length, because toQuat normalises on the
// way out.
struct QuatD {
  double x, y, z, w;
};

// Hamilton product: the result applies b first, then a, so the operands cannot be swapped.
QuatD mul(const QuatD& a, const QuatD& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Scaling a quaternion does not change its rotation, so callers may pass unnormalised values.
// Near-zero length has no rotation to recover and gives identity.
Quat toQuat(const QuatD& q) {
  double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n < 1e-12) return Quat::identity();
  return {float(q.x / n), float(q.y / n), float(q.z / n), float(q.w / n)};
}

// Rotation from an orthonormal basis given as rows of the 3x3 matrix.
Quat fromMatrix3(const double m[3][3]) {
  double trace = m[0][0] + m[1][1] + m[2][2];
  QuatD q{};
  // Each branch derives one component from the diagonal and divides by it to get the rest, so the
  // branch is chosen to keep that divisor well away from zero. Identity has trace 3, so s = 0.25
  // and w = 0.25 / 0.25 = 1.
  if (trace > 0.0) {
    double s = 0.5 / std::sqrt(trace + 1.0);
    q = {(m[2][1] - m[1][2]) * s, (m[0][2] - m[2][0]) * s, (m[1][0] - m[0][1]) * s, 0.25 / s};
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    // x is the largest component here. A half turn about x has diagonal (1, -1, -1), so s = 4 and
    // x = 1. The next two branches do the same for y and z.
    double s = 2.0 * std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]);
    q = {0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
  } else if (m[1][1] > m[2][2]) {
    double s = 2.0 * std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]);
    q = {(m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
  } else {
    double s = 2.0 * std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]);
    q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s};
  }
  return toQuat(q);
}

float wrapDegrees(double degrees) {
  double a = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its argument, so -90 stays -90 and becomes 270 here.
  if (a < 0.0) a += 360.0;
  float f = static_cast<float>(a);
  // A tiny negative angle plus 360 can round up to 360 as a float; returning 0 keeps the result in
  // [0, 360).
  return f >= 360.0f ? 0.0f : f;
}

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;

}  // namespace

Quat Quat::euler(float x, float y, float z) {
  double hx = x * kDeg2RadD * 0.5, hy = y * kDeg2RadD * 0.5, hz = z * kDeg2RadD * 0.5;
  QuatD qx{std::sin(hx), 0, 0, std::cos(hx)};
  QuatD qy{0, std::sin(hy), 0, std::cos(hy)};
  QuatD qz{0, 0, std::sin(hz), std::cos(hz)};
  // Rotates about z first, then x, then y. eulerAngles() inverts exactly this order, so the two
  // must change together.
  return toQuat(mul(mul(qy, qx), qz));
}

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
  Vec3 n = axis.normalized();
  // Without a usable axis there is no rotation to build.
  if (n.sqrMagnitude() == 0.0f) return identity();
  double h = degrees * kDeg2RadD * 0.5;
  double s = std::sin(h);
  // The vector part is the axis times the sine of half the angle: 90 degrees about y gives (0,
  // 0.7071, 0, 0.7071).
  return {float(n.x * s), float(n.y * s), float(n.z * s), float(std::cos(h))};
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 z = forward.normalized();
  if (z.sqrMagnitude() == 0.0f) return identity();
  Vec3 x = Vec3::cross(up, z).normalized();
  // `up` is zero or parallel to `forward`, so it cannot fix the roll; the shortest turn onto
  // `forward` is used instead.
  if (x.sqrMagnitude() == 0.0f) return fromToRotation(Vec3::forward(), z);
  // Already unit length, because z and x are perpendicular unit vectors.
  Vec3 y = Vec3::cross(z, x);
  // The axes are the columns of the matrix, so the rotation takes +x, +y and +z onto x, y and z.
  const double m[3][3] = {{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}};
  return fromMatrix3(m);
}

Quat Quat::fromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = from.normalized();
  Vec3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  double d = Vec3::dot(a, b);
  // Near -1 both the cross product and 1 + d vanish, and the general formula below would have
  // nothing to normalise.
  if (d < -1.0 + 1e-6) {
    // Opposite: half a turn about any axis perpendicular to `from`.
    Vec3 axis = Vec3::cross(Vec3::right(), a);
    // `from` lies along the x axis, so its cross product with right is close to zero; up is then a
    // valid choice.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::cross(a, b);
  // The cross product with 1 + dot is the wanted quaternion before normalising. Perpendicular
  // inputs give a unit axis and w = 1, which normalises to 0.7071 each, a turn of 90 degrees.
  return toQuat({c.x, c.y, c.z, 1.0 + d});
}

Quat Quat::slerpUnclamped(const Quat& a, const Quat& b, float t) {
  QuatD qa{a.x, a.y, a.z, a.w};
  QuatD qb{b.x, b.y, b.z, b.w};
  double d = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
  // q and -q are the same rotation; flipping one when the dot is negative makes the blend take the
  // shorter arc.
  if (d < 0.0) {
    qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    d = -d;
  }
  double wa, wb;
  if (d > 0.9995) {  // nearly the same: a straight blend is as good and avoids 0/0
    wa = 1.0 - t;
    wb = t;
  } else {
    double theta = std::acos(std::min(d, 1.0));
    double s = std::sin(theta);
    // The weights keep the angular speed constant. With theta at 45 degrees and t = 0.5 both are
    // 0.3827 / 0.7071 = 0.5412. A t outside 0..1 extrapolates along the same arc.
    wa = std::sin((1.0 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return toQuat({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
                 qa.w * wa + qb.w * wb});
}

Quat Quat::slerp(const Quat& a, const Quat& b, float t) {
  return slerpUnclamped(a, b, math::clamp01(t));
}

Quat Quat::lerp(const Quat& a, const Quat& b, float t) {
  double u = math::clamp01(t);
  // Same short-arc sign choice as in slerpUnclamped. The straight blend is then normalised, so it
  // follows the same path but not at constant speed.
  double s = dot(a, b) < 0.0f ? -1.0 : 1.0;
  return toQuat({a.x * (1 - u) + s * b.x * u, a.y * (1 - u) + s * b.y * u,
                 a.z * (1 - u) + s * b.z * u, a.w * (1 - u) + s * b.w * u});
}

Quat Quat::rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float total = angle(from, to);
  // Prevents a division by zero below.
  if (total == 0.0f) return to;
  // Capping at 1 prevents overshoot: 90 degrees apart with maxDegrees 30 gives t = 1/3. A negative
  // maxDegrees turns away from `to`.
  return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / total));
}

float Quat::angle(const Quat& a, const Quat& b) {
  // The absolute value makes q and -q zero degrees apart, and the cap keeps acos in its domain.
  // The inputs are taken as unit length; the result lies in 0..180.
  double d = std::min(std::abs(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z +
                               double(a.w) * b.w),
                      1.0);
  return static_cast<float>(2.0 * std::acos(d) / kDeg2RadD);
}

bool Quat::exactlyEqual(const Quat& a, const Quat& b) {
  return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) && sameBits(a.w, b.w);
}

Vec3 Quat::eulerAngles() const {
  double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (n < 1e-12) return Vec3::zero();
  double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  // Only the matrix entries the extraction needs are computed, named by row and column.
  double m00 = 1 - 2 * (qy * qy + qz * qz);
  double m02 = 2 * (qx * qz + qw * qy);
  double m10 = 2 * (qx * qy + qw * qz);
  double m11 = 1 - 2 * (qx * qx + qz * qz);
  double m12 = 2 * (qy * qz - qw * qx);
  double m20 = 2 * (qx * qz - qw * qy);
  double m22 = 1 - 2 * (qx * qx + qy * qy);
  // In the order used by euler(), m12 is minus the sine of the x angle.
  double ax = std::asin(std::clamp(-m12, -1.0, 1.0));
  double ay, az;
  if (std::abs(std::cos(ax)) > 1e-6) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // With x at plus or minus 90 degrees, y and z turn about the same line and only their
    // combination is known. z is set to 0 and y carries the whole turn.
    az = 0.0;
    ay = std::atan2(-m20, m00);
  }
  // Wrapped to [0, 360), so an x angle of -30 is reported as 330.
  return {wrapDegrees(ax / kDeg2RadD), wrapDegrees(ay / kDeg2RadD), wrapDegrees(az / kDeg2RadD)};
}

void Quat::toAngleAxis(float& degrees, Vec3& axis) const {
  Quat q = normalized();
  double cw = std::clamp(double(q.w), -1.0, 1.0);
  degrees = static_cast<float>(2.0 * std::acos(cw) / kDeg2RadD);
  double s = std::sqrt(1.0 - cw * cw);
  // The half-angle sine is near zero, so the axis is undefined and dividing by it would blow up;
  // any unit axis will do.
  if (s < 1e-6) {
    axis = Vec3::right();
  } else {
    axis = Vec3(float(q.x / s), float(q.y / s), float(q.z / s));
  }
}

Quat Quat::inverse() const {
  float n2 = dot(*this, *this);
  if (n2 == 0.0f) return identity();
  // The conjugate divided by the squared length is the true inverse for non-unit quaternions too.
  return {-x / n2, -y / n2, -z / n2, w / n2};
}

Quat Quat::normalized() const {
  double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  // Falls back to identity, since a zero quaternion is not a rotation.
  if (n <= math::kEpsilon) return identity();
  return {float(x / n), float(y / n), float(z / n), float(w / n)};
}

// Applies b first, then a. Unlike mul followed by toQuat, this works in float and does not
// renormalise, so long chains of products can drift from unit length.
Quat operator*(const Quat& a, const Quat& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(const Quat& q, const Vec3& v) {
  // v + 2w(u x v) + 2u x (u x v), for unit q with vector part u.
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * q.w + Vec3::cross(u, t);
}

bool operator==(const Quat& a, const Quat& b) {
  // Compares rotations, not components: q equals -q, and unit quaternions up to about 0.16 degrees
  // apart count as equal. Use exactlyEqual for a bitwise test.
  return std::abs(Quat::dot(a, b)) > 1.0f - 1e-6f;
}

// ---------------------------------------------------------------------------------------------
// Mat4

Mat4 Mat4::zero() {
  Mat4 r;
  std::fill(std::begin(r.m), std::end(r.m), 0.0f);
  return r;
}

Mat4 Mat4::translate(const Vec3& t) {
  // Only the fourth column is written, so this relies on a default-constructed Mat4 being the
  // identity.
  Mat4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::rotate(const Quat& rotation) {
  // Normalised first, as the formulas below hold only for a unit quaternion.
  Quat q = rotation.normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r(0, 0) = 1 - 2 * (yy + zz);
  r(0, 1) = 2 * (xy - wz);
  r(0, 2) = 2 * (xz + wy);
  r(1, 0) = 2 * (xy + wz);
  r(1, 1) = 1 - 2 * (xx + zz);
  r(1, 2) = 2 * (yz - wx);
  r(2, 0) = 2 * (xz - wy);
  r(2, 1) = 2 * (yz + wx);
  r(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Mat4::scale(const Vec3& s) {
  Mat4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

Mat4 Mat4::trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 r = rotate(rotation);
  const float s[3] = {scale.x, scale.y, scale.z};
  for (int col = 0; col < 3; ++col) {
    // Scaling each column gives translate * rotate * scale without two full products: a point is
    // scaled, then rotated, then moved.
    for (int row = 0; row < 3; ++row) r.m[col * 4 + row] *= s[col];
  }
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float near, float far) {
  // The negated range test also rejects a NaN field of view, which fails every comparison.
  if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f) || !std::isfinite(aspect) || aspect == 0.0f ||
      !std::isfinite(near) || !std::isfinite(far) || near == far) {
    log::warn("Mat4::perspective: bad arguments fov " + std::to_string(fovYDegrees) + " aspect " +
              std::to_string(aspect) + " near " + std::to_string(near) + " far " +
              std::to_string(far) + "; using identity");
    return identity();
  }
  float f = 1.0f / std::tan(fovYDegrees * math::kDeg2Rad * 0.5f);
  Mat4 r = zero();
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // Maps z = near to -1 and z = far to 1 after the divide by w. With near 1 and far 3 the terms
  // are 2 and -3: z = 1 gives -1 / 1, and z = 3 gives 3 / 3.
  r(2, 2) = (far + near) / (far - near);
  r(2, 3) = -2.0f * far * near / (far - near);
  // Copies z into w, so the view looks along +z.
  r(3, 2) = 1.0f;
  return r;
}

Mat4 Mat4::ortho(float left, float right, float bottom, float top, float near, float far) {
  if (left == right || bottom == top || near == far) {
    log::warn("Mat4::ortho: empty box; using identity");
    return identity();
  }
  Mat4 r;
  // Each axis is scaled and shifted onto -1..1. For left 0 and right 10 the scale is 0.2 and the
  // offset -1, so 0 maps to -1 and 10 to 1.
  r(0, 0) = 2.0f / (right - left);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 2) = 2.0f / (far - near);
  r(2, 3) = -(far + near) / (far - near);
  return r;
}

Mat4 Mat4::inverse() const {
  // Gauss-Jordan with partial pivoting in double.
  double a[4][8];
  // Sets up the matrix on the left and the identity on the right. The row steps that turn the left
  // half into the identity turn the right half into the inverse.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      a[r][c] = (*this)(r, c);
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r) {
      // The largest entry in the column becomes the pivot, which limits rounding error and avoids
      // dividing by a zero on the diagonal.
      if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
    }
    // A zero matrix is how the caller learns that no inverse exists.
    if (!(std::abs(a[pivot][col]) > 1e-30)) return zero();  // singular (or NaN)
    if (pivot != col) {
      for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
    }
    double inv = 1.0 / a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] *= inv;
    // Clears the column above the pivot as well as below it, so no back substitution is needed.
    for (int r = 0; r < 4; ++r) {
      if (r == col || a[r][col] == 0.0) continue;
      double f = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  Mat4 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out(r, c) = static_cast<float>(a[r][c + 4]);
  }
  return out;
}

Mat4 Mat4::transpose() const {
  Mat4 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out(r, c) = (*this)(c, r);
  }
  return out;
}

float Mat4::determinant() const {
  // Reduces a copy to upper triangular form; the determinant is then the product of the pivots.
  double a[4][4];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) a[r][c] = (*this)(r, c);
  }
  double det = 1.0;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r) {
      if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
    }
    if (a[pivot][col] == 0.0) return 0.0f;
    if (pivot != col) {
      for (int c = 0; c < 4; ++c) std::swap(a[pivot][c], a[col][c]);
      // Each row swap flips the sign of the determinant.
      det = -det;
    }
    det *= a[col][col];
    for (int r = col + 1; r < 4; ++r) {
      double f = a[r][col] / a[col][col];
      for (int c = col; c < 4; ++c) a[r][c] -= f * a[col][c];
    }
  }
  return static_cast<float>(det);
}

Vec4 Mat4::column(int index) const {
  // The mask wraps the index into 0..3, so 5 reads column 1 and the array is never overrun.
  int c = index & 3;
  return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]};
}

Vec4 Mat4::row(int index) const {
  int r = index & 3;
  return {m[r], m[4 + r], m[8 + r], m[12 + r]};
}

Vec3 Mat4::lossyScale() const {
  // Column lengths carry no sign, so a scale of (-2, 3, 4) reads back as (2, 3, 4).
  return {column(0).xyz().magnitude(), column(1).xyz().magnitude(), column(2).xyz().magnitude()};
}

Quat Mat4::rotation() const {
  Vec3 c[3];
  for (int i = 0; i < 3; ++i) {
    // Normalising the columns takes out the scale. A collapsed column leaves no full basis, hence
    // the identity.
    c[i] = column(i).xyz().normalized();
    if (c[i].sqrMagnitude() == 0.0f) return Quat::identity();
  }
  // A mirrored basis is read as a rotation with all three scales negative.
  if (Vec3::dot(Vec3::cross(c[0], c[1]), c[2]) < 0.0f) {
    // Negating three axes flips the handedness once, giving the proper rotation that fromMatrix3
    // expects.
    for (auto& v : c) v = -v;
  }
  const double m3[3][3] = {
      {c[0].x, c[1].x, c[2].x}, {c[0].y, c[1].y, c[2].y}, {c[0].z, c[1].z, c[2].z}};
  return fromMatrix3(m3);
}

Vec3 Mat4::multiplyPoint(const Vec3& p) const {
  const Mat4& a = *this;
  float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
  float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
  float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
  float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
  // Perspective divide, skipped for the common w of 1 and for 0, where it is impossible.
  if (w != 0.0f && w != 1.0f) return {x / w, y / w, z / w};
  return {x, y, z};
}

// For matrices whose last row is 0, 0, 0, 1: that row is ignored and there is no divide.
Vec3 Mat4::multiplyPoint3x4(const Vec3& p) const {
  const Mat4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// For directions: the translation column is left out, so moving the matrix does not change the
// result.
Vec3 Mat4::multiplyVector(const Vec3& v) const {
  const Mat4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 out = Mat4::zero();
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float s = 0.0f;
      // Row r of a times column c of b, with both arrays stored column by column.
      for (int k = 0; k < 4; ++k) s += a.m[k * 4 + r] * b.m[c * 4 + k];
      out.m[c * 4 + r] = s;
    }
  }
  return out;
}

Vec4 operator*(const Mat4& a, const Vec4& v) {
  Vec4 out;
  // Lets the loop write the named components by row index.
  float* o[4] = {&out.x, &out.y, &out.z, &out.w};
  for (int r = 0; r < 4; ++r) {
    *o[r] = a(r, 0) * v.x + a(r, 1) * v.y + a(r, 2) * v.z + a(r, 3) * v.w;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Colours

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color Color::lerp(const Color& a, const Color& b, float t) {
  return lerpUnclamped(a, b, math::clamp01(t));
}

std::optional<Color> Color::fromHex(std::string_view text) {
  // The length is checked before text[0] is read. Both accepted lengths are odd, so text[i + 1] in
  // the loop stays in range.
  bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
  // Alpha starts opaque, for the form without an alpha pair.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 1; ok && i < text.size(); i += 2) {
    int hi = hexDigit(text[i]);
    int lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) {
      ok = false;
    } else {
      // i runs 1, 3, 5, 7 and so fills bytes 0 to 3: "#FF8000" gives 255, 128, 0.
      bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
  }
  if (!ok) {
    // Bounds the length of the log line when the input is long.
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    log::warn("Color::fromHex: expected #RRGGBB or #RRGGBBAA, got \"" + shown + "\"");
    return std::nullopt;
  }
  return Color32(bytes[0], bytes[1], bytes[2], bytes[3]).toColor();
}


Color32 Color32::lerp(const Color32& x, const Color32& y, float t) {
  t = math::clamp01(t);
  auto mix = [t](std::uint8_t p, std::uint8_t q) {
    // Mixed in float because q - p may be negative: 200 to 100 at 0.5 gives 150. The clamped t
    // keeps the result between p and q, so the cast fits.
    return static_cast<std::uint8_t>(std::round(p + (float(q) - float(p)) * t));
  };
  return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

// ---------------------------------------------------------------------------------------------
// Shapes

bool Bounds::contains(const Vec3& p) const {
  Vec3 lo = min(), hi = max();
  // Points on a face count as inside.
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& o) const {
  Vec3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
  // Boxes meet only if their ranges overlap on all three axes; touching counts.
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
         hi.z >= olo.z;
}

void Bounds::encapsulate(const Vec3& p) { setMinMax(Vec3::min(min(), p), Vec3::max(max(), p)); }

void Bounds::encapsulate(const Bounds& o) {
  setMinMax(Vec3::min(min(), o.min()), Vec3::max(max(), o.max()));
}

Vec3 Bounds::closestPoint(const Vec3& p) const {
  Vec3 lo = min(), hi = max();
  // A point inside is returned unchanged, which makes sqrDistance 0 there. std::clamp requires lo
  // <= hi, so the box must not be inverted.
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::sqrDistance(const Vec3& p) const { return (closestPoint(p) - p).sqrMagnitude(); }

bool Bounds::intersectRay(const Ray& ray, float* distance) const {
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vec3 lo3 = min(), hi3 = max();
  const float lo[3] = {lo3.x, lo3.y, lo3.z};
  const float hi[3] = {hi3.x, hi3.y, hi3.z};
  // Slab test: each axis narrows the interval of ray parameters inside the box, and an empty
  // interval is a miss.
  float tEnter = -math::kInfinity, tExit = math::kInfinity;
  for (int i = 0; i < 3; ++i) {
    // The ray runs parallel to this pair of faces, so it either misses or the axis sets no limit;
    // dividing by d[i] could give NaN.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i];
    float t2 = (hi[i] - o[i]) / d[i];
    // A negative direction reaches the high face first.
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  // The whole box lies behind the origin.
  if (tExit < 0.0f) return false;
  // An origin inside the box gives 0. The value is in units of the direction's length and is
  // written only on a hit: from z = -5 along +z, a box from -1 to 1 gives 4.
  if (distance) *distance = std::max(tEnter, 0.0f);
  return true;
}

// Points p on the plane satisfy dot(normal, p) + distance = 0. `distance` reads `normal`, so
// `normal` must be declared first in the class. Collinear points give a zero normal.
Plane::Plane(const Vec3& a, const Vec3& b, const Vec3& c)
    : normal(Vec3::cross(b - a, c - a).normalized()), distance(-Vec3::dot(normal, a)) {}

bool Plane::raycast(const Ray& ray, float* enter) const {
  float along = Vec3::dot(ray.direction, normal);
  float toPlane = -Vec3::dot(ray.origin, normal) - distance;
  // The ray is parallel to the plane, so there is no single crossing to divide for.
  if (math::approximately(along, 0.0f)) {
    if (enter) *enter = 0.0f;
    return false;
  }
  float t = toPlane / along;
  // Written even when the plane is behind the ray, where it is negative and the call returns
  // false. From y = 5 straight down to y = 0, t is -5 / -1 = 5.
  if (enter) *enter = t;
  return t > 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Printing (test failures and log lines)

std::ostream& operator<<(std::ostream& out, const Vec2& v) {
  return out << '(' << v.x << ", " << v.y << ')';
}
std::ostream& operator<<(std::ostream& out, const Vec3& v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& out, const Vec4& v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
std::ostream& operator<<(std::ostream& out, const Vec3Int& v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& out, const Quat& q) {
  return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
std::ostream& operator<<(std::ostream& out, const Color& c) {
  return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
std::ostream& operator<<(std::ostream& out, const Color32& c) {
  // Cast to int because a stream prints a uint8_t as a character.
  return out << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
             << ')';
}

}  // namespace engine
