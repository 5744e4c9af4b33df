/*
 * Coarsens a face map by copying one cell's block over its whole cube, and reduces a picture to a
 * short list of distinct colours. The three box functions read and write the same map, so each
 * depends on its corner cells still holding their blocks when they are read. The colour half
 * chains GetMinDist into MakeColorTable.
 */
#include "tools/mapedit/MapLod.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/render/texture.hpp"

namespace {

// Integer division drops the remainder: at level 8, cell 13 gives 8 * 1 = 8.
int Corner(int v, int nLOD) { return nLOD * (v / nLOD); }

}  // namespace

bool MapLod::MakeLODBlock(ZRFaceMap& kMap, const SELECTBOX& box, int nLOD) {
  if (nLOD < 1) return false;
  // Corner cells keep their blocks, so the walk order does not matter.
  for (int z = box.sz; z < box.ez; ++z)
    for (int y = box.sy; y < box.ey; ++y)
      for (int x = box.sx; x < box.ex; ++x)
        kMap.SetBlock(x, y, z, kMap.GetBlock(Corner(x, nLOD), Corner(y, nLOD), Corner(z, nLOD)));
  return true;
}

bool MapLod::MakeLODBlockUP(ZRFaceMap& kMap, const SELECTBOX& box, int nLOD) {
  if (nLOD < 1) return false;
  // Cubes are counted from the box start, not from multiples of nLOD, and the last one may pass
  // the box end: 0 to 10 at level 8 writes cells 0 to 15.
  for (int z = box.sz; z < box.ez; z += nLOD)
    for (int y = box.sy; y < box.ey; y += nLOD)
      for (int x = box.sx; x < box.ex; x += nLOD) SetLodBlock(kMap, x, y, z, nLOD, kMap.GetBlock(x, y, z));
  return true;
}

void MapLod::SetLodBlock(ZRFaceMap& kMap, int sx, int sy, int sz, int nlod, int nBlock) {
  for (int i = 0; i < nlod; ++i)
    for (int j = 0; j < nlod; ++j)
      for (int k = 0; k < nlod; ++k) kMap.SetBlock(sx + j, sy + k, sz + i, kMap.ConvertLODBLOK(sx + j, sz + i, nBlock));
}

bool MapLod::MakeTestLODBlock(ZRFaceMap& kMap, const SELECTBOX& box, int nLOD) {
  if (nLOD < 1) return false;
  for (int z = box.sz; z < box.ez; ++z)
    for (int x = box.sx; x < box.ex; ++x)
      for (int y = 0; y < box.ey; ++y) {
        // At y 0 a corner cell copies itself, so later cells of its cube still read the original
        // block.
        const int b = y == 0 ? kMap.GetBlock(Corner(x, nLOD), 0, Corner(z, nLOD)) : 0;
        kMap.SetBlock(x, y, z, b);
      }
  return true;
}

bool MapLod::IsLod2(int nID) {
  static constexpr std::array<int, 9> kIds{31, 82, 83, 100, 114, 115, 121, 122, 123};
  return std::find(kIds.begin(), kIds.end(), nID) != kIds.end();
}

float MapLod::GetMinDist(const engine::Vec3& rr, const std::vector<engine::Vec3>& vTemp) {
  // The start value exceeds any distance between ordinary colours, so the first pixel of a picture
  // enters the table for any usual fdist.
  float d = 10000.0f;
  for (const engine::Vec3& v : vTemp) d = std::min(d, engine::Vec3::distance(rr, v));
  return d;
}

std::vector<engine::Color> MapLod::MakeColorTable(const engine::render::Texture& kImage, float fdist) {
  std::vector<engine::Vec3> list;
  for (int y = 0; y < kImage.height(); ++y)
    for (int x = 0; x < kImage.width(); ++x) {
      const engine::Color c = kImage.pixel(x, y);
      const engine::Vec3 v{c.r, c.g, c.b};
      // Comparing with kept colours only makes the result depend on scan order. With fdist 0 even
      // repeated colours are kept, since 0 >= 0.
      if (GetMinDist(v, list) >= fdist) list.push_back(v);
    }
  std::vector<engine::Color> table;
  table.reserve(list.size());
  for (const engine::Vec3& v : list) table.emplace_back(v.x, v.y, v.z, 1.0f);
  return table;
}

engine::Bytes MapLod::MakeTile(const engine::Color& kColor) {
  engine::render::Texture tile(kTileSize, kTileSize);
  const std::vector<engine::Color> pixels(static_cast<std::size_t>(kTileSize * kTileSize), kColor);
  tile.setPixels(pixels);
  return tile.encodePng();
}
