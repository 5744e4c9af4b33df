/*
 * Lets preview buttons change one star's view through ZRStar::SetMap, without a callback. The
 * title and galaxy buttons also start a camera flight themselves; the planet and solar-system ones
 * leave that to the star, which flies the camera once orbits arrive. Without a selected star the
 * view calls do nothing.
 */
#include "shell/galaxy/GenerateGalaxy.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "shell/galaxy/GalaxyFlight.hpp"
#include "shell/galaxy/ZRStar.hpp"
#include "ui/animators/RotateAround.hpp"

void GenerateGalaxy::OnTest() {
  ZRStar* star = m_kSelectStar.get();
  if (star == nullptr) return;
  for (RotateAround* orbit : star->object().getComponentsInChildren<RotateAround>(true)) {
    orbit->m_fSpeed = ZRStar::kSolaOrbit;
    orbit->SetAngle(ZRStar::kFrontYaw, nullptr);
  }
}

void GenerateGalaxy::OnTitleMap() {
  // The flight does not depend on the star: without one the camera still flies to the anchor.
  GalaxyFlight::Add(m_gTitlePos.get(), false);
  if (ZRStar* star = m_kSelectStar.get()) star->SetMap(ZRStar::SPACEMAP::TITLE, nullptr);
}

void GenerateGalaxy::OnGalaxyMap() {
  GalaxyFlight::Add(m_gGalxyPos.get(), false);
  if (ZRStar* star = m_kSelectStar.get()) star->SetMap(ZRStar::SPACEMAP::GALAXY, nullptr);
}

void GenerateGalaxy::OnPlanetMap() {
  if (ZRStar* star = m_kSelectStar.get()) star->SetMap(ZRStar::SPACEMAP::PLANET, nullptr);
}

void GenerateGalaxy::OnSolaMap() {
  if (ZRStar* star = m_kSelectStar.get()) star->SetMap(ZRStar::SPACEMAP::SOLA, nullptr);
}

void GenerateGalaxy::OnLeft() {
  // The index moves before OnSolaMap, because SetMap reads it to pick the planet it arranges. At
  // 0, max(0, -1) keeps it at 0.
  if (ZRStar* star = m_kSelectStar.get()) star->m_nSelectPlanet = std::max(0, star->m_nSelectPlanet - 1);
  OnSolaMap();
}

void GenerateGalaxy::OnRight() {
  if (ZRStar* star = m_kSelectStar.get()) {
    star->m_nSelectPlanet = std::min(ZRStageNumber::PLANETCOUNT - 1, star->m_nSelectPlanet + 1);
  }
  OnSolaMap();
}

float GenerateGalaxy::GetMainCamDist() const {
  const engine::render::Camera* camera = engine::render::Camera::main();
  if (camera == nullptr) return 0.0f;
  return engine::Vec3::distance(transform().position(), camera->object().transform().position());
}
