/*
 * Builds a textured, height-following grid from two column callbacks. Make sizes the arrays and
 * calls MakeFace per grid step, which appends four vertices and six indices at the running
 * counters. GetMesh copies out only as many entries as those counters say.
 */
#include "tools/authoring/ZRPlanMesh.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/mesh.hpp"
#include "foundation/data/ZRArrayManager.hpp"

void ZRPlanMesh::Make(int width, int nLOD, const dgGetBlock& getblock, const dgGetHeight& getheight) {
  // The reset precedes the refusals, so after a refused call GetMesh returns null instead of the
  // previous mesh.
  m_dwVertexCount = 0;
  m_dwIndexCount = 0;
  m_kVerts.clear();
  m_kUV.clear();
  m_Indexs.clear();
  if (nLOD < 1) {
    engine::log::warn("ZRPlanMesh::Make: a step of " + std::to_string(nLOD) + " is refused; no mesh is built");
    return;
  }
  if (width < 0 || !getblock || !getheight) return;
  m_nWidth = width;
  // Width 32 with step 4 gives 9 quads per axis, hence 324 vertices and 486 indices. The last quad
  // starts at 32 and ends at 36, so the callbacks are asked about columns past width.
  const std::size_t n = static_cast<std::size_t>(width / nLOD + 1);
  m_kVerts.assign(4 * n * n, engine::Vec3{});
  m_kUV.assign(4 * n * n, engine::Vec2{});
  m_Indexs.assign(6 * n * n, 0);
  for (int z = 0; z <= width; z += nLOD)
    for (int x = 0; x <= width; x += nLOD) MakeFace(x, z, nLOD, getblock, getheight);
}

void ZRPlanMesh::MakeFace(int x, int z, int nLOD, const dgGetBlock& getblock, const dgGetHeight& getheight) {
  if (static_cast<std::size_t>(m_dwVertexCount) + 4 > m_kVerts.size()) return;
  vPos2 = engine::Vec3{static_cast<float>(x), static_cast<float>(getheight(x, z)), static_cast<float>(z)};
  const int base = m_dwVertexCount;
  for (int c = 0; c < 4; ++c) {
    // Only x and z of this corner count, since MakePos asks for the height again. Adjoining quads
    // therefore meet at the same height although they share no vertices.
    vPos1 = vPos2 + g_Varray[c] * static_cast<float>(nLOD);
    m_kVerts[m_dwVertexCount] = MakePos(vPos1, getblock, getheight);
    m_kUV[m_dwVertexCount] = MakeUV(c, vPos1, getblock, getheight);
    ++m_dwVertexCount;
  }
  for (int i : g_nIndexOrder[0])
    if (static_cast<std::size_t>(m_dwIndexCount) < m_Indexs.size()) m_Indexs[m_dwIndexCount++] = base + i;
}

engine::Vec3 ZRPlanMesh::MakePos(const engine::Vec3& vPos, const dgGetBlock&, const dgGetHeight& getheight) const {
  const int x = static_cast<int>(vPos.x), z = static_cast<int>(vPos.z);
  return engine::Vec3{static_cast<float>(x), static_cast<float>(getheight(x, z)), static_cast<float>(z)};
}

engine::Vec2 ZRPlanMesh::MakeUV(int num, const engine::Vec3& vPos, const dgGetBlock& getblock,
                                const dgGetHeight&) const {
  engine::Vec2 uv;
  GetUV(uv, getblock(static_cast<int>(vPos.x), static_cast<int>(vPos.z)));
  // For tile (2, 1), corner 3 gives (3/64, 2/64).
  return uv + g_VUV[num & 3];
}

void ZRPlanMesh::GetUV(engine::Vec2& uv, int nBlock) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr) {
    uv = engine::Vec2{};
    return;
  }
  // The mask keeps the index within 0 to 255, negative block ids included.
  const ZRStruct::BLOCKINFO& info = data->m_kBlock[static_cast<std::size_t>(nBlock & 255)];
  uv = engine::Vec2{static_cast<float>(info.x) * FRate, static_cast<float>(info.y) * FRate};
}

std::shared_ptr<engine::render::Mesh> ZRPlanMesh::GetMesh() const {
  if (m_dwVertexCount == 0) return nullptr;
  auto mesh = std::make_shared<engine::render::Mesh>("plan");
  mesh->vertices.assign(m_kVerts.begin(), m_kVerts.begin() + m_dwVertexCount);
  mesh->uv.assign(m_kUV.begin(), m_kUV.begin() + m_dwVertexCount);
  mesh->indices.assign(m_Indexs.begin(), m_Indexs.begin() + m_dwIndexCount);
  mesh->recalculateNormals();
  mesh->recalculateBounds();
  return mesh;
}
