/*
 * Picks or builds the coarse mesh of a planet face. Both request methods ask first whether the
 * stage is cleared, then go by device class, and end either at a baked asset or at _GetMesh. The
 * building path works through shared state: the request sets m_nLevel, _GetMesh makes the cache
 * key from it, LoadMap fills m_bBlockData, and the meshing methods read both. So m_nLevel must be
 * set before _GetMesh and stay unchanged until the mesh is done.
 */
#include "blockworld/map/ZRMeshManager.hpp"

#include <memory>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "blockworld/face/ZRMapFile.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"

engine::render::MeshPtr ZRMeshManager::Baked(const std::string& szName) {
  ZRResourceManager* resources = ZRResourceManager::Instance();
  return resources != nullptr ? resources->GetMeshAsset(szName) : nullptr;
}

// The service may not be set; the stage then counts as not cleared.
bool ZRMeshManager::IsClear(int nStage) const {
  const auto& services = ZRFaceMap::g_kServices;
  return services.IsClearStage && services.IsClearStage(nStage);
}

engine::render::MeshPtr ZRMeshManager::GetMesh(int nMapID, int nStage) {
  if (IsClear(nStage)) {
    const ZRArrayManager* data = ZRArrayManager::Instance();
    // Without the array manager the number falls back to 0, so the asset asked for is "T_0".
    return Baked("T_" + std::to_string(data != nullptr ? data->GetChangeLODMAP(nMapID) : 0));
  }
  if (ZRGlobal::g_SystemState == ZRGlobal::SYSTEMSTATE::BEST) {
    // Set on each request, because GetMeshLOD2 may have left 2 or 4 here.
    m_nLevel = kLevelView;
    return _GetMesh(nMapID, nStage);
  }
  return GetAssetMesh(nMapID);
}

engine::render::MeshPtr ZRMeshManager::GetMeshLOD2(int nMapID, int nStage) {
  if (IsClear(nStage)) {
    const ZRArrayManager* data = ZRArrayManager::Instance();
    return Baked("T_" + std::to_string(data != nullptr ? data->GetChangeLODMAP(nMapID) : 0));
  }
  switch (ZRGlobal::g_SystemState) {
    case ZRGlobal::SYSTEMSTATE::BEST:
      m_nLevel = kLevelFineBest;
      break;
    case ZRGlobal::SYSTEMSTATE::GOOD:
      m_nLevel = kLevelFineGood;
      break;
    default:
      return GetAssetMesh(nMapID);
  }
  // Listed before the build and on each request, so a key may stand here twice or have no mesh;
  // DeleteMesh passes over keys it does not find.
  m_kHighMesh.push_back(Key(nMapID, m_nLevel));
  return _GetMesh(nMapID, nStage);
}

void ZRMeshManager::onDestroy() {
  // Every cached mesh was built here and counted once (baked meshes are never cached here).
  for (auto& [key, mesh] : m_kMeshList) {
    if (!mesh) continue;
    mesh->destroy();
    ZRMakeMesh::G_MeshCount(ZRMakeMesh::G_MeshCount() - 1);
  }
  m_kMeshList.clear();
  m_kHighMesh.clear();
}

void ZRMeshManager::ClearHighMesh() {
  for (const std::string& key : m_kHighMesh) DeleteMesh(key);
  m_kHighMesh.clear();
}

engine::render::MeshPtr ZRMeshManager::GetAssetMesh(int nMapID) { return Baked(std::to_string(nMapID)); }

void ZRMeshManager::DeleteMesh(const std::string& szFile) {
  auto it = m_kMeshList.find(szFile);
  if (it == m_kMeshList.end()) return;
  if (it->second) {
    it->second->destroy();
    ZRMakeMesh::G_MeshCount(ZRMakeMesh::G_MeshCount() - 1);
  }
  m_kMeshList.erase(it);
}

