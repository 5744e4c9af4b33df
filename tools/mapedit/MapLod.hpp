#pragma once
// MapLod: the map tool's level-of-detail work as plain functions over a face map: in-place
// sampling, top-coloured cubes, flattening, the level choice of the batch run, and the colour
// table of a picture with its tiles. The face writes are raw (no shading, undo or mesh queue);
// the caller rebuilds the meshes. A level below 1 is refused (false, nothing written). Main
// thread only.

#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "tools/mapedit/MapEdit.hpp"

class ZRFaceMap;
namespace engine::render {
class Texture;
}

class MapLod {
 public:
  using SELECTBOX = MapEdit::SELECTBOX;

  // Side of a colour tile in pixels.
  static constexpr int kTileSize = 32;

  // Each cell of the box (ends excluded) takes the block of the lowest corner of its
  // nLOD-cube, (nLOD * (x / nLOD), nLOD * (y / nLOD), nLOD * (z / nLOD)).
  static bool MakeLODBlock(ZRFaceMap& kMap, const SELECTBOX& box, int nLOD);
  // Every nLOD-cube whose corner lies in the box becomes SetLodBlock of its corner's block.
  static bool MakeLODBlockUP(ZRFaceMap& kMap, const SELECTBOX& box, int nLOD);
  // The n-cube at (sx, sy, sz): each column (sx + j, sz + i) takes the face's top block there
  // (ConvertLODBLOK), or nothing when nBlock is empty.
  static void SetLodBlock(ZRFaceMap& kMap, int sx, int sy, int sz, int nlod, int nBlock);
  // Each column of the box keeps one cell at y 0, the block of its nLOD-cube's corner there;
  // every cell above, up to box.ey, is emptied (box.sy is not used).
  static bool MakeTestLODBlock(ZRFaceMap& kMap, const SELECTBOX& box, int nLOD);
  // The maps that take level 8 in the batch run (the others take 16).
  static bool IsLod2(int nID);

  // The smallest distance from rr to a point of vTemp; 10000 for an empty list.
  static float GetMinDist(const engine::Vec3& rr, const std::vector<engine::Vec3>& vTemp);
  // The picture's colours (rows outer, x inner) that lie at fdist or more from every colour kept
  // before them, alpha 1.
  static std::vector<engine::Color> MakeColorTable(const engine::render::Texture& kImage, float fdist);
  // A kTileSize x kTileSize picture of one colour (alpha included) as PNG.
  static engine::Bytes MakeTile(const engine::Color& kColor);
};
