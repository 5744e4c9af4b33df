// The face's meshing passes: the load pass that meshes every chunk group a direction pass per
// frame, and the rebuild routine that remeshes one queued chunk every 0.1 s; and the store of
// chunk meshes by name.

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/meshing/ZRMapSell.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "blockworld/map/ZRMeshManager.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"

void ZRFaceMap::MakeBlockMesh() {
  if (!object().activeInHierarchy()) {
    engine::log::info("여긴 어디??");
    return;
  }
  if (engine::SceneObject* lod = m_gMeshObject.get()) lod->setActive(false);
  if (!m_kSellGroup.empty() && !m_bILoadRun) startRoutine(ILoadRun(), "ILoadRun");
}

engine::Routine ZRFaceMap::ILoadRun() {
  m_bILoadRun = true;
  const int n = WORLDSIZE / ZRSellGroup::SELLSIZE;
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      const auto index = static_cast<std::size_t>(x + z * n);
      for (int d = 0; d < 5; ++d) {
        // The group array lives until Close, which stops this routine first.
        if (index < m_kSellGroup.size()) {
          if (ZRSellGroup* g = m_kSellGroup[index].get()) g->MakeList(d);
        }
        co_await engine::nextFrame();
      }
      // Built in the same frame as the next group's first pass.
      if (index < m_kSellGroup.size()) {
        if (ZRSellGroup* g = m_kSellGroup[index].get()) g->MakeMeshVertex(true);
      }
    }
  }
  m_bLoadEndTask = true;
  co_await engine::nextFrame();
  if (!m_bIUpdateSell) startRoutine(IUpdateSell(), "IUpdateSell");
}

engine::Routine ZRFaceMap::IUpdateSell() {
  m_bIUpdateSell = true;
  co_await engine::seconds(0.5f);
  for (;;) {
    co_await engine::seconds(0.1f);
    const int key = GetUpdateBestSell();
    if (key == -1) {
      co_await engine::nextFrame();
      continue;
    }
    // A chunk stays queued until its rebuild ends, and chunks live until Close stops this
    // routine, so the pointer holds across the waits.
    ZRMapSell* sell = m_kUpdateSell.Find(key);
    for (int d = 0; d < 5; ++d) {
      sell->MakeList(d);
      co_await engine::nextFrame();
    }
    sell->MakeMeshObject(true);
    m_kUpdateSell.Remove(key);
    co_await engine::nextFrame();
  }
}

int ZRFaceMap::GetUpdateBestSell() const {
  const std::optional<engine::Vec3> hero = g_kServices.GetHeroPosition ? g_kServices.GetHeroPosition() : std::nullopt;
  const engine::Vec3 p = hero.value_or(engine::Vec3::zero());
  int result = -1;
  for (const auto& [key, sell] : m_kUpdateSell) {
    if (sell->m_bWorking) continue;
    if (sell->m_bFast) return key;
    if (engine::Vec3::distance(p, sell->GetPostion()) < 10000.0f) result = key;
  }
  return result;
}

void ZRFaceMap::UpdateBlock() {
  const int key = GetUpdateBestSell();
  if (key == -1) return;
  ZRMapSell* sell = m_kUpdateSell.Find(key);
  for (int d = 0; d < 5; ++d) sell->MakeList(d);
  sell->MakeMeshObject(true);
  m_kUpdateSell.Remove(key);
}

void ZRFaceMap::LoadLOD() {
  Close();
  engine::SceneObject* lod = m_gMeshObject.get();
  if (lod == nullptr) return;
  lod->setActive(true);
  ZRMeshManager* meshes = ZRMeshManager::Instance();
  engine::render::MeshPtr mesh = meshes != nullptr ? meshes->GetMesh(m_nMapID, 0) : nullptr;
  auto* holder = lod->getComponent<engine::render::MeshHolder>();
  if (holder == nullptr) holder = &lod->addComponent<engine::render::MeshHolder>();
  holder->mesh = std::move(mesh);  // none when no coarse mesh exists: the object shows nothing
}

void ZRFaceMap::ShowLOD(int nMapID) {
  m_nMapID = nMapID;
  LoadLOD();
}

void ZRFaceMap::MakeMesh() {
  m_kUpdateSell.clear();
  if (!ZRGlobal::g_LODWORK) MakeLight();
  // Groups are in rows already: z outer, x inner.
  for (const engine::Ref<ZRSellGroup>& ref : m_kSellGroup) {
    ZRSellGroup* g = ref.get();
    if (g == nullptr) continue;
    for (int d = 0; d < 5; ++d) g->MakeList(d);
    g->MakeMeshVertex(true);
  }
}

std::optional<ZRFile> ZRFaceMap::LoadMeshSell(const std::string& szfile) const {
  const engine::Json* member = m_kMeshJson.GetJson(szfile);
  if (member == nullptr || member->is_null()) return std::nullopt;
  if (!member->is_binary()) {
    engine::log::warn("ZRFaceMap::LoadMeshSell: \"" + szfile + "\" holds " + member->type_name() +
                      ", not a chunk mesh; it counts as none");
    return std::nullopt;
  }
  if (member->get_binary().empty()) return std::nullopt;
  ZRFile cf;
  cf.Load(m_kMeshJson, szfile);
  return cf;
}

void ZRFaceMap::SaveMeshSell(const ZRFile& cf, const std::string& szfile) { cf.Save(m_kMeshJson, szfile); }
