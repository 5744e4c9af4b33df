/*
 * Runs the map scene around one selected face: it loads and selects that face, fills the
 * background faces with coarse meshes, turns the planet, shows the boundary wall and keeps the fog
 * mask. LoadMap shows the root that onStart and Close hide. Each frame the mouse ray updates the
 * cursor cell, and each fixed step feeds the light position to the material. The mask lives in a
 * pixel buffer that CreateMask allocates; until then the fixed step and the mask methods find it
 * empty and do nothing.
 */
#include "blockworld/map/ZRMapManager.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMeshManager.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/media/ZRVibration.hpp"

// Copies by an explicit list, so a new member needs a line here or a copy will not take it over.
// The mask pixels, the mask texture and the wall fade are not in the list.
ZRMapManager::ZRMapManager(const ZRMapManager& other)
    : ZRSingleton<ZRMapManager>(other),
      m_gHeroStartPos(other.m_gHeroStartPos),
      m_gNPCStartPos(other.m_gNPCStartPos),
      m_gCloud(other.m_gCloud),
      m_kMeshs(other.m_kMeshs),
      m_fSpeed(other.m_fSpeed),
      m_bChanging(other.m_bChanging),
      WIDTH(other.WIDTH),
      m_kSelectMap(other.m_kSelectMap),
      m_gBound(other.m_gBound),
      m_kMatBound(other.m_kMatBound),
      m_gVisable(other.m_gVisable),
      m_gSingle(other.m_gSingle),
      m_gMulti(other.m_gMulti),
      m_fAlpha(other.m_fAlpha),
      m_fMaskAlpha(other.m_fMaskAlpha),
      m_fHeroSight(other.m_fHeroSight),
      m_kMaterial(other.m_kMaterial),
      m_kLodMaterial(other.m_kLodMaterial),
      m_bHeroLight(other.m_bHeroLight),
      m_vLight(other.m_vLight) {}

// Null without a manager or without a selected face, so callers must check.
ZRFaceMap* ZRMapManager::SelectMap() {
  ZRMapManager* manager = Instance();
  return manager != nullptr ? manager->m_kSelectMap.get() : nullptr;
}

void ZRMapManager::onStart() {
  if (engine::SceneObject* root = m_gVisable.get()) root->setActive(false);
}

void ZRMapManager::onUpdate() {
  ZRFaceMap* face = m_kSelectMap.get();
  engine::render::Camera* camera = engine::render::Camera::main();
  if (face == nullptr || camera == nullptr) return;
  engine::physics::RayHit hit;
  // When the ray hits nothing in kBlockMapMask, the cursor keeps its last cell.
  if (engine::physics::Physics::rayCast(camera->screenPointToRay(engine::input::Input::mousePosition()), hit,
                                        engine::math::kInfinity, kBlockMapMask)) {
    m_vCursor = ConvertPos(face->SelectPos(hit.point, hit.normal));
  }
}

void ZRMapManager::onFixedUpdate() {
  if (!g_bLight || m_kColorBuffer.empty()) return;
  const auto& services = ZRFaceMap::g_kServices;
  const std::optional<engine::Vec3> hero = services.GetHeroPosition ? services.GetHeroPosition() : std::nullopt;
  if (!hero) return;
  m_bUpdateBuildMask = false;
  if (engine::render::Material* material = m_kMaterial.get()) {
    // The fixed light m_vLight is two-dimensional, so its y is the world z. A hero position is
    // needed to get this far even when the fixed light is used.
    material->setFloat("herox", m_bHeroLight ? hero->x : m_vLight.x);
    material->setFloat("heroz", m_bHeroLight ? hero->z : m_vLight.y);
  }
}

