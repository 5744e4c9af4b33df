/*
 * Turns a textured model into blocks by casting rays at it from six sides. The conversion stores
 * the width and texture, MakeBlock prepares the target and walks the faces into m_kData, and the
 * records then go to the callback as whole cells. The casts and colour lookups are left to
 * VoxelModel.
 */
#include "tools/voxel/BlockConverter.hpp"

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "tools/voxel/VoxelModel.hpp"

namespace {

// The layer the model's colliders go to; nothing else of the scene should be on it.
constexpr int kLayer = 14;
// Replaces block number 0, so the callback is never handed a 0 for a surface point.
constexpr int kStone = 4;

}  // namespace

void BlockConverter::Converter(const ZRFaceMap& kMap, const engine::render::TexturePtr& kTexture,
                               const __SetBlock& _setBock) {
  Converter(kMap.W(), kTexture, _setBock);
}

void BlockConverter::Converter(int nWidth, const engine::render::TexturePtr& kTexture, const __SetBlock& _setBock) {
  m_kTexture = kTexture;
  m_nWidth = nWidth;
  m_vColorArray.clear();
  for (const engine::Color& c : m_kColorArray) m_vColorArray.emplace_back(c.r, c.g, c.b);
  MakeBlock();
  // Without a callback the records still stay in m_kData for the caller.
  if (!_setBock) return;
  for (const BLockData& d : m_kData) {
    const int block = ZRGlobal::ConvertColorBlock(d.m_kColor);
    // Truncation goes toward zero: 3.9 gives cell 3, and -0.5 gives cell 0.
    _setBock(engine::math::truncToInt(d.m_vPos.x), engine::math::truncToInt(d.m_vPos.y),
             engine::math::truncToInt(d.m_vPos.z), block == 0 ? kStone : block);
  }
}

void BlockConverter::MakeBlock() {
  m_kData.clear();
  m_nRays = 0;
  if (engine::SceneObject* target = m_gTarget.get()) VoxelModel::MakeHittable(*target, kLayer);
  for (int nFace = 0; nFace < 6; ++nFace) MakeFaceBlock(nFace);
}

void BlockConverter::MakeFaceBlock(int nFace) {
  // Written as a negation so that a NaN density is refused along with zero and negative ones.
  if (nFace < 0 || nFace > 5 || !(m_fMultiValues > 0.0f)) return;
  const float w = static_cast<float>(m_nWidth);
  const engine::Vec3 dir = m_vFaceArray[nFace];
  for (int ni = 0;; ++ni) {
    // Dividing a counter avoids summed rounding errors. At width 256 and 2 samples per unit it
    // runs 0, 0.5 up to 255.5, so a face has 512 x 512 first rays.
    const float i = static_cast<float>(ni) / m_fMultiValues;
    if (!(i < w)) break;
    for (int nj = 0;; ++nj) {
      const float j = static_cast<float>(nj) / m_fMultiValues;
      if (!(j < w)) break;
      engine::Color kColor = engine::Color::clear();
      engine::Vec3 vHit;
      if (!Raycast(nFace, GetVect(nFace, i, j), kColor, vHit)) continue;
      // Each step starts one unit further on and records the nearest surface ahead of it.
      engine::Vec3 s = vHit;
      while (true) {
        m_kData.push_back({vHit, kColor});
        // The step goes on from s, not from the last hit. With a first hit at z 10 and the next
        // surface at 14.5, the starts 11, 12, 13 and 14 each record 14.5.
        s = s + dir;
        if (!Raycast(nFace, s, kColor, vHit)) break;
      }
    }
  }
}

bool BlockConverter::Raycast(int nFace, const engine::Vec3& vStart, engine::Color& kColor, engine::Vec3& vHit) const {
  if (nFace < 0 || nFace > 5) return false;
  ++m_nRays;
  engine::physics::RayHit hit;
  if (!VoxelModel::Cast(vStart, m_vFaceArray[nFace], kLayer, hit)) return false;
  VoxelModel::HitColor(hit, m_kTexture.get(), kColor);
  vHit = hit.point;
  return true;
}

// Start planes lie half the width out, facing inward: at width 256, face 0 starts at z -128 and
// looks toward +z.
engine::Vec3 BlockConverter::GetVect(int nFace, float i, float j) const {
  const float h = static_cast<float>(m_nWidth / 2);
  switch (nFace) {
    case 0:
      return {i, j, -h};
    case 1:
      return {i, j, h};
    case 2:
      return {h, i, j};
    case 3:
      return {-h, i, j};
    case 4:
      return {i, h, j};
    case 5:
      return {i, -h, j};
    default:
      return {};
  }
}

engine::Color BlockConverter::GetTexture(const engine::Vec2& uv) const {
  return VoxelModel::Texel(m_kTexture.get(), uv);
}

engine::Vec3 BlockConverter::NextVector(int nFace, const engine::Vec3& v) const {
  if (nFace < 0 || nFace > 5) return v;
  return v + m_vFaceArray[nFace];
}
