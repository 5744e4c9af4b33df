/*
 * Chooses which baked mesh an object shows. One component looks its mesh up once, at enabling,
 * through the stage and map tables. The other fills four level objects in SetLOD, which then
 * starts the routine Run; that routine shows one level by camera distance and relies on the four
 * entries SetLOD has checked.
 */
#include "blockworld/map/LODMapMesh.hpp"

#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "blockworld/map/ZRMeshManager.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/framework/ZRGlobal.hpp"

namespace {

engine::render::MeshHolder& Holder(engine::SceneObject& o) {
  auto* holder = o.getComponent<engine::render::MeshHolder>();
  return holder != nullptr ? *holder : o.addComponent<engine::render::MeshHolder>();
}

}  // namespace

void LODMapMesh::onEnable() {
  // Enabling before the game has started leaves the holder as it was; the lookup runs again only
  // at the next enable.
  if (!ZRGlobal::g_bGameStart) return;
  const auto& services = ZRFaceMap::g_kServices;
  const int planet = services.GetSpaceMapPlanetID ? services.GetSpaceMapPlanetID() : 0;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // m_nNumber counts faces from 1.
  const int map = data != nullptr ? data->GetMapID(ZRStageNumber::StageOfPlanet(planet, m_nNumber - 1)) : 0;
  ZRMeshManager* meshes = ZRMeshManager::Instance();
  Holder(object()).mesh = meshes != nullptr ? meshes->GetMesh(map, 0) : nullptr;  // none shows nothing
}

bool ZRSetLOD::SetLOD() {
  // Stays active even when a later check returns false.
  object().setActive(true);
  const ZRSellGroup* group = object().getComponentInParent<ZRSellGroup>(true);
  if (group == nullptr) {
    engine::log::warn("ZRSetLOD::SetLOD: '" + object().name() + "' lies under no chunk group; no levels");
    return false;
  }
  const std::string stem = std::to_string(group->m_nMapID) + "_" + std::to_string(group->m_nSellX) + "_" +
                           std::to_string(group->m_nSellZ);
  engine::Resources* resources = engine::Resources::current();
  auto load = [&](const std::string& path) { return resources != nullptr ? resources->mesh(path) : nullptr; };
  if (m_gMesh.size() < 4) {
    engine::log::warn("ZRSetLOD::SetLOD: '" + object().name() + "' has " + std::to_string(m_gMesh.size()) +
                      " level objects, not 4; no levels");
    return false;
  }
  for (std::size_t k = 0; k < 4; ++k) {
    engine::SceneObject* level = m_gMesh[k].get();
    if (level == nullptr) return false;
    engine::render::MeshHolder& holder = Holder(*level);
    // A holder that already has a mesh keeps it, so a repeated call loads only what is still
    // empty.
    if (holder.mesh == nullptr) {
      holder.mesh = load(k == 0 ? "MeshAsset/" + stem : "MeshAsset/" + stem + "_l" + std::to_string(kLevels[k]));
    }
    // Level 0 has nothing to fall back on. Any later level borrows from level k - 1, which the
    // previous pass has filled, so with only level 0 on disk all four show that mesh.
    if (holder.mesh == nullptr) {
      if (k == 0) return false;
      engine::SceneObject* coarser = m_gMesh[k - 1].get();
      holder.mesh = coarser != nullptr ? Holder(*coarser).mesh : nullptr;
    }
    level->setActive(false);
  }
  if (engine::SceneObject* temp = m_gTemp.get()) {
    Holder(*temp).mesh = load("MeshAsset/" + stem + "_t");
    temp->setActive(false);
  }
  startRoutine(Run(), "Run");
  return true;
}

engine::Routine ZRSetLOD::Run() {
  for (;;) {
    // The level objects are the scene's; a destroyed one reads empty.
    for (auto& level : m_gMesh) {
      if (engine::SceneObject* o = level.get()) o->setActive(false);
    }
    if (const engine::render::Camera* camera = engine::render::Camera::main()) {
      const float d = engine::Vec3::distance(camera->object().transform().position(), object().transform().position());
      std::size_t k = 3;  // m_gMesh holds four levels: SetLOD started this routine
      for (std::size_t i = 0; i < 3; ++i) {
        // The first bound above d wins: 63 gives level 0, exactly 64 gives level 1, 300 passes all
        // three and keeps level 3.
        if (d < kDistances[i]) {
          k = i;
          break;
        }
      }
      if (engine::SceneObject* o = m_gMesh[k].get()) o->setActive(true);
    }
    // Hiding and showing happen without a suspension between them; a level change can lag the
    // camera by one interval. Without a main camera all levels stay hidden.
    co_await engine::seconds(kInterval);
  }
}