void ZRMapManager::LoadMap(int nID) {
  const auto& services = ZRFaceMap::g_kServices;
  const bool multi = services.IsMulti && services.IsMulti();
  if (engine::SceneObject* o = m_gSingle.get()) o->setActive(!multi);
  if (engine::SceneObject* o = m_gMulti.get()) o->setActive(multi);
  if (engine::SceneObject* root = m_gVisable.get()) {
    root->setActive(true);
    // The root may still be turned from an earlier Rotate; it goes back to no rotation before the
    // face loads.
    root->transform().setRotation(engine::Quat{});
  }
  if (engine::SceneObject* wall = m_gBound.get()) wall->setActive(false);

  if (ZRFaceMap* face = m_kSelectMap.get()) {
    face->Load(nID);
    face->Select();
  }

  const int planet = services.GetPlanetID ? services.GetPlanetID() : 0;
  // Background slot i shows stage base + i. Without a planet the base is stage 1, so slot 2 shows
  // stage 3.
  const int base = planet != 0 ? ZRStageNumber::StageOfPlanet(planet, 0) : 1;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  ZRMeshManager* meshes = ZRMeshManager::Instance();
  const std::size_t n = std::min<std::size_t>(m_kMeshs.size(), kBackgroundFaces);
  for (std::size_t i = 0; i < n; ++i) {
    engine::render::MeshHolder* holder = m_kMeshs[i].get();
    // An empty slot is skipped without shifting the others, since the stage follows from the
    // index.
    if (holder == nullptr) continue;
    const int map = data != nullptr ? data->GetMapID(base + static_cast<int>(i)) : 0;
    holder->mesh = meshes != nullptr ? meshes->GetMesh(map, 0) : nullptr;  // none: the face shows nothing
  }
}

void ZRMapManager::OnLoadEnd() {
  m_bLoadingFlag = true;
  const auto& services = ZRFaceMap::g_kServices;
  if (services.ClearUsers) services.ClearUsers();
  if (services.ClearAIOwner) services.ClearAIOwner();
  // LoadMap has already selected the face; it is selected again here once users and AI owners are
  // cleared.
  if (ZRFaceMap* face = m_kSelectMap.get()) face->Select();
}

void ZRMapManager::Close() {
  if (ZRFaceMap* face = m_kSelectMap.get()) face->Close();
  const auto& services = ZRFaceMap::g_kServices;
  if (services.CloseTurrets) services.CloseTurrets();
  // Only hidden: the selected face stays set, and LoadMap shows the root again.
  if (engine::SceneObject* root = m_gVisable.get()) root->setActive(false);
}

engine::Vec3Int ZRMapManager::ConvertPos(const engine::Vec3& vPos) {
  // Truncation goes toward zero: 3.9 gives 3, but -0.5 gives 0, not -1.
  return {engine::math::truncToInt(vPos.x), engine::math::truncToInt(vPos.y), engine::math::truncToInt(vPos.z)};
}

