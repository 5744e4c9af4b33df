/*
 * Packs headings, heights and coordinates into datagram bytes and back, and answers small
 * questions about angles, tolerances, colours and grids. Each encoder cuts its value to a whole
 * number and keeps the low byte, so a decoded value usually comes back slightly low. The angle
 * helpers bring their inputs into one turn first by adding 360 and taking the remainder, which
 * suits angles from -360 upward. The Euler, vector and colour comparisons all reduce to a scalar
 * test per component.
 */
#include "foundation/lib/ZRMath.hpp"

#include <cmath>

#include "engine/core/log.hpp"

namespace ZRVexalLib {

namespace {

// Keeps the low 8 bits, as the datagram's byte fields do.
std::uint8_t LowByte(std::int64_t value) { return static_cast<std::uint8_t>(value & 0xff); }

std::int64_t Truncate(float f) { return engine::math::truncToInt(f); }

}  // namespace

std::uint8_t ZRMath::ConvertByteYaw(float fYaw) {
  // The remainder keeps the sign of its left side, so 360 is added first: -90 becomes 270, and 360
  // becomes 0 and shares its byte.
  const std::int64_t r = (Truncate(fYaw) + 360) % 360;
  // Multiply, then divide, both in float: the receiver's table of steps depends on it.
  const float scaled = static_cast<float>(r) * 255.0f / 360.0f;
  return LowByte(Truncate(scaled));
}

// The factor is 360 / 255. A yaw of 90 scales to 63.75, is sent as 63 and reads back as about
// 88.9.
float ZRMath::ConvertFloatYaw(std::uint8_t b) { return static_cast<float>(b) * 1.4117647f; }

std::uint8_t ZRMath::ConvertByteHeight(float fHeight) { return LowByte(Truncate(fHeight * 2.55f)); }

float ZRMath::ConvertFloatHeight(std::uint8_t b) { return static_cast<float>(b) * 0.39215687f; }

std::array<std::uint8_t, 2> ZRMath::ConvertByte_Float(float fValue) {
  // 12.5 splits into 12 and 0.5, sent as 12 and 127; ConvertFloat_Byte rebuilds about 12.498.
  const std::int64_t whole = Truncate(fValue);
  const float fraction = fValue - static_cast<float>(whole);
  return {LowByte(whole), LowByte(Truncate(fraction * 255.0f))};
}

float ZRMath::ConvertFloat_Byte(std::uint8_t b1, std::uint8_t b2) {
  return static_cast<float>(b1) + static_cast<float>(b2) / 255.0f;
}

float ZRMath::GetAngleDist(float a, float b) {
  const float a1 = std::fmod(a + 360.0f, 360.0f);
  const float b1 = std::fmod(b + 360.0f, 360.0f);
  const float c = std::fabs(a1 - b1);
  // The direct gap and its complement to a full turn are both candidates: 350 and 10 give 340 and
  // 20, so 20 is returned.
  return std::fmin(c, std::fabs(360.0f - c));
}

int ZRMath::GetAngleDir(float a, float b) {
  const float d = std::fmod(a + 360.0f, 360.0f) - std::fmod(b + 360.0f, 360.0f);
  // A gap above 180 means the short way crosses 0, which flips the sign: from 350 to 10, d is 340
  // and the result is 1. There is no zero result; equal angles give -1.
  if (std::fabs(d) > 180.0f) return d < 0.0f ? -1 : 1;
  return d < 0.0f ? 1 : -1;
}

bool ZRMath::IsEqualAnlge(float a, float b, float fEps) {
  const std::int64_t A = (Truncate(a) + 360) % 360;
  const std::int64_t B = (Truncate(b) + 360) % 360;
  return static_cast<float>(std::llabs(A - B)) <= fEps;
}

bool ZRMath::IsEqualEuler(const engine::Vec3& a, const engine::Vec3& b) {
  return IsEqualAnlge(a.x, b.x, 0.001f) && IsEqualAnlge(a.y, b.y, 0.001f) && IsEqualAnlge(a.z, b.z, 0.001f);
}

engine::Vec3 ZRMath::CalYaw(float fYaw, const engine::Vec3& vForward) {
  return engine::Quat::euler(0.0f, fYaw, 0.0f) * vForward;
}

engine::Vec3 ZRMath::CalPitch(float fPitch) { return engine::Quat::euler(fPitch, 0.0f, 0.0f) * engine::Vec3::forward(); }

engine::Vec3 ZRMath::CalAngle(float fYaw, float fPitch, const engine::Vec3& vForward) {
  return (CalPitch(fPitch) + CalYaw(fYaw, vForward)).normalized();
}

float ZRMath::CalRadian_Yaw(const engine::Vec3& vDir) {
  float a = 0.0f;
  // atan covers only half a turn, so the sign of x picks the half: (1, 0, 1) gives 45 and (-1, 0,
  // 0) gives 270. x = 0 has its own branch because z / x would divide by zero.
  if (vDir.x > 0.0f) {
    a = engine::math::kPi / 2.0f - std::atan(vDir.z / vDir.x);
  } else if (vDir.x < 0.0f) {
    a = -engine::math::kPi / 2.0f - std::atan(vDir.z / vDir.x);
  } else {
    a = vDir.z > 0.0f ? 0.0f : engine::math::kPi;
  }
  return std::fmod(a * 57.29578f + 360.0f, 360.0f);
}

float ZRMath::GetLookYaw(const engine::Vec3& vSource, const engine::Vec3& vTarget) {
  return CalRadian_Yaw((vTarget - vSource).normalized());
}

bool ZRMath::IsEqual(float a, float b, float fEps) { return b - fEps <= a && a <= b + fEps; }

bool ZRMath::IsEqual(const engine::Vec3& a, const engine::Vec3& b, float fEps) {
  return IsEqual(a.x, b.x, fEps) && IsEqual(a.y, b.y, fEps) && IsEqual(a.z, b.z, fEps);
}

// The tolerance applies to each axis, a box rather than a sphere: an offset of (1, 1, 1) passes
// with fdist 1.
bool ZRMath::IsEqualDist(const engine::Vec3& a, const engine::Vec3& b, float fdist) { return IsEqual(a, b, fdist); }

bool ZRMath::IsEqual(const engine::Color& a, const engine::Color& b) {
  return IsEqual(a.r, b.r, 0.001f) && IsEqual(a.g, b.g, 0.001f) && IsEqual(a.b, b.b, 0.001f);
}

// Height is ignored and no root is taken, so compare the result with a squared radius: an offset
// of (3, 9, 4) gives 25.
float ZRMath::VectorDistSQ(const engine::Vec3& v1, const engine::Vec3& v2) {
  const float dx = v1.x - v2.x;
  const float dz = v1.z - v2.z;
  return dx * dx + dz * dz;
}

// Normalising removes brightness: dark red and full red are 0 apart, pure red and pure green about
// 1.41.
float ZRMath::GetDistColor(const engine::Color& a1, const engine::Color& a2) {
  const engine::Vec3 h1 = engine::Vec3(a1.r, a1.g, a1.b).normalized();
  const engine::Vec3 h2 = engine::Vec3(a2.r, a2.g, a2.b).normalized();
  return engine::Vec3::distance(h1, h2);
}

// num counts from 1 and runs forth and back along a row: with width 4, 1 to 4 give 0 to 3, 5 to 7
// give 2 to 0, and from 8 on the result is -1.
int ZRMath::GetLoof(int num, int LoofWidth) {
  const int W = LoofWidth;
  if (W == 0) {
    engine::log::warn("ZRMath::GetLoof: a row of width 0 has no slots; -1 given");
    return -1;
  }
  if (num > 2 * W) return -1;
  if (num > W) return 2 * W - num - 1;
  const int r = num % W;
  return r == 0 ? W - 1 : r - 1;
}

// Fans out from the middle: 1, 2, 3, 4, 5 give 0, 1, -1, 2, -2.
int ZRMath::GetCircle(int num) { return num % 2 == 0 ? num / 2 : -(num / 2); }

float ZRMath::GetCycle(float fRate) { return std::sin(fRate * engine::math::kPi); }

int ZRMath::IntGrid(int val, int range) {
  if (range == 0) {
    engine::log::warn("ZRMath::IntGrid: a grid of range 0 has no cells; 0 given");
    return 0;
  }
  // The second remainder lifts negative values into the grid: -1 with range 5 gives 4.
  return ((val % range) + range) % range;
}

std::vector<engine::Vec2> ZRMath::MakeHedron(int sx, int sy, int width, int height, int HexaWidth) {
  std::vector<engine::Vec2> centres;
  const int H = HexaWidth;
  for (int i = 0; i <= 2 * H - 2; ++i) {
    // a is how many cells a column has beyond the outer ones; with HexaWidth 2 the columns hold 2,
    // 3 and 2 cells. Starting each column half a cell lower per extra cell keeps them centred on
    // one line.
    const int a = i < H ? i : 2 * H - i - 2;
    const int x = sx + width * i;
    const int y0 = sy - (height / 2) * a;
    for (int k = 0; k < H + a; ++k) {
      centres.emplace_back(static_cast<float>(x), static_cast<float>(y0 + height * k));
    }
  }
  return centres;
}

}  // namespace ZRVexalLib
