/*
 * Runs a square of sixteen chunks as one unit. Create has to come first: it sets SELLWIDTH and
 * fills the array, and until then GetSell returns null and the loops find no chunk to work on.
 * Afterwards MakeList and MakeMeshVertex pass each build step on to the chunks, while CombineMesh
 * merges their finished meshes into a single one. The array is laid out as cx + 4 * cz throughout.
 */
#include "blockworld/meshing/ZRSellGroup.hpp"

#include <cmath>

#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"

ZRSellGroup::ZRSellGroup(const ZRSellGroup& other)
    : engine::Component(other), m_DistType(other.m_DistType), m_kTemplates(other.m_kTemplates) {}

void ZRSellGroup::Create(ZRFaceMap* kMap, int nID, int sx, int sz) {
  m_kParentMap = kMap;
  SELLWIDTH = 4;
  m_nMapID = nID;
  m_nSellX = sx;
  m_nSellZ = sz;
  for (int cz = 0; cz < 4; ++cz) {
    for (int cx = 0; cx < 4; ++cx) {
      auto sell = std::make_unique<ZRMapSell>(kMap);
      sell->Create(this, nID, sx * SELLSIZE / 32 + cx, sz * SELLSIZE / 32 + cz);
      m_kMapSell[static_cast<std::size_t>(cx + 4 * cz)] = std::move(sell);
    }
  }
  bDeleteMark = false;
  transform().setLocalPosition({static_cast<float>(SELLSIZE * sx), 0.0f, static_cast<float>(SELLSIZE * sz)});
}

// The modulo lets callers pass face chunk coordinates as well as local ones: (9, 6) gives slot 1 +
// 4 * 2 = 9.
ZRMapSell* ZRSellGroup::GetSell(int mx, int mz) const {
  if (mx < 0 || mz < 0 || SELLWIDTH == 0) return nullptr;
  return m_kMapSell[static_cast<std::size_t>(mx % SELLWIDTH + SELLWIDTH * (mz % SELLWIDTH))].get();
}

void ZRSellGroup::Close() {
  for (auto& sell : m_kMapSell) {
    if (sell) sell->Close();
  }
}

void ZRSellGroup::MakeList(int num) {
  for (auto& sell : m_kMapSell) {
    if (sell) sell->MakeList(num);
  }
}

void ZRSellGroup::MakeMeshVertex(bool bClosed) {
  for (int cz = 0; cz < SELLWIDTH; ++cz) {
    for (int cx = 0; cx < SELLWIDTH; ++cx) {
      if (ZRMapSell* sell = GetSell(cx, cz)) sell->MakeMeshObject(bClosed);
    }
  }
}

float ZRSellGroup::GetDir() {
  const engine::SceneObject* center = ZRVexalLib::ZRLib::FindChild(&object(), "Center");
  const engine::Vec3 from = center != nullptr ? center->transform().position() : engine::Vec3::zero();
  const engine::Vec3 v = engine::Vec3::zero() - from;
  return std::atan2(v.x, v.z) * 57.29578f;
}

engine::Vec3 ZRSellGroup::GetCenter() const { return transform().position() + engine::Vec3{64.0f, 32.0f, 64.0f}; }

engine::render::MeshPtr ZRSellGroup::CombineMesh() {
  auto combined = std::make_shared<engine::render::Mesh>("ZRSellGroup");
  for (int cz = 0; cz < 4; ++cz) {
    for (int cx = 0; cx < 4; ++cx) {
      ZRMapSell* sell = m_kMapSell[static_cast<std::size_t>(cx + 4 * cz)].get();
      if (sell == nullptr) continue;
      if (engine::render::MeshPtr m = sell->GetMesh()) {
        // Taken before this chunk's vertices are appended, so its indices can be shifted past the
        // earlier ones: with 100 vertices already there, index 5 becomes 105.
        const auto base = static_cast<std::uint32_t>(combined->vertices.size());
        const engine::Vec3 offset{32.0f * static_cast<float>(cx), 0.0f, 32.0f * static_cast<float>(cz)};
        for (const engine::Vec3& p : m->vertices) combined->vertices.push_back(p + offset);
        combined->uv.insert(combined->uv.end(), m->uv.begin(), m->uv.end());
        combined->colors.insert(combined->colors.end(), m->colors.begin(), m->colors.end());
        for (std::uint32_t i : m->indices) combined->indices.push_back(base + i);
      }
      sell->EndTaskMeshVertex();
    }
  }
  if (combined->vertices.empty()) return nullptr;
  // The chunks' normals are not copied, so they are computed once all triangles are in.
  combined->recalculateNormals();
  return combined;
}