engine::Vec3 ZRMapManager::ConvertPosFloat(const engine::Vec3Int& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

void ZRMapManager::Rotate(int nFace) {
  // Guards the index into VRotate below.
  if (!ZRStageNumber::IsFace(nFace)) {
    engine::log::info("");
    return;
  }
  engine::SceneObject* root = m_gVisable.get();
  if (root == nullptr) return;
  engine::tween::rotate(root->transform(), VRotate[nFace], kRotateTime);
}

void ZRMapManager::Rotate() {
  const auto& services = ZRFaceMap::g_kServices;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int stage = services.GetStageNumber ? services.GetStageNumber() : 0;
  const int map = data != nullptr ? data->GetStageData(stage).m_nMapID : 0;
  engine::render::MeshHolder* face0 = m_kMeshs.empty() ? nullptr : m_kMeshs.front().get();
  if (face0 != nullptr) {
    // Without a valid map the first slot keeps the mesh it had, but its colour is still reset and
    // the planet still turns to face 1.
    if (map > 0) {
      ZRMeshManager* meshes = ZRMeshManager::Instance();
      face0->mesh = meshes != nullptr ? meshes->GetMesh(map, 0) : nullptr;
    }
    if (auto* renderer = face0->object().getComponent<engine::render::Renderer>()) {
      renderer->material()->setColor(engine::Color::white());
    }
  }
  Rotate(1);
}

void ZRMapManager::SetBound() {
  const auto& services = ZRFaceMap::g_kServices;
  if (!(services.IsGamePlay && services.IsGamePlay())) return;
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice("더이상 가지 못합니다!");
  ZRVibration::Vibrate(100);
  engine::SceneObject* wall = m_gBound.get();
  // The notice and the vibration repeat on every call, but a wall already showing does not start a
  // second fade.
  if (wall == nullptr || wall->activeSelf()) return;
  wall->setActive(true);
  // Without a material there is no fade to end the showing, so the wall stays up until LoadMap
  // hides it.
  if (!m_kMatBound) return;
  engine::Ref<engine::SceneObject> ref(wall);
  std::weak_ptr<engine::render::Material> material = m_kMatBound;
  // The callback holds only weak handles, as the wall or the material may be gone when the fade
  // ends. It hides the wall first and then restores alpha to 1, so the next showing starts opaque.
  m_kBoundFade = engine::tween::fade(m_kMatBound, 0.0f, kBoundFadeTime)->onComplete([ref, material] {
    if (engine::SceneObject* o = ref.get()) o->setActive(false);
    if (auto m = material.lock()) {
      engine::Color c = m->color();
      c.a = 1.0f;
      m->setColor(c);
    }
  });
}

void ZRMapManager::SetCloud(bool bflag) {
  engine::SceneObject* cloud = m_gCloud.get();
  if (cloud == nullptr) return;
  // In the BAD system state the cloud stays off whatever bflag asks.
  cloud->setActive(bflag && ZRGlobal::g_SystemState != ZRGlobal::SYSTEMSTATE::BAD);
}

void ZRMapManager::ReceiveResult(const engine::Json& jData) {
  // Set for any reply, even a malformed one; m_bResultflag tells success. {"Result":"ok"} gives
  // true, while "OK", a number or a missing member gives false.
  m_bReceiveflag = true;
  m_bResultflag = false;
  if (!jData.is_object()) return;
  auto it = jData.find("Result");
  // The type check must come before get_ref, which throws when the value is not a string.
  m_bResultflag = it != jData.end() && it->is_string() && it->get_ref<const std::string&>() == "ok";
}

// --- Fog mask -----------------------------------------------------------------------------------

void ZRMapManager::CreateMask() {
  if (!g_bLight) return;
  // Every pixel starts black with alpha m_fAlpha, stored row by row: cell (x, z) is at x +
  // kMaskSize * z.
  m_kColorBuffer.assign(static_cast<std::size_t>(kMaskSize) * kMaskSize, engine::Color{0, 0, 0, m_fAlpha});
  m_kMask = std::make_shared<engine::render::Texture>(kMaskSize, kMaskSize);
  m_kMask->setPixels(m_kColorBuffer);
  m_kMask->apply();
  if (engine::render::Material* material = m_kMaterial.get()) {
    material->setTexture("_DecalTex", m_kMask);
    material->setFloat("radius", m_fHeroSight);
  }
  m_bHeroLight = true;
}

void ZRMapManager::ClearMask() {
  // Only detaches the texture from the material; m_kMask and the pixels remain, so ReStartMask can
  // attach the same mask again.
  if (engine::render::Material* material = m_kMaterial.get()) material->setTexture("_DecalTex", nullptr);
}

void ZRMapManager::ReStartMask() {
  if (engine::render::Material* material = m_kMaterial.get()) material->setTexture("_DecalTex", m_kMask);
}

bool ZRMapManager::GetMask(int x, int z) const {
  if (x < 0 || z < 0 || x >= kMaskSize || z >= kMaskSize) return false;
  const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(kMaskSize) * static_cast<std::size_t>(z);
  // A cell counts as uncovered once its alpha is below 0.7. Outside the mask, or before
  // CreateMask, the answer is false.
  return i < m_kColorBuffer.size() && m_kColorBuffer[i].a < 0.7f;
}

// Clears fog around a cell by lowering alpha in the buffer that GetMask reads. Alpha is
// multiplied, so overlapping calls thin the fog further and never bring it back.
void ZRMapManager::_UpdateMask(int cx, int cz, int nRadius) {
  if (!g_bLight || nRadius == 0 || m_kColorBuffer.empty()) return;
  const int half = nRadius / 2;
  const int c = half * half;
  for (int i = -nRadius; i <= nRadius; ++i) {
    for (int k = -nRadius; k <= nRadius; ++k) {
      const int x = cx + k, z = cz + i;
      if (x < 0 || z < 0 || x >= kMaskSize || z >= kMaskSize) continue;
      const int d = i * i + k * k;
      // The loops span nRadius, but the cleared disc has half that radius; both sides are squared
      // to avoid a root.
      if (d > c) continue;
      engine::Color& pixel = m_kColorBuffer[static_cast<std::size_t>(x) + static_cast<std::size_t>(kMaskSize) * static_cast<std::size_t>(z)];
      // With nRadius 8, c is 16: the centre drops to 0, two cells away (d = 4) alpha falls to a
      // quarter, and the rim (d = 16) is unchanged. With nRadius 1, c is 0 and the check avoids
      // dividing by it.
      pixel.a = c > 0 ? pixel.a * static_cast<float>(d) / static_cast<float>(c) : pixel.a;
    }
  }
}
