/*
 * Turns a mesh into blocks by shooting rays at a filled cube and removing what each ray passes
 * before it lands. Make resets the grid and readies the target, then runs MakeFaceBlock face by
 * face; that takes each sample's hit from Raycast and hands it to ConvertDelData, which writes
 * cells through SetData. Grid, edge length, layer and texture are members shared by these steps,
 * so Make sets them before the first ray. The grid is read out only after the last face.
 */
#include "tools/voxel/MakeVoxel.hpp"

#include <cmath>
#include <cstddef>

#include "engine/core/math.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "tools/voxel/VoxelModel.hpp"

namespace {

// Cells no ray reaches, such as the model's interior, keep this value and so go to the callback
// too.
constexpr int kWhite = 218;
constexpr int kStone = 4;

int Trunc(float f) { return engine::math::truncToInt(f); }

}  // namespace

void MakeVoxel::Make(int nSize, engine::SceneObject* gTarget, const engine::render::TexturePtr& kTexture,
                     __SetBlock _SetBlock) {
  // A negative size becomes 0 here, before the cast to an unsigned type could turn it into a huge
  // allocation; with 0 the loops below do nothing.
  WSIZE = nSize > 0 ? nSize : 0;
  const std::size_t w = static_cast<std::size_t>(WSIZE);
  m_kArray.assign(w * w * w, ZRStruct::MAPBLOCK{});
  CBSetBlock = std::move(_SetBlock);
  m_kTexture = kTexture;
  // A scene without the name keeps the game's own "Edit" layer.
  m_nLayer = engine::Layers::fromName("Edit");
  if (m_nLayer < 0) m_nLayer = ZREnum::ToInt(ZREnum::GameLayer::Edit);
  if (gTarget != nullptr) VoxelModel::MakeHittable(*gTarget, m_nLayer);

  for (int x = 0; x < WSIZE; ++x) {
    for (int z = 0; z < WSIZE; ++z) {
      for (int y = 0; y < WSIZE; ++y) {
        // With W = 64, cell (1, 2, 3) lies at 2 + 64 * (3 + 64 * 1) = 4290.
        ZRStruct::MAPBLOCK& c = m_kArray[static_cast<std::size_t>(GetBlockNumber(x, y, z))];
        c.x = x;
        c.y = y;
        c.z = z;
        c.nblock = kWhite;
      }
    }
  }
  // No rays from below.
  for (int nFace = 0; nFace < 5; ++nFace) MakeFaceBlock(nFace);

  for (int z = 0; z < WSIZE; ++z) {
    for (int y = 0; y < WSIZE; ++y) {
      for (int x = 0; x < WSIZE; ++x) {
        const ZRStruct::MAPBLOCK& c = m_kArray[static_cast<std::size_t>(GetBlockNumber(x, y, z))];
        if (c.nblock != DELVALUE) AddData(x, y, z, c);
      }
    }
  }
}

int MakeVoxel::GetBlock(int x, int y, int z) const { return GetVoxel(x, y, z).nblock; }

ZRStruct::MAPBLOCK MakeVoxel::GetVoxel(int x, int y, int z) const {
  // Before Make runs, WSIZE is already 64 while the array is empty, so the range test alone would
  // let an index through.
  if (!Inside(x, y, z) || m_kArray.empty()) return {};
  return m_kArray[static_cast<std::size_t>(GetBlockNumber(x, y, z))];
}

void MakeVoxel::SetData(int x, int y, int z, int nColor) {
  if (!Inside(x, y, z) || m_kArray.empty()) return;
  // Because 0 is never stored here, a 0 from GetBlock after Make means a position outside the
  // cube.
  m_kArray[static_cast<std::size_t>(GetBlockNumber(x, y, z))].nblock = nColor == 0 ? kStone : nColor;
}

engine::Vec3 MakeVoxel::GetVect(int nFace, float i, float j) const {
  const float w = static_cast<float>(WSIZE);
  switch (nFace) {
    case 0:
      return {i, j, 0.0f};
    case 1:
      return {i, j, w};
    case 2:
      return {w, i, j};
    case 3:
      return {0.0f, i, j};
    case 4:
      return {i, w, j};
    case 5:
      return {i, 0.0f, j};
    default:
      return {};
  }
}

