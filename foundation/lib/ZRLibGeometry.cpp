// ZRLib's angle, colour, cell, matrix and box helpers.

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace ZRVexalLib {

// Vec3::angle has no sign, so AngleDir tells the two sides apart. With fwd (0, 0, 1), a target of
// (1, 0, 0) gives 90, and (-1, 0, 0) gives 360 - 90 = 270. Straight behind, the cross product is
// zero and 180 stands.
float ZRLib::ContAngle(const engine::Vec3& fwd, const engine::Vec3& targetDir) {
  float angle = engine::Vec3::angle(fwd, targetDir);
  if (AngleDir(fwd, targetDir, engine::Vec3::up()) == -1) angle = 360.0f - angle;
  // A tiny turn to the left can round to 360 itself; this brings it back to about 0.
  if (angle > 359.9999f) angle -= 360.0f;
  return angle;
}

int ZRLib::AngleDir(const engine::Vec3& fwd, const engine::Vec3& targetDir, const engine::Vec3& up) {
  const float dir = engine::Vec3::dot(engine::Vec3::cross(fwd, targetDir), up);
  if (dir > 0.0f) return 1;
  if (dir < 0.0f) return -1;
  return 0;
}

// fdelta bounds the straight-line distance in RGB, not each channel: three channels each off by
// 0.1 are about 0.173 apart. Alpha is ignored.
bool ZRLib::CompareColor(const engine::Color& c1, const engine::Color& c2, float fdelta) {
  return engine::Vec3::distance({c1.r, c1.g, c1.b}, {c2.r, c2.g, c2.b}) <= fdelta;
}

// Reversible only for y in 0..63, z in 0..31 and x from 0 up. (3, 5, 7) gives 5 + 448 + 6144 =
// 6597.
std::int32_t ZRLib::GetSellNumber(std::int32_t x, std::int32_t y, std::int32_t z) { return y + z * 64 + x * 2048; }
std::int32_t ZRLib::GetSellX(std::int32_t n) { return n / 2048; }
std::int32_t ZRLib::GetSellY(std::int32_t n) { return n % 64; }
// n / 64 counts columns over all x; taking off 32 for each x leaves z: 6597 gives 103 - 3 * 32 =
// 7.
std::int32_t ZRLib::GetSellZ(std::int32_t n) { return n / 64 - (n / 2048) * 32; }

engine::Vec3Int ZRLib::GetDetectBox(const engine::Vec3& vPos, const engine::Vec3& vNormal) {
  const engine::Vec3 v = vPos - vNormal;
  // The +16 shift makes truncation a floor for cells down to -16.
  const float backX = vNormal.x < 0.0f ? 1.0f : 0.0f;
  const float backZ = vNormal.z < 0.0f ? 1.0f : 0.0f;
  return {engine::math::truncToInt(v.x + 16.0f - backX) - 16, engine::math::truncToInt(v.y),
          engine::math::truncToInt(v.z + 16.0f - backZ) - 16};
}

engine::Vec3 ZRLib::ExtractTranslationFromMatrix(const engine::Mat4& m) { return {m(0, 3), m(1, 3), m(2, 3)}; }

engine::Quat ZRLib::ExtractRotationFromMatrix(const engine::Mat4& m) {
  const engine::Vec4 forward = m.column(2);
  const engine::Vec4 up = m.column(1);
  return engine::Quat::lookRotation(forward.xyz(), up.xyz());
}

// Lengths carry no sign, so a mirrored axis comes back positive.
engine::Vec3 ZRLib::ExtractScaleFromMatrix(const engine::Mat4& m) {
  return {m.column(0).magnitude(), m.column(1).magnitude(), m.column(2).magnitude()};
}

bool ZRLib::IsInsideBounds(const engine::Vec3& worldPos, const engine::physics::BoxShape& box) {
  const engine::Vec3 local = box.object().transform().inverseTransformPoint(worldPos);
  // With centre 1 and size 4 the minimum is -1, so a local 3 measures 4 and still counts as
  // inside.
  const engine::Vec3 fromMin{local.x - (box.center().x - box.size().x * 0.5f), local.y - (box.center().y - box.size().y * 0.5f),
                             local.z - (box.center().z - box.size().z * 0.5f)};
  return fromMin.x >= 0.0f && fromMin.x <= box.size().x && fromMin.y >= 0.0f && fromMin.y <= box.size().y &&
         fromMin.z >= 0.0f && fromMin.z <= box.size().z;
}

}  // namespace ZRVexalLib
