/*
 * Switches the whole galaxy between views: each view method shows all stars, has the selected star
 * arrange itself through ZRStar::SetMap, then sets the pan speed and field of view. The selection
 * is split, the star here and the planet index on the star, so planet changes write that index
 * first and then rerun the solar-system view. onStart must have numbered the stars before
 * SelectSola, since ZRStar::Create derives planet ids from that number.
 */
#include "shell/galaxy/ZRGalaxy.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "blockworld/map/ZRMeshManager.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "shell/spacemap/SpaceMapCtrl.hpp"
#include "shell/galaxy/GalaxyFlight.hpp"
#include "shell/galaxy/ZRPlanet.hpp"

void ZRGalaxy::onStart() {
  for (std::size_t i = 0; i < m_kStarList.size(); ++i) {
    // An empty entry still uses up its number: with entry 1 empty, entries 0 and 2 become systems
    // 1 and 3.
    if (ZRStar* star = m_kStarList[i].get()) star->m_nSolaID = static_cast<int>(i) + 1;
  }
  if (!m_kStarList.empty()) m_kSelectStar = m_kStarList.front();
}

void ZRGalaxy::SelectSola(int nSolaID) {
  const int n = static_cast<int>(m_kStarList.size());
  // The range is tested before the index is formed; with three stars, id 3 reads entry 2 while 0
  // and 4 give none. An empty entry is treated like an unknown id.
  ZRStar* star = nSolaID >= 1 && nSolaID <= n ? m_kStarList[static_cast<std::size_t>(nSolaID - 1)].get() : nullptr;
  if (star == nullptr) {
    engine::log::info("ZRGalaxy::SelectSola: no solar system " + std::to_string(nSolaID) + " among " +
                      std::to_string(n) + "; the selection stays");
    return;
  }
  m_kSelectStar = engine::Ref<ZRStar>(star);
  star->Create();
}

void ZRGalaxy::Show(bool bflag) {
  for (const engine::Ref<ZRStar>& star : m_kStarList) {
    if (ZRStar* s = star.get()) s->object().setActive(bflag);
  }
}

ZRStar* ZRGalaxy::ShowSelected() {
  Show(true);
  return m_kSelectStar.get();
}

void ZRGalaxy::SetCamera(float fSpeed) {
  if (SpaceMapCtrl* ctrl = m_kCtrl.get()) ctrl->m_fSpeed = fSpeed;
  if (engine::render::Camera* camera = engine::render::Camera::main()) camera->fieldOfView = kFieldOfView;
}

void ZRGalaxy::OnTitleMap() {
  ZRGlobal::g_bStopHeroCamera = true;
  if (ZRStar* star = ShowSelected()) {
    GalaxyFlight::Start(star->m_gTitlePos.get());
    star->SetMap(ZRStar::SPACEMAP::TITLE, nullptr);
  }
  SetCamera(kTitleSpeed);
}

void ZRGalaxy::OnGalaxyMap() {
  if (ZRStar* star = ShowSelected()) {
    GalaxyFlight::Start(star->m_gGalxyPos.get());
    star->SetMap(ZRStar::SPACEMAP::GALAXY, nullptr);
  }
  SetCamera(kGalaxySpeed);
}

void ZRGalaxy::OnPlanetMap() {
  if (ZRStar* star = ShowSelected()) star->SetMap(ZRStar::SPACEMAP::PLANET, nullptr);
  SetCamera(kPlanetSpeed);
}

void ZRGalaxy::OnSolaMap(CallBackFunction func) {
  if (ZRMeshManager* meshes = ZRMeshManager::Instance()) meshes->ClearHighMesh();
  // Without a selected star func is dropped and never runs.
  if (ZRStar* star = ShowSelected()) star->SetMap(ZRStar::SPACEMAP::SOLA, std::move(func));
  SetCamera(kSolaSpeed);
}

void ZRGalaxy::OnMultiPlanetMap() {
  if (ZRStar* star = ShowSelected()) star->SetMap(ZRStar::SPACEMAP::MULTIPLANET, nullptr);
  SetCamera(kMultiPlanetSpeed);
}

void ZRGalaxy::OnPlanetLeft() {
  if (ZRStar* star = m_kSelectStar.get()) star->m_nSelectPlanet = std::max(0, star->m_nSelectPlanet - 1);
  OnSolaMap(nullptr);
}

void ZRGalaxy::OnPlanetRight() {
  if (ZRStar* star = m_kSelectStar.get()) {
    star->m_nSelectPlanet = std::min(ZRStageNumber::PLANETCOUNT - 1, star->m_nSelectPlanet + 1);
  }
  OnSolaMap(nullptr);
}

bool ZRGalaxy::CheckPlanet() {
  ZRStar* star = m_kSelectStar.get();
  const engine::render::Camera* camera = engine::render::Camera::main();
  if (star == nullptr || camera == nullptr) return false;
  const engine::Vec3 eye = camera->object().transform().position();
  // Stays -1 until a planet is found, which also lets the first one found win without a comparison
  // against best.
  int nearest = -1;
  float best = 0.0f;
  for (std::size_t i = 0; i < star->m_gPlanet.size(); ++i) {
    const ZRPlanet* planet = star->m_gPlanet[i].get();
    if (planet == nullptr) continue;
    // Squared distances order the planets just as true ones would and spare the root: 9 and 16
    // rank like 3 and 4.
    const float d = (planet->transform().position() - eye).sqrMagnitude();
    // The first of equally near planets wins.
    if (nearest < 0 || d < best) {
      nearest = static_cast<int>(i);
      best = d;
    }
  }
  // An unchanged selection returns before OnSolaMap, so the orbits and the stored callback are
  // left alone.
  if (nearest < 0 || nearest == star->m_nSelectPlanet) return false;
  star->m_nSelectPlanet = nearest;
  OnSolaMap(nullptr);
  return true;
}

void ZRGalaxy::Rotate(int nFace) {
  // Keeps the VRotate index below within the table.
  if (!ZRStageNumber::IsFace(nFace)) {
    engine::log::info("");
    return;
  }
  const ZRStar* star = m_kSelectStar.get();
  if (ZRPlanet* planet = star != nullptr ? star->GetSelectPlanet() : nullptr) planet->Rotate(VRotate[nFace]);
}
