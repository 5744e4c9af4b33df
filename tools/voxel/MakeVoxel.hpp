#pragma once
// MakeVoxel: the carving voxeliser. A solid W x W x W cube of white blocks (218) is carved by
// parallel rays from five sides of the cube (none from below): every cell in front of the first
// surface a ray meets is carved, the cell at that surface takes the block of the nearest table
// colour, and every cell left uncarved goes to the callback. The model is made hittable on the
// "Edit" layer through mesh colliders on its renderers' objects (baked in their current pose for
// skinned meshes). A plain object made for one conversion; main thread only.

#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "foundation/framework/ZRStruct.hpp"

namespace engine {
class SceneObject;
}

class MakeVoxel {
 public:
  // The output callback: one call per uncarved cell.
  using __SetBlock = std::function<void(int x, int y, int z, int nBlock)>;

  // Fields, in declared order.
  __SetBlock CBSetBlock;
  static constexpr int DELVALUE = 100;       // block value of a carved cell
  int WSIZE = 64;                            // edge length W in cells; Make replaces it
  int m_nLayer = 14;                         // the "Edit" layer
  std::vector<ZRStruct::MAPBLOCK> m_kArray;  // cell (x, y, z) at y + W * (z + W * x)
  engine::render::TexturePtr m_kTexture;     // colour source when set
  engine::Vec3 m_vFaceArray[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};

  // The whole conversion in one call; the callback gets every cell not carved, z outermost,
  // x fastest. A null target carves everything and calls nothing.
  void Make(int nSize, engine::SceneObject* gTarget, const engine::render::TexturePtr& kTexture, __SetBlock _SetBlock);

  int GetBlock(int x, int y, int z) const;
  // The cell record; the all-zero record outside the cube.
  ZRStruct::MAPBLOCK GetVoxel(int x, int y, int z) const;
  // nblock := nColor (4, the stone block, for 0); dropped outside the cube.
  void SetData(int x, int y, int z, int nColor);
  void DelData(int x, int y, int z) { SetData(x, y, z, DELVALUE); }
  int GetBlockNumber(int x, int y, int z) const { return y + WSIZE * (z + WSIZE * x); }
  // The ray start of sample (i, j) on face nFace; (0, 0, 0) for another face.
  engine::Vec3 GetVect(int nFace, float i, float j) const;
  // The first hit along the face's direction from the sample's cell centre; kColor takes the
  // texel at the hit's uv, else the hit renderer's material colour. False when nothing is hit.
  bool Raycast(int nFace, float i, float j, engine::Color& kColor, engine::Vec3& vHit) const;
  // The pixel ((int)(u * width), (int)(v * height)); green without a texture.
  engine::Color GetTexture(const engine::Vec2& uv) const;
  // Distance of the two RGB triples, each normalised to length 1.
  static float GetDistColor(const engine::Color& a1, const engine::Color& a2);
  // Carves one ray's cells in front of the hit v and colours the surface cell.
  void ConvertDelData(int nFace, float i, float j, const engine::Vec3& v, const engine::Color& kColor);
  void MakeFaceBlock(int nFace);
  void AddData(int x, int y, int z, const ZRStruct::MAPBLOCK& v) const;

 private:
  bool Inside(int x, int y, int z) const { return x >= 0 && y >= 0 && z >= 0 && x < WSIZE && y < WSIZE && z < WSIZE; }
};
