/*
 * Copies the mesh builder's tables once at construction and assembles a cube from them face by
 * face. GetMesh drives the work: it resets the counters and sizes the buffers, MakeBox runs the
 * six faces, and the result is copied into a new mesh, so later calls do not alter meshes already
 * returned.
 */
#include "blockworld/decor/ZRCube.hpp"

#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"

ZRCube::ZRCube() {
  for (const auto& face : ZRMakeMesh::g_Varray) g_Varray.emplace_back(std::begin(face), std::end(face));
  for (const auto& row : ZRMakeMesh::g_nIndexOrder) g_nIndexOrder.emplace_back(std::begin(row), std::end(row));
  g_VUV.assign(std::begin(ZRMakeMesh::g_VUV), std::end(ZRMakeMesh::g_VUV));
}

// Writes at the running counters without growing the buffers, so they must already have room for
// four more vertices and six more indices.
void ZRCube::MakeFace(int nFace) {
  if (nFace < 0 || nFace > 5) return;
  const std::int32_t first = m_dwVertexCount;
  for (int k = 0; k < 4; ++k) {
    m_kVerts[static_cast<std::size_t>(m_dwVertexCount)] = g_Varray[static_cast<std::size_t>(nFace)][static_cast<std::size_t>(k)];
    m_kUV[static_cast<std::size_t>(m_dwVertexCount)] = g_VUV[static_cast<std::size_t>(k)];
    ++m_dwVertexCount;
  }
  for (int j = 0; j < 6; ++j) {
    // The table's corner numbers are relative to the face, so they are offset by its first vertex:
    // face 2 of a full box starts at 8. Even and odd faces use different index rows.
    m_Indexs[static_cast<std::size_t>(m_dwIndexCount)] = first + g_nIndexOrder[static_cast<std::size_t>(nFace % 2)][static_cast<std::size_t>(j)];
    ++m_dwIndexCount;
  }
}

void ZRCube::MakeBox() {
  for (int nFace = 0; nFace < 6; ++nFace) MakeFace(nFace);
}

engine::render::MeshPtr ZRCube::GetMesh() {
  m_dwVertexCount = 0;
  m_dwIndexCount = 0;
  m_kVerts.assign(24, engine::Vec3::zero());
  m_kUV.assign(24, engine::Vec2{});
  m_Indexs.assign(36, 0);
  MakeBox();
  auto mesh = std::make_shared<engine::render::Mesh>("ZRCube");
  mesh->vertices = m_kVerts;
  mesh->uv = m_kUV;
  mesh->indices.assign(m_Indexs.begin(), m_Indexs.end());
  mesh->recalculateNormals();
  return mesh;
}

void ZRDetectFace::onTriggerEnter(engine::physics::Collider& other) {
  [[maybe_unused]] const bool hero = other.object().tag() == "Hero";
}
