#pragma once
// ZRSellGroup: the scene component of one 128 x 128 square of a face, owning its 4 x 4 chunks
// and parenting their mesh objects at the square's corner. The face map makes one per square
// from its group template when it loads or creates a face and closes them when it unloads;
// the component dies with the face's "MapSellDir" object. It runs one rebuild step on all
// sixteen chunks at once.

#include <array>
#include <memory>

#include "blockworld/meshing/ZRMapSell.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class ZRFaceMap;
namespace engine {
class SceneObject;
}

class ZRSellGroup : public engine::Component {
 public:
  enum class DISTTYPE { MAINSELL = 0, LOD_2 = 1, LOD_3 = 2, LOD_4 = 3 };

  ZRSellGroup() = default;
  // A copy made from the group template takes the template's settings, never its chunks.
  ZRSellGroup(const ZRSellGroup& other);

  // Stores the face, map id and group coordinates, makes the 16 chunks (cz outer, cx inner) at
  // face chunk coordinates (4·sx + cx, 4·sz + cz) and places the group at (128·sx, 0, 128·sz).
  void Create(ZRFaceMap* kMap, int nID, int sx, int sz);
  // None for a negative coordinate or before Create; else chunk (mx mod 4, mz mod 4).
  ZRMapSell* GetSell(int mx, int mz) const;
  // Closes every chunk.
  void Close();
  // A group that goes with its objects closes its chunks, so their meshes are counted down.
  void onDestroy() override { Close(); }

  // Direction pass num on every chunk, in array order.
  void MakeList(int num);
  // Every chunk builds its mesh (cz outer, cx inner).
  void MakeMeshVertex(bool bClosed);
  // Degrees of atan2(x, z) of the vector from the child "Center" to the world origin.
  float GetDir();
  engine::Vec3 GetCenter() const;
  bool IsMakeSell() const { return m_DistType == DISTTYPE::MAINSELL; }
  void ShowSell() {}
  // One mesh of the 16 chunk meshes placed side by side, closing each chunk's build on the way;
  // null when no chunk has a mesh. Not counted in ZRMakeMesh::G_MeshCount: the builder did not
  // hand it out.
  engine::render::MeshPtr CombineMesh();

  static constexpr int SELLSIZE = 128;

  ZRFaceMap* m_kParentMap = nullptr;
  int SELLWIDTH = 0;
  int m_nSellX = -1;
  int m_nSellZ = -1;
  int m_nMapID = 0;
  bool bDeleteMark = false;
  std::array<std::unique_ptr<ZRMapSell>, 16> m_kMapSell;
  DISTTYPE m_DistType = DISTTYPE::LOD_4;
  // The chunk template from the scene (a mesh filter and a mesh collider).
  engine::Ref<engine::SceneObject> m_kTemplates;
};