bool MakeVoxel::Raycast(int nFace, float i, float j, engine::Color& kColor, engine::Vec3& vHit) const {
  if (nFace < 0 || nFace > 5) return false;
  engine::physics::RayHit hit;
  // The half-cell shift sends the ray through (i + 0.5, j + 0.5), the same sums ConvertDelData
  // truncates to choose the row.
  if (!VoxelModel::Cast(GetVect(nFace, i, j) + engine::Vec3(0.5f, 0.5f, 0.5f), m_vFaceArray[nFace], m_nLayer, hit))
    return false;
  // The result is ignored: without a colour source kColor stays clear, and the caller then carves
  // without painting.
  VoxelModel::HitColor(hit, m_kTexture.get(), kColor);
  vHit = hit.point;
  return true;
}

engine::Color MakeVoxel::GetTexture(const engine::Vec2& uv) const { return VoxelModel::Texel(m_kTexture.get(), uv); }

// Normalising drops brightness and compares hue only: (0.5, 0.5, 0) and (1, 1, 0) are about 0
// apart, pure red and pure green about 1.41.
float MakeVoxel::GetDistColor(const engine::Color& a1, const engine::Color& a2) {
  const engine::Vec3 v1 = engine::Vec3(a1.r, a1.g, a1.b).normalized();
  const engine::Vec3 v2 = engine::Vec3(a2.r, a2.g, a2.b).normalized();
  return (v1 - v2).magnitude();
}

void MakeVoxel::ConvertDelData(int nFace, float i, float j, const engine::Vec3& v, const engine::Color& kColor) {
  const int W = WSIZE;
  const int ci = Trunc(i + 0.5f);
  const int cj = Trunc(j + 0.5f);
  const int hx = Trunc(v.x + 0.5f);
  const int hy = Trunc(v.y + 0.5f);
  const int hz = Trunc(v.z + 0.5f);
  const bool colour = !(kColor == engine::Color::clear());
  const int block = colour ? ZRGlobal::ConvertColorBlock(kColor) : 0;
  switch (nFace) {
    case 0:
      for (int z = 0; z < hz; ++z) SetData(ci, cj, z, DELVALUE);
      if (colour) SetData(ci, cj, hz, block);
      break;
    case 1:
      for (int z = W - 1; z >= hz; --z) SetData(ci, cj, z, DELVALUE);
      if (colour) SetData(ci, cj, hz - 1, block);
      break;
    case 2:
      for (int x = W - 1; x >= hx; --x) SetData(x, ci, cj, DELVALUE);
      if (colour) SetData(hx - 1, ci, cj, block);
      break;
    case 3:
      for (int x = 0; x < hx; ++x) SetData(x, ci, cj, DELVALUE);
      if (colour) SetData(hx, ci, cj, block);
      break;
    case 4:
      for (int y = W - 1; y >= hy; --y) SetData(ci, y, cj, DELVALUE);
      if (colour) SetData(ci, hy - 1, cj, block);
      break;
    case 5:
      for (int y = 0; y < hy; ++y) SetData(ci, y, cj, DELVALUE);
      if (colour) SetData(ci, hy, cj, block);
      break;
    default:
      break;
  }
}

// Casts 4 * W * W rays per face, 16384 for W = 64. Samples k - 0.5 and k both land in row k, so
// row 0 gets one sample per axis, and the last one, W - 0.5, rounds to W and is dropped.
void MakeVoxel::MakeFaceBlock(int nFace) {
  const float w = static_cast<float>(WSIZE);
  // Half-cell samples; counted in halves so the steps stay exact.
  for (int nj = 0; nj < 2 * WSIZE; ++nj) {
    const float j = 0.5f * static_cast<float>(nj);
    for (int ni = 0; ni < 2 * WSIZE; ++ni) {
      const float i = 0.5f * static_cast<float>(ni);
      engine::Color kColor = engine::Color::clear();
      engine::Vec3 vHit;
      if (!Raycast(nFace, i, j, kColor, vHit)) {
        // A miss carves the whole row: the surface is put past its far end.
        switch (nFace) {
          case 0:
            vHit = {0.0f, 0.0f, w};
            break;
          case 1:
            vHit = {0.0f, 0.0f, 0.0f};
            break;
          case 2:
            vHit = {0.0f, 0.0f, 0.0f};
            break;
          case 3:
            vHit = {w, 0.0f, 0.0f};
            break;
          case 4:
            vHit = {0.0f, 0.0f, 0.0f};
            break;
          case 5:
            vHit = {0.0f, w, 0.0f};
            break;
          default:
            break;
        }
      }
      // After a miss kColor is still clear, so the row is carved and no cell is painted.
      ConvertDelData(nFace, i, j, vHit, kColor);
    }
  }
}

void MakeVoxel::AddData(int x, int y, int z, const ZRStruct::MAPBLOCK& v) const {
  if (CBSetBlock) CBSetBlock(x, y, z, v.nblock);
}
