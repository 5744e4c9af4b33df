#pragma once
// BlockConverter: the surface-walk voxeliser the map and aircraft tools use. Rays step through
// the model from six sides; every surface point met is recorded with its colour, and each record
// becomes one cell of the nearest table colour's block in the caller's callback (duplicates
// included; the inside stays empty). Positions are the model's world positions. A plain object;
// the scene or the caller sets the target; main thread only.

#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}
class ZRFaceMap;

class BlockConverter {
 public:
  // The output callback: one call per recorded surface point.
  using __SetBlock = std::function<void(int x, int y, int z, int nBlock)>;

  struct BLockData {
    engine::Vec3 m_vPos;
    engine::Color m_kColor;
  };

  // Fields, in declared order.
  __SetBlock CBSetBlock;  // not used by the conversion
  engine::Ref<engine::SceneObject> m_gTarget;
  engine::render::TexturePtr m_kTexture;
  static constexpr int MAXHEIGHT = 64;
  int m_nWidth = 256;
  std::vector<engine::Vec3> m_vColorArray;
  std::vector<engine::Color> m_kColorArray;
  float m_fMultiValues = 2.0f;  // samples per unit
  engine::Vec3 m_vFaceArray[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
  std::vector<BLockData> m_kData;

  // W := the map's width, then Converter(W, ...).
  void Converter(const ZRFaceMap& kMap, const engine::render::TexturePtr& kTexture, const __SetBlock& _setBock);
  // The whole conversion at width nWidth into the callback, one call per record.
  void Converter(int nWidth, const engine::render::TexturePtr& kTexture, const __SetBlock& _setBock);

  // Makes the target hittable on layer 14 and walks faces 0 to 5.
  void MakeBlock();
  void MakeFaceBlock(int nFace);
  // A ray from vStart along the face's direction on layer 14; a hit sets kColor (texel, else the
  // renderer's material colour, else unchanged). False when nothing is hit.
  bool Raycast(int nFace, const engine::Vec3& vStart, engine::Color& kColor, engine::Vec3& vHit) const;
  engine::Vec3 GetVect(int nFace, float i, float j) const;
  engine::Color GetTexture(const engine::Vec2& uv) const;
  engine::Vec3 NextVector(int nFace, const engine::Vec3& v) const;
  // The rays cast by the last run (first rays and walk steps).
  long long RayCount() const { return m_nRays; }

 private:
  mutable long long m_nRays = 0;
};
