/*
 * Runs one solar system: it collects its planets, plays a fast opening spin, and arranges sun,
 * orbits, axis spin and face meshes for the requested view. In the planet, solar-system and
 * multiplayer views SetMap leaves the camera alone; the flight starts later, when an orbit's
 * callback reaches ChangePlanet, ChangeSola or ChangeMultiPlanet, and the first two read the
 * selected planet at that moment. For the title and galaxy views the caller flies the camera.
 * onWake must have filled the planet list before Create, SetMap or GetSelectPlanet can find a
 * planet.
 */
#include "shell/galaxy/ZRStar.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_drawer.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "shell/galaxy/GalaxyFlight.hpp"
#include "shell/galaxy/ZRPlanet.hpp"
#include "ui/animators/Movers.hpp"
#include "ui/animators/RotateAround.hpp"

using ZRVexalLib::ZRLib;

namespace {

// The orbit animator of a planet: on its object or a child.
RotateAround* OrbitOf(const engine::Component* c) {
  return c != nullptr ? c->object().getComponentInChildren<RotateAround>(true) : nullptr;
}

float Draw(float fMin, float fMax) { return engine::globalRandom().range(fMin, fMax); }

}  // namespace

void ZRStar::onWake() {
  m_gPlanet.clear();
  const std::vector<ZRPlanet*> planets = object().getComponentsInChildren<ZRPlanet>(true);
  for (std::size_t i = 0; i < planets.size(); ++i) {
    ZRPlanet* planet = planets[i];
    // The position in the search result becomes the planet's index everywhere else: in m_gPlanet,
    // m_kPtMaterial, m_nSelectPlanet and the planet id.
    planet->m_nNumber = static_cast<int>(i);
    m_gPlanet.emplace_back(planet);
    engine::render::TrailDrawer* trail = planet->object().getComponentInChildren<engine::render::TrailDrawer>(true);
    if (trail != nullptr && i < m_kPtMaterial.size()) trail->setSharedMaterial(m_kPtMaterial[i]);
  }
  m_gTitlePos = ZRLib::FindChild(&object(), "TitlePos");
  m_gGalxyPos = ZRLib::FindChild(&object(), "GalaxyPos");
}

void ZRStar::onStart() {
  for (engine::render::TrailDrawer* trail : object().getComponentsInChildren<engine::render::TrailDrawer>(true)) {
    trail->setEnabled(false);
  }
  startRoutine(IStart(), "IStart");
}

engine::Routine ZRStar::IStart() {
  FastRun();
  co_await engine::nextFrame();
  StartTrail();
  co_await engine::seconds(kStartTime);
  ResetRun();
}

void ZRStar::FastRun() {
  for (RotateAround* orbit : object().getComponentsInChildren<RotateAround>(true)) {
    orbit->m_fSpeed = Draw(kFastMin, kFastMax);
    orbit->ResetPlay();
  }
  // IStart also calls ResetRun after its own wait; each run draws new speeds, so the pace can
  // change twice.
  callLater([this] { ResetRun(); }, kFastTime, "ResetRun");
}

void ZRStar::ResetRun() {
  for (RotateAround* orbit : object().getComponentsInChildren<RotateAround>(true)) {
    orbit->m_fSpeed = Draw(kRunMin, kRunMax);
    orbit->ResetPlay();
  }
}

void ZRStar::StartTrail() {
  for (engine::render::TrailDrawer* trail : object().getComponentsInChildren<engine::render::TrailDrawer>(true)) {
    trail->setEnabled(true);
    trail->time = m_fTrailTime;
  }
}

void ZRStar::ClearTrails() {
  for (engine::render::TrailDrawer* trail : object().getComponentsInChildren<engine::render::TrailDrawer>(true)) {
    trail->clear();
  }
}

void ZRStar::Create() {
  m_nSelectPlanet = 0;
  // Planets beyond PLANETCOUNT keep the id they had. New ids show on the faces only after a later
  // SetMap that loads the meshes.
  const std::size_t n = std::min<std::size_t>(m_gPlanet.size(), ZRStageNumber::PLANETCOUNT);
  for (std::size_t i = 0; i < n; ++i) {
    if (ZRPlanet* planet = m_gPlanet[i].get())
      planet->m_nPlanetID = ZRStageNumber::PlanetID(m_nSolaID, static_cast<int>(i));
  }
}

ZRPlanet* ZRStar::GetSelectPlanet() const {
  // The sign is tested before the cast, since -1 as std::size_t would be a huge index; callers get
  // null for any index without a planet.
  if (m_nSelectPlanet < 0 || static_cast<std::size_t>(m_nSelectPlanet) >= m_gPlanet.size()) return nullptr;
  return m_gPlanet[static_cast<std::size_t>(m_nSelectPlanet)].get();
}

MultiPlanet* ZRStar::GetMultiPlanet() const { return object().getComponentInChildren<MultiPlanet>(true); }