engine::render::MeshPtr ZRMeshManager::_GetMesh(int nMapID, int nStage) {
  if (nMapID == 0) return nullptr;
  const std::string key = Key(nMapID, m_nLevel);
  // A hit skips the file read, so m_bBlockData may then still hold another map.
  if (auto it = m_kMeshList.find(key); it != m_kMeshList.end()) return it->second;
  if (!LoadMap(nMapID, nStage)) return nullptr;
  ZRMakeMesh builder;
  engine::render::MeshPtr mesh = MakeMesh(nMapID, builder);
  if (mesh == nullptr) return nullptr;  // a map without blocks: tried again next time
  m_kMeshList[key] = mesh;
  return mesh;
}

bool ZRMeshManager::LoadMap(int nID, int /*nStage*/) {
  const std::string path = "MapData/Map_" + std::to_string(nID);
  engine::Resources* resources = engine::Resources::current();
  std::shared_ptr<const engine::Bytes> asset = resources ? resources->bytes(path) : nullptr;
  if (asset == nullptr) {
    engine::log::warn("ZRMeshManager::LoadMap: \"" + path + "\" is not a resource; the face has no coarse mesh");
    return false;
  }
  std::string error;
  std::optional<ZRMapFile> doc = ZRMapFile::Open(*asset, error);
  if (!doc) {
    engine::log::warn("ZRMeshManager::LoadMap: \"" + path + "\" is malformed (" + error +
                      "); the face has no coarse mesh");
    return false;
  }
  // Reached only after a good parse; on failure the old data stays, and _GetMesh returns before
  // meshing it.
  m_bBlockData = std::move(doc->Blockdata);
  return true;
}

int ZRMeshManager::GetBlock(int x, int y, int z) const {
  if (x < 0 || y < 0 || z < 0 || x >= kWidth || y >= kHeight || z >= kWidth) return 0;
  // Cells run along y first: cell (1, 2, 3) is at 2 + 64 * 3 + 16384 * 1 = 16578.
  const std::size_t i = static_cast<std::size_t>(y) + static_cast<std::size_t>(kHeight) * static_cast<std::size_t>(z) +
                        static_cast<std::size_t>(kHeight) * static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(x);
  return i < m_bBlockData.size() ? m_bBlockData[i] : 0;
}

bool ZRMeshManager::IsBlockFace(int nFace, int x, int y, int z) const {
  if (nFace < 0 || nFace > 5) return false;
  const int* n = g_vNormal[nFace];
  const int l = m_nLevel;
  // The neighbour is one sample away, not one cell: at L = 8, x = 248 looks at x = 256, which
  // GetBlock answers with 0, so the mesh is closed at the map's edge.
  return GetBlock(x + l * n[0], y + l * n[1], z + l * n[2]) > 0;
}

// The one sampled cell stands for its whole cube of L cells, so blocks between samples are not
// seen.
void ZRMeshManager::MakeBox(ZRMakeMesh& kMakeMesh, int x, int y, int z, int nBlock) {
  const float l = static_cast<float>(m_nLevel);
  const ZRMakeMesh::dgGetBlock block = [this](int tx, int ty, int tz) { return GetBlock(tx, ty, tz); };
  for (int nFace = 0; nFace < 6; ++nFace) {
    if (IsBlockFace(nFace, x, y, z)) continue;
    kMakeMesh.MakeFace(nFace, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), l, l, l, nBlock,
                       block, nullptr);
  }
}

engine::render::MeshPtr ZRMeshManager::MakeMesh(int /*nMapID*/, ZRMakeMesh& kMakeMesh) {
  // L = 8 takes 32 x 8 x 32 = 8192 samples; L = 2 takes 524288, 64 times as many.
  const int l = m_nLevel > 0 ? m_nLevel : kLevelView;
  for (int z = 0; z < kWidth; z += l) {
    for (int y = 0; y < kHeight; y += l) {
      for (int x = 0; x < kWidth; x += l) {
        const int b = GetBlock(x, y, z);
        if (b > 0) MakeBox(kMakeMesh, x, y, z, b);
      }
    }
  }
  return kMakeMesh.GetMesh();
}
