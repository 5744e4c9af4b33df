#pragma once
// LODMapMesh: puts the coarse mesh of one face of the planet open on the space map on its
// object when enabled (after the game has started). ZRSetLOD: swaps a chunk group's baked
// meshes by camera distance; nothing in the game starts it. Scene components; the meshes are
// the mesh manager's and the resources'.

#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class LODMapMesh : public engine::Component {
 public:
  int m_nNumber = 0;  // the face number 1..6
  void onEnable() override;
};

class ZRSetLOD : public engine::Component {
 public:
  // Level numbers of the four meshes, and the camera distances below which each shows.
  static constexpr int kLevels[4] = {0, 2, 4, 8};
  static constexpr float kDistances[3] = {64.0f, 128.0f, 256.0f};
  static constexpr float kInterval = 0.5f;

  std::vector<engine::Ref<engine::SceneObject>> m_gMesh;  // the four levels, each with a mesh holder
  engine::Ref<engine::SceneObject> m_gTemp;

  // Fills the four levels from "MeshAsset/{map}_{x}_{z}[_l{level}]" of the chunk group above
  // (a missing finer level takes the coarser one's mesh) and starts Run. False without a
  // group, without four level objects or without the first level's mesh.
  bool SetLOD();
  // Every kInterval: shows the level for the main camera's distance.
  engine::Routine Run();
};