void ZRStar::SetMap(SPACEMAP kType, CallBackFunction func) {
  // Every call replaces the stored callback, even for views that never run it, so a solar-system
  // view overtaken by another view loses its func.
  CBBackFunction = std::move(func);
  engine::SceneObject* sun = ZRLib::FindChild(&object(), "Sun");
  // The orbit callbacks keep the star by reference: it may be gone when an orbit arrives.
  const engine::Ref<ZRStar> self(this);

  // Handled before the switch: the selection, the axis spin and the face meshes stay as they are,
  // and the orbits just change speed.
  if (kType == SPACEMAP::PLAYMAP) {
    if (sun != nullptr) sun->setActive(false);
    for (RotateAround* orbit : object().getComponentsInChildren<RotateAround>(true)) {
      orbit->m_fSpeed = Draw(kPlayMin, kPlayMax);
    }
    ClearTrails();
    return;
  }
  if (sun != nullptr) sun->setActive(true);

  ZRPlanet* selected = GetSelectPlanet();
  switch (kType) {
    case SPACEMAP::TITLE:
    case SPACEMAP::GALAXY:
      if (selected != nullptr) {
        // Undoes the stop that the planet and solar-system views put on the selected planet's
        // spin.
        if (AxisRotate* spin = selected->GetAxixRotate()) spin->setEnabled(true);
      }
      ResetRun();
      for (const engine::Ref<ZRPlanet>& planet : m_gPlanet) {
        if (ZRPlanet* p = planet.get()) p->SetMap(8);
      }
      break;
    case SPACEMAP::PLANET:
      if (selected != nullptr) {
        selected->ResetRotate();
        if (AxisRotate* spin = selected->GetAxixRotate()) spin->setEnabled(false);
      }
      for (std::size_t i = 0; i < m_gPlanet.size(); ++i) {
        RotateAround* orbit = OrbitOf(m_gPlanet[i].get());
        if (orbit == nullptr) continue;
        // Only the selected planet's orbit reports its arrival, so the flight of this view waits
        // for that planet and not for the others.
        if (static_cast<int>(i) == m_nSelectPlanet) {
          orbit->ResetAngle(kFrontYaw, [self] {
            if (ZRStar* star = self.get()) star->ChangePlanet();
          });
        } else {
          orbit->m_fSpeed = kPlanetOrbit;
          orbit->SetAngle(kFrontYaw, nullptr);
        }
      }
      if (RotateAround* orbit = OrbitOf(GetMultiPlanet())) orbit->m_fSpeed = kMultiOrbit;
      for (const engine::Ref<ZRPlanet>& planet : m_gPlanet) {
        if (ZRPlanet* p = planet.get()) p->SetMap(4);
      }
      break;
    case SPACEMAP::SOLA:
      // By now the sun is shown and func is stored; an index out of range leaves orbits and meshes
      // alone.
      if (m_nSelectPlanet < 0 || m_nSelectPlanet >= ZRStageNumber::PLANETCOUNT) {
        engine::log::info("머냐?");
        return;
      }
      if (selected != nullptr) {
        selected->ResetRotate();
        if (AxisRotate* spin = selected->GetAxixRotate()) spin->setEnabled(false);
      }
      // Every orbit below the star carries the callback, not just the selected planet's.
      // ChangeSola can therefore run several times for one view, and func must bear repeated
      // calls.
      for (RotateAround* orbit : object().getComponentsInChildren<RotateAround>(true)) {
        orbit->m_fSpeed = kSolaOrbit;
        orbit->SetAngle(kFrontYaw, [self] {
          if (ZRStar* star = self.get()) star->ChangeSola();
        });
      }
      for (const engine::Ref<ZRPlanet>& planet : m_gPlanet) {
        if (ZRPlanet* p = planet.get()) p->SetMap(4);
      }
      break;
    case SPACEMAP::MULTIPLANET: {
      // Comes first because it touches the multiplayer planet's orbit too, which is given its own
      // target further down.
      ResetRun();
      MultiPlanet* multi = GetMultiPlanet();
      if (multi == nullptr) {
        engine::log::warn("ZRStar: '" + object().path() + "' has no multiplayer planet to show");
        break;
      }
      multi->transform().setLocalRotation(engine::Quat{});
      multi->SetMap();
      if (RotateAround* orbit = OrbitOf(multi)) {
        orbit->ResetAngle(kFrontYaw, [self] {
          if (ZRStar* star = self.get()) star->ChangeMultiPlanet();
        });
      }
      break;
    }
    case SPACEMAP::PLAYMAP:
      break;
  }
}

namespace {

// Null for a missing planet or a short anchor list; GalaxyFlight::Start then warns and leaves the
// camera in place.
engine::SceneObject* Anchor(const ZRPlanet* planet, std::size_t k) {
  if (planet == nullptr || k >= planet->m_gMapCameraPos.size()) return nullptr;
  return planet->m_gMapCameraPos[k].get();
}

}  // namespace

void ZRStar::ChangePlanet() {
  GalaxyFlight::Start(Anchor(GetSelectPlanet(), 0));
  ClearTrails();
}

void ZRStar::ChangeSola() {
  GalaxyFlight::Start(Anchor(GetSelectPlanet(), 1));
  ClearTrails();
  if (!CBBackFunction) return;
  // The callback may arrange the star again and so replace itself: it runs from a copy.
  const CallBackFunction func = CBBackFunction;
  func();
}

void ZRStar::ChangeMultiPlanet() {
  const MultiPlanet* multi = GetMultiPlanet();
  GalaxyFlight::Start(multi != nullptr ? multi->m_gMapCameraPos.get() : nullptr);
  ClearTrails();
}

float ZRStar::GetMainCamDist() const {
  const engine::render::Camera* camera = engine::render::Camera::main();
  // 0 also stands for a missing main camera, so a caller cannot tell that from a camera exactly at
  // the star's position.
  if (camera == nullptr) return 0.0f;
  return engine::Vec3::distance(transform().position(), camera->object().transform().position());
}
