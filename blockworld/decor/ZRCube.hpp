#pragma once
// ZRCube: builds a textured unit cube by the mesh builder's face rules (atlas tile (0, 0) on
// every face, no colours). ZRCubeMap, ZRCullCheck and ZRDetectFace: holders of scene values
// that no code reads; their engine callbacks do nothing of consequence. Scene components; a
// mesh GetMesh hands out is the caller's.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class ZRSellGroup;

class ZRCube : public engine::Component {
 public:
  static constexpr float FRate = 0.015625f;

  // The mesh builder's corner, index-order and texture tables.
  std::vector<std::vector<engine::Vec3>> g_Varray;
  std::vector<std::vector<std::int32_t>> g_nIndexOrder;
  std::vector<engine::Vec2> g_VUV;
  std::vector<engine::Vec3> m_kVerts;
  std::vector<engine::Vec2> m_kUV;
  std::vector<std::int32_t> m_Indexs;
  std::int32_t m_dwVertexCount = 0;
  std::int32_t m_dwIndexCount = 0;

  ZRCube();
  // A new cube: 24 vertices, 36 indices, computed normals.
  engine::render::MeshPtr GetMesh();
  // Four corners of face nFace and its six indices into the current buffers.
  void MakeFace(int nFace);
  void MakeBox();
};

class ZRCubeMap : public engine::Component {
 public:
  bool m_bMulti = false;
  int m_nPlanetNumber = 0;
  std::vector<engine::Ref<engine::render::MeshHolder>> m_kMeshs;
};

// Watches a chunk group; becoming visible or invisible to a camera changes nothing.
class ZRCullCheck : public engine::Component {
 public:
  engine::Ref<ZRSellGroup> m_kSellGroup;
};

class ZRDetectFace : public engine::Component {
 public:
  int m_nFace = 0;
  // Tells a contact with the player's ship apart and does nothing with it.
  void onTriggerEnter(engine::physics::Collider& other) override;
};
