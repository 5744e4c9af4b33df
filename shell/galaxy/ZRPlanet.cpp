/*
 * Puts terrain meshes on planet faces and turns a planet's body. ZRArrayManager maps stage numbers
 * to map ids, and ZRMeshManager supplies the meshes for those, coarse for whole planets and finer
 * for a single face. A turn ends in ChangeLOD2Map, which asks the space map for its current planet
 * and face at that moment, so a late arrival refines only what is shown then.
 */
#include "shell/galaxy/ZRPlanet.hpp"

#include <utility>

#include "blockworld/map/ZRMeshManager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "shell/Space_Map.hpp"

namespace {

int MapID(int nStage) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetMapID(nStage) : 0;
}

// The coarse mesh of a face (none without a mesh manager: the face then shows nothing).
engine::render::MeshPtr Coarse(int nMapID, int nStage) {
  ZRMeshManager* meshes = ZRMeshManager::Instance();
  return meshes != nullptr ? meshes->GetMesh(nMapID, nStage) : nullptr;
}

engine::render::MeshPtr Fine(int nMapID, int nStage) {
  ZRMeshManager* meshes = ZRMeshManager::Instance();
  return meshes != nullptr ? meshes->GetMeshLOD2(nMapID, nStage) : nullptr;
}

}  // namespace

void ZRPlanet::SetFaceMesh(int nFace, engine::render::MeshPtr mesh) {
  // A face without an entry is skipped, so a planet with fewer holders than faces can take the
  // same calls.
  if (nFace < 0 || static_cast<std::size_t>(nFace) >= m_kMeshs.size()) return;
  if (engine::render::MeshHolder* holder = m_kMeshs[static_cast<std::size_t>(nFace)].get()) {
    holder->mesh = std::move(mesh);
  }
}

void ZRPlanet::SetMap(int /*Level*/) {
  if (m_nPlanetID == 0) return;
  // This number is used as the stage itself to find the map, not expanded through StageOfPlanet,
  // and the mesh is asked for with stage 0.
  if (m_nPlanetID == ZRGlobal::m_nMultiPlanet) {
    SetFaceMesh(0, Coarse(MapID(m_nPlanetID), 0));
    return;
  }
  for (int f = 0; f < ZRStageNumber::FACECOUNT; ++f) {
    const int stage = ZRStageNumber::StageOfPlanet(m_nPlanetID, f);
    SetFaceMesh(f, Coarse(MapID(stage), stage));
  }
}

void ZRPlanet::SettingMulti(int nPlanet) { SetFaceMesh(0, Coarse(MapID(nPlanet), 0)); }

void ZRPlanet::Rotate(const engine::Vec3& vRot) {
  engine::SceneObject* body = m_visible.get();
  if (body == nullptr) return;
  engine::tween::killTweensOf(body->transform());
  // The turn can outlive the planet, so its completion goes through a reference and does nothing
  // once the planet is gone.
  const engine::Ref<ZRPlanet> self(this);
  engine::tween::rotate(body->transform(), vRot, kRotateTime)->onComplete([self] {
    if (ZRPlanet* planet = self.get()) planet->ChangeLOD2Map();
  });
}

void ZRPlanet::ResetRotate() {
  engine::SceneObject* body = m_visible.get();
  if (body == nullptr) return;
  // A turn left running would carry the body away from upright again after the reset.
  engine::tween::killTweensOf(body->transform());
  body->transform().setRotation(engine::Quat{});
}

void ZRPlanet::ChangeLOD2Map() {
  const Space_Map* page = Space_Map::Instance();
  if (page == nullptr || !page->IsShow() || m_nNumber != page->m_nPlanetNumber()) return;
  const int face = page->m_nFaceNumber();
  if (!ZRStageNumber::IsFace(face)) return;
  const int stage = ZRStageNumber::StageOfPlanet(m_nPlanetID, face);
  SetFaceMesh(face, Fine(MapID(stage), stage));
}

void MultiPlanet::SetMap() {
  engine::render::MeshHolder* filter = m_kFilter.get();
  if (filter == nullptr) return;
  ZRMeshManager* meshes = ZRMeshManager::Instance();
  // Without a mesh manager the face is emptied rather than left with its old mesh.
  filter->mesh = meshes != nullptr ? meshes->GetMeshLOD2(ZRGlobal::MULTIMAPID_1, 0) : nullptr;
}
