#pragma once
// Vectors, rotations, matrices, colours and the shapes built from them.
// Axes: x right, y up, z forward. Angles in degrees unless a name says radians.
// Every type here is a plain value: copied freely, owned by whoever holds it, no resources.

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string_view>

namespace engine {

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Length at or below which a vector normalises to zero instead of blowing up.
inline constexpr float kEpsilon = 1e-5f;
// The smallest positive float (a denormal); `approximately` uses it as its floor.
inline constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Returns min when value < min, max when value > max (min wins if the bounds are swapped).
constexpr float clamp(float value, float min, float max) {
  return value < min ? min : (value > max ? max : value);
}
constexpr int clamp(int value, int min, int max) {
  return value < min ? min : (value > max ? max : value);
}
// NaN clamps to 0.
constexpr float clamp01(float value) {
  return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value sits between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float inverseLerp(float a, float b, float value) {
  return a != b ? clamp01((value - a) / (b - a)) : 0.0f;
}
// t wrapped into [0, length]; 0 when length is 0.
float repeat(float t, float length);
// t bounced between 0 and length.
float pingPong(float t, float length);
// Shortest signed difference target - current, in (-180, 180].
float deltaAngle(float current, float target);
// Lerp that goes the short way round; t clamped. The result is not wrapped.
float lerpAngle(float a, float b, float t);
float moveTowards(float current, float target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
// Hermite ease between from and to; t clamped.
float smoothStep(float from, float to, float t);
// Critically damped spring toward target; velocity is carried between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
// True when a and b differ by less than a millionth of the larger magnitude.
bool approximately(float a, float b);
// 1 for zero and positive values (including -0), -1 for negative ones and NaN.
constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
// Nearest whole value, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float roundToEven(float f);
// Float to int32 without undefined behaviour: NaN gives 0, values beyond the
// range (and the infinities) give INT32_MIN / INT32_MAX. Inline: mesh builders call it per vertex.
inline std::int32_t truncToInt(float f) {
  if (!(f == f)) return 0;
  // Every float in (-2^31, 2^31) truncates into the int32 range; the next float up is 2^31.
  if (f >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(f);
}
std::int32_t floorToInt(float f);
std::int32_t ceilToInt(float f);
// Rounds halves to even, like roundToEven.
std::int32_t roundToInt(float f);

}  // namespace math

struct Vec3Int;

// Two floats: UI positions, sizes, texture coordinates.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vec2 zero() { return {0, 0}; }
  static constexpr Vec2 one() { return {1, 1}; }
  static constexpr Vec2 up() { return {0, 1}; }
  static constexpr Vec2 down() { return {0, -1}; }
  static constexpr Vec2 left() { return {-1, 0}; }
  static constexpr Vec2 right() { return {1, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // Zero for lengths at or below math::kEpsilon.
  Vec2 normalized() const;
  void normalize() { *this = normalized(); }

  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b);
  static Vec2 lerp(Vec2 a, Vec2 b, float t);
  static constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vec2 moveTowards(Vec2 current, Vec2 target, float maxDistance);
  // Unsigned angle in degrees, 0 when either vector is zero.
  static float angle(Vec2 from, Vec2 to);
  // Counter-clockwise positive.
  static float signedAngle(Vec2 from, Vec2 to);
  static Vec2 reflect(Vec2 direction, Vec2 normal);
  // Rotated 90 degrees counter-clockwise.
  static constexpr Vec2 perpendicular(Vec2 v) { return {-v.y, v.x}; }
  static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vec2 min(Vec2 a, Vec2 b);
  static Vec2 max(Vec2 a, Vec2 b);
  static bool exactlyEqual(Vec2 a, Vec2 b);

  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
// Tolerant: squared distance below 1e-10.
constexpr bool operator==(Vec2 a, Vec2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

// Three floats: positions, directions, scales, Euler angles.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr explicit Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }

  constexpr Vec2 xy() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Zero for lengths at or below math::kEpsilon, never NaN.
  Vec3 normalized() const;
  void normalize() { *this = normalized(); }

  static constexpr float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // cross(right, up) == forward.
  static constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(const Vec3& a, const Vec3& b);
  static Vec3 lerp(const Vec3& a, const Vec3& b, float t);
  static constexpr Vec3 lerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Steps at most maxDistance toward target, landing on it exactly when close enough.
  static Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
  // Unsigned angle in degrees, 0 when either vector is zero.
  static float angle(const Vec3& from, const Vec3& to);
  // Sign taken from the rotation sense around axis.
  static float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
  // Zero when onNormal is (near) zero.
  static Vec3 project(const Vec3& v, const Vec3& onNormal);
  static Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal);
  static Vec3 reflect(const Vec3& direction, const Vec3& normal);
  static Vec3 clampMagnitude(const Vec3& v, float maxLength);
  static constexpr Vec3 scale(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  // Per component, as std::min / std::max (the first argument wins ties and NaN in b).
  static constexpr Vec3 min(const Vec3& a, const Vec3& b) {
    return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
  }
  static constexpr Vec3 max(const Vec3& a, const Vec3& b) {
    return {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, a.z < b.z ? b.z : a.z};
  }
  // Bit-for-bit comparison (so -0 != +0), unlike the tolerant ==.
  static bool exactlyEqual(const Vec3& a, const Vec3& b);

  constexpr Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

constexpr Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, const Vec3& a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator/(const Vec3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// Tolerant: squared distance below 1e-10 (offsets under 1e-5 compare equal).
constexpr bool operator==(const Vec3& a, const Vec3& b) { return (a - b).sqrMagnitude() < 1e-10f; }

// Four floats: homogeneous points, shader parameters.
struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr explicit Vec4(const Vec3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

  static constexpr Vec4 zero() { return {0, 0, 0, 0}; }
  static constexpr Vec4 one() { return {1, 1, 1, 1}; }

  constexpr Vec3 xyz() const { return {x, y, z}; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  Vec4 normalized() const;
  void normalize() { *this = normalized(); }

  static constexpr float dot(const Vec4& a, const Vec4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float distance(const Vec4& a, const Vec4& b);
  static Vec4 lerp(const Vec4& a, const Vec4& b, float t);
  static constexpr Vec4 lerpUnclamped(const Vec4& a, const Vec4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }
  static constexpr Vec4 scale(const Vec4& a, const Vec4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static Vec4 min(const Vec4& a, const Vec4& b);
  static Vec4 max(const Vec4& a, const Vec4& b);
  static bool exactlyEqual(const Vec4& a, const Vec4& b);

  constexpr Vec4& operator+=(const Vec4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vec4& operator-=(const Vec4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vec4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  constexpr Vec4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
};

constexpr Vec4 operator+(const Vec4& a, const Vec4& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vec4 operator-(const Vec4& a, const Vec4& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vec4 operator-(const Vec4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vec4 operator*(const Vec4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vec4 operator*(float s, const Vec4& a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vec4 operator/(const Vec4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
// Tolerant: squared distance below 1e-10.
constexpr bool operator==(const Vec4& a, const Vec4& b) { return (a - b).sqrMagnitude() < 1e-10f; }

// Three int32s: grid cells and block coordinates. Plain int32 arithmetic, no overflow checks.
struct Vec3Int {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  constexpr Vec3Int() = default;
  constexpr Vec3Int(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3Int zero() { return {0, 0, 0}; }
  static constexpr Vec3Int one() { return {1, 1, 1}; }
  static constexpr Vec3Int up() { return {0, 1, 0}; }
  static constexpr Vec3Int down() { return {0, -1, 0}; }
  static constexpr Vec3Int left() { return {-1, 0, 0}; }
  static constexpr Vec3Int right() { return {1, 0, 0}; }
  static constexpr Vec3Int forward() { return {0, 0, 1}; }
  static constexpr Vec3Int back() { return {0, 0, -1}; }

  constexpr Vec3 toVec3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
  float magnitude() const;
  constexpr std::int64_t sqrMagnitude() const {
    return std::int64_t{x} * x + std::int64_t{y} * y + std::int64_t{z} * z;
  }

  static float distance(const Vec3Int& a, const Vec3Int& b);
  static constexpr Vec3Int scale(const Vec3Int& a, const Vec3Int& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static Vec3Int min(const Vec3Int& a, const Vec3Int& b);
  static Vec3Int max(const Vec3Int& a, const Vec3Int& b);
  // Per-component saturating conversions (see math::floorToInt).
  static Vec3Int floorToInt(const Vec3& v);
  static Vec3Int ceilToInt(const Vec3& v);
  static Vec3Int roundToInt(const Vec3& v);

  constexpr Vec3Int& operator+=(const Vec3Int& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3Int& operator-=(const Vec3Int& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3Int& operator*=(std::int32_t s) { x *= s; y *= s; z *= s; return *this; }
};

constexpr Vec3Int operator+(const Vec3Int& a, const Vec3Int& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3Int operator-(const Vec3Int& a, const Vec3Int& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3Int operator-(const Vec3Int& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3Int operator*(const Vec3Int& a, std::int32_t s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3Int operator*(std::int32_t s, const Vec3Int& a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr bool operator==(const Vec3Int& a, const Vec3Int& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A rotation as a unit quaternion (x, y, z, w). Default-constructed it is the identity.
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  // Degrees. Applies roll z, then pitch x, then yaw y: q = qy * qx * qz.
  // Yaw 90 turns +z to +x; positive pitch turns +z down; roll 90 turns +x to +y.
  static Quat euler(float x, float y, float z);
  static Quat euler(const Vec3& angles) { return euler(angles.x, angles.y, angles.z); }
  // Right-handed turn of `degrees` about axis (normalised here); identity for a zero axis.
  static Quat angleAxis(float degrees, const Vec3& axis);
  // Rotation whose +z is forward and whose +y leans toward up. Zero forward gives the
  // identity; a forward parallel to up falls back to the shortest turn from +z.
  static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
  // Shortest turn taking `from` onto `to`; identity when either is zero.
  static Quat fromToRotation(const Vec3& from, const Vec3& to);
  static Quat slerp(const Quat& a, const Quat& b, float t);
  static Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
  // Normalised linear blend (cheaper than slerp, uneven speed); t clamped.
  static Quat lerp(const Quat& a, const Quat& b, float t);
  static Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
  // Angle in degrees between two rotations, in [0, 180].
  static float angle(const Quat& a, const Quat& b);
  static constexpr float dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static bool exactlyEqual(const Quat& a, const Quat& b);

  // Read back with M = Ry * Rx * Rz: x = asin(-m12); y, z from atan2; when cos x is
  // (near) zero, z = 0 and y takes the whole turn. Each angle lies in [0, 360).
  Vec3 eulerAngles() const;
  void toAngleAxis(float& degrees, Vec3& axis) const;
  // Conjugate over squared length; identity for the all-zero quaternion.
  Quat inverse() const;
  // Unit length; the all-zero quaternion gives the identity.
  Quat normalized() const;
  void normalize() { *this = normalized(); }
};

Quat operator*(const Quat& a, const Quat& b);
Vec3 operator*(const Quat& q, const Vec3& v);
// Same rotation: |dot| within 1e-6 of 1, so q and -q compare equal.
bool operator==(const Quat& a, const Quat& b);

// 4x4 float matrix, column-major: element (row, col) is m[col * 4 + row]. Points are
// columns multiplied on the right. Default-constructed it is the identity.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  // Indices wrap into 0..3 so a bad index never reads outside the matrix.
  float& operator()(int row, int col) { return m[(col & 3) * 4 + (row & 3)]; }
  float operator()(int row, int col) const { return m[(col & 3) * 4 + (row & 3)]; }

  static Mat4 identity() { return Mat4{}; }
  static Mat4 zero();
  static Mat4 translate(const Vec3& t);
  static Mat4 rotate(const Quat& q);
  static Mat4 scale(const Vec3& s);
  // Translation * rotation * scale: scales first, then rotates, then moves.
  static Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale);
  // Camera looking along +z: z = near maps to -1 and z = far to +1 in clip space, w = z.
  // Bad arguments (fov outside (0, 180), zero aspect, near == far) log and give identity.
  static Mat4 perspective(float fovYDegrees, float aspect, float near, float far);
  // Box [left, right] x [bottom, top] x [near, far] onto the [-1, 1] cube.
  static Mat4 ortho(float left, float right, float bottom, float top, float near, float far);

  // General inverse. A singular matrix (zero scale) gives the all-zero matrix.
  Mat4 inverse() const;
  Mat4 transpose() const;
  float determinant() const;
  Vec4 column(int index) const;
  Vec4 row(int index) const;
  // Column 3 as a point.
  Vec3 translation() const { return {m[12], m[13], m[14]}; }
  // Rotation of the upper 3x3 with its column scales removed.
  Quat rotation() const;
  // Lengths of the first three columns.
  Vec3 lossyScale() const;

  // Full transform with the divide by w (skipped when w is 0).
  Vec3 multiplyPoint(const Vec3& p) const;
  // Affine transform, ignoring the bottom row.
  Vec3 multiplyPoint3x4(const Vec3& p) const;
  // Upper 3x3 only: directions and offsets.
  Vec3 multiplyVector(const Vec3& v) const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 operator*(const Mat4& a, const Vec4& v);

struct Color32;

// RGBA in floats, nominally 0..1 (values outside survive until toColor32).
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 1, 0, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  static Color lerp(const Color& a, const Color& b, float t);
  static constexpr Color lerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  // "#RRGGBB" or "#RRGGBBAA", either case; anything else logs a warning and gives nullopt.
  static std::optional<Color> fromHex(std::string_view text);
  static bool exactlyEqual(const Color& a, const Color& b);

  // Each channel clamped to [0, 1], times 255, rounded half away from zero; NaN gives 0.
  Color32 toColor32() const;
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Vec4 toVec4() const { return {r, g, b, a}; }
};

constexpr Color operator+(const Color& x, const Color& y) {
  return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
  return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel by channel (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator*(float s, const Color& x) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
// Tolerant on the four channels: squared distance below 1e-10.
constexpr bool operator==(const Color& x, const Color& y) {
  return Vec4::dot(x.toVec4() - y.toVec4(), x.toVec4() - y.toVec4()) < 1e-10f;
}

// RGBA in bytes, as pixels are stored.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
      : r(r_), g(g_), b(b_), a(a_) {}

  // Each channel / 255.
  constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  static Color32 lerp(const Color32& x, const Color32& y, float t);
};

constexpr bool operator==(const Color32& x, const Color32& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Inline: mesh builds convert every vertex colour.
inline bool Color::exactlyEqual(const Color& x, const Color& y) {
  return std::bit_cast<std::uint32_t>(x.r) == std::bit_cast<std::uint32_t>(y.r) &&
         std::bit_cast<std::uint32_t>(x.g) == std::bit_cast<std::uint32_t>(y.g) &&
         std::bit_cast<std::uint32_t>(x.b) == std::bit_cast<std::uint32_t>(y.b) &&
         std::bit_cast<std::uint32_t>(x.a) == std::bit_cast<std::uint32_t>(y.a);
}

inline Color32 Color::toColor32() const {
  // v in [0, 255] (NaN clamps to 0); v - whole is exact, so halves round up as std::round does.
  auto byte = [](float channel) {
    const float v = math::clamp01(channel) * 255.0f;
    const int whole = static_cast<int>(v);
    return static_cast<std::uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
  };
  return {byte(r), byte(g), byte(b), byte(a)};
}

// Axis-aligned float rectangle from (x, y) with width and height; y grows up.
// contains() takes min edges in and max edges out.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect minMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 position() const { return {x, y}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  constexpr bool contains(Vec2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  // True when the interiors share area (touching edges do not overlap).
  constexpr bool overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Integer rectangle; same edge rules as Rect.
struct RectInt {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  constexpr RectInt() = default;
  constexpr RectInt(std::int32_t x_, std::int32_t y_, std::int32_t width_, std::int32_t height_)
      : x(x_), y(y_), width(width_), height(height_) {}

  constexpr std::int32_t xMin() const { return x; }
  constexpr std::int32_t yMin() const { return y; }
  constexpr std::int32_t xMax() const { return x + width; }
  constexpr std::int32_t yMax() const { return y + height; }
  constexpr Vec2 center() const {
    return {static_cast<float>(x) + static_cast<float>(width) * 0.5f,
            static_cast<float>(y) + static_cast<float>(height) * 0.5f};
  }

  constexpr bool contains(std::int32_t px, std::int32_t py) const {
    return px >= xMin() && px < xMax() && py >= yMin() && py < yMax();
  }
  constexpr bool overlaps(const RectInt& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
};

constexpr bool operator==(const RectInt& a, const RectInt& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A half line; the direction is normalised at construction (zero stays zero).
struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::forward();

  Ray() = default;
  Ray(const Vec3& origin_, const Vec3& direction_) : origin(origin_), direction(direction_.normalized()) {}

  constexpr Vec3 point(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box held as centre and half-size: Bounds{center, extents}.
// Faces count as inside for contains() and intersects().
struct Bounds {
  Vec3 center;
  Vec3 extents;

  static constexpr Bounds fromCenterSize(const Vec3& center, const Vec3& size) {
    return {center, size * 0.5f};
  }
  static constexpr Bounds fromMinMax(const Vec3& min, const Vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }

  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }
  constexpr Vec3 size() const { return extents * 2.0f; }
  void setMinMax(const Vec3& min, const Vec3& max) { *this = fromMinMax(min, max); }

  bool contains(const Vec3& p) const;
  bool intersects(const Bounds& o) const;
  // Grows to take in the point or box.
  void encapsulate(const Vec3& p);
  void encapsulate(const Bounds& o);
  // Grows the size (not the extents) by amount on every axis.
  void expand(float amount) { extents += Vec3(amount, amount, amount) * 0.5f; }
  Vec3 closestPoint(const Vec3& p) const;
  float sqrDistance(const Vec3& p) const;
  // Slab test. On a hit, *distance (if given) is the entry distance, 0 when the origin is inside.
  bool intersectRay(const Ray& ray, float* distance = nullptr) const;
};

inline bool operator==(const Bounds& a, const Bounds& b) {
  return a.center == b.center && a.extents == b.extents;
}

// Points p with dot(normal, p) + distance == 0; the normal side is positive.
struct Plane {
  Vec3 normal = Vec3::up();
  float distance = 0.0f;

  Plane() = default;
  // The normal is normalised here.
  Plane(const Vec3& normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}
  Plane(const Vec3& normal_, const Vec3& point)
      : normal(normal_.normalized()), distance(-Vec3::dot(normal, point)) {}
  // Normal from cross(b - a, c - a).
  Plane(const Vec3& a, const Vec3& b, const Vec3& c);

  float getDistanceToPoint(const Vec3& p) const { return Vec3::dot(normal, p) + distance; }
  // True on the side the normal points to.
  bool getSide(const Vec3& p) const { return getDistanceToPoint(p) > 0.0f; }
  bool sameSide(const Vec3& a, const Vec3& b) const { return getSide(a) == getSide(b); }
  Vec3 closestPointOnPlane(const Vec3& p) const { return p - normal * getDistanceToPoint(p); }
  Plane flipped() const { Plane f; f.normal = -normal; f.distance = -distance; return f; }
  // True when the ray meets the plane ahead of its origin. *enter (if given) gets the
  // distance along the ray, negative when the plane lies behind, 0 when the ray is parallel.
  bool raycast(const Ray& ray, float* enter) const;
};

std::ostream& operator<<(std::ostream& out, const Vec2& v);
std::ostream& operator<<(std::ostream& out, const Vec3& v);
std::ostream& operator<<(std::ostream& out, const Vec4& v);
std::ostream& operator<<(std::ostream& out, const Vec3Int& v);
std::ostream& operator<<(std::ostream& out, const Quat& q);
std::ostream& operator<<(std::ostream& out, const Color& c);
std::ostream& operator<<(std::ostream& out, const Color32& c);

}  // namespace engine

template <>
struct std::hash<engine::Vec3Int> {
  std::size_t operator()(const engine::Vec3Int& v) const noexcept {
    std::uint64_t h = static_cast<std::uint32_t>(v.x);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(v.y);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(v.z);
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};
