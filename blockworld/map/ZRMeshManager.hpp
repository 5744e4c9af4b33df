#pragma once
// ZRMeshManager: the coarse meshes of the planet faces that are seen but not played (the other
// faces around a stage, the planets of the space map, the multiplayer planet). For a face's map
// id it hands out either a baked mesh asset made by the authoring tools or a mesh it builds from
// the map file's block data as cubes sampled every L cells, by whether the stage is cleared and
// by the device class. Any answer may be none (a missing asset, an unreadable map, a map without
// blocks): callers then show nothing. A manager on the main game object, alive as long as the
// app; it owns the meshes it built (cached per map id and L) and frees only the finer ones, in
// ClearHighMesh. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/render/mesh.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ZRMakeMesh;

class ZRMeshManager : public ZRManager<ZRMeshManager> {
 public:
  // Sampling steps: the background view, the finer view on GOOD devices and on BEST ones.
  static constexpr int kLevelView = 8;
  static constexpr int kLevelFineGood = 4;
  static constexpr int kLevelFineBest = 2;
  // The block data is read as a face 256 wide whatever the map's width.
  static constexpr int kWidth = 256;
  static constexpr int kHeight = 64;

  // Face directions -Z, +Z, +X, -X, +Y, -Y.
  static constexpr int g_vNormal[6][3] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};

  // Fields, in declared order.
  int m_nLevel = kLevelView;  // sampling step L of the mesh being built
  engine::Bytes m_bBlockData;  // block ids of the map loaded last, cell y + 64·z + 16384·x
  std::map<std::string, engine::render::MeshPtr> m_kMeshList;  // built meshes by "{map id}_{L}"
  std::vector<std::string> m_kHighMesh;  // keys built for GetMeshLOD2, in request order

  ZRMeshManager() = default;
  // The cache is not copied: the meshes have one owner.
  ZRMeshManager(const ZRMeshManager& other) : ZRManager<ZRMeshManager>(other) {}
  // The meshes it built go with it, each lowering G_MeshCount.
  void onDestroy() override;

  // The face mesh of background faces and planet views: the cleared face's baked "T_{0}" mesh;
  // else built at L = 8 on BEST devices, the baked mesh of the map id on the others.
  engine::render::MeshPtr GetMesh(int nMapID, int nStage);
  // The finer mesh of the face the space map shows: "T_{0}" when cleared; built at L = 2 on
  // BEST and L = 4 on GOOD devices (its key listed for ClearHighMesh); baked on BAD ones.
  engine::render::MeshPtr GetMeshLOD2(int nMapID, int nStage);
  // Frees the finer meshes, each listed key once.
  void ClearHighMesh();
  // The baked mesh named by the decimal map id.
  engine::render::MeshPtr GetAssetMesh(int nMapID);
  // Destroys the cached mesh of a key and forgets the key; nothing for an unknown key.
  void DeleteMesh(const std::string& szFile);

  // The built mesh of a map at the current L: cached, else built from the map file; none for
  // map id 0, an unreadable map or one without blocks (nothing is cached then).
  engine::render::MeshPtr _GetMesh(int nMapID, int nStage);
  // Reads "MapData/Map_{nID}" into m_bBlockData; false when the map cannot be read.
  bool LoadMap(int nID, int nStage);
  // Meshes m_bBlockData as cubes of L cells, one per occupied sample.
  engine::render::MeshPtr MakeMesh(int nMapID, ZRMakeMesh& kMakeMesh);
  void MakeBox(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nBlock);
  // The sample L cells away in direction nFace is occupied.
  bool IsBlockFace(int nFace, int x, int y, int z) const;
  // A cell's block id; 0 outside 256 x 64 x 256 or beyond the data.
  int GetBlock(int x, int y, int z) const;

  static std::string Key(int nMapID, int nLevel) { return std::to_string(nMapID) + "_" + std::to_string(nLevel); }

 private:
  // A baked mesh through the resource manager (which caches misses too); none without one.
  static engine::render::MeshPtr Baked(const std::string& szName);
  bool IsClear(int nStage) const;
};
