/*
 * Turns mouse input over the planet view into a face choice. Each frame onUpdate passes button
 * changes to the press and release steps, then runs the drag step while m_bDrag is set. All three
 * ask CheckRay for a face, and the release step hands the result to Space_Map and remembers it in
 * m_nFace.
 */
#include "shell/spacemap/PlanetCtrl.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "shell/Space_Map.hpp"
#include "shell/galaxy/ZRPlanet.hpp"

using ZRVexalLib::ZRLib;

namespace {
constexpr int kPlanetView = 1;
}  // namespace

void PlanetCtrl::onUpdate() {
  const Space_Map* map = Space_Map::Instance();
  if (map == nullptr || map->m_nType() != kPlanetView) return;
  using engine::input::Input;
  // The release is handled before the drag test, so the frame that ends a drag no longer runs
  // OnDrag.
  if (Input::mouseButtonDown(0)) OnMDown();
  if (Input::mouseButtonUp(0)) OnMUp();
  if (m_bDrag) OnDrag();
}

int PlanetCtrl::CheckRay() const {
  const Space_Map* map = Space_Map::Instance();
  const engine::render::Camera* cam = engine::render::Camera::main();
  if (map == nullptr || cam == nullptr) return -1;
  const int layer = engine::Layers::fromName(kLayer);
  if (layer < 0) {
    // Once a run: a drag asks every frame.
    static bool warned = false;
    if (!warned) engine::log::warn(std::string("PlanetCtrl: no layer \"") + kLayer + "\"; faces cannot be picked");
    warned = true;
    return -1;
  }
  engine::physics::RayHit hit;
  if (!engine::physics::Physics::rayCast(cam->screenPointToRay(engine::input::Input::mousePosition()), hit,
                                         engine::math::kInfinity, 1u << layer)) {
    return -1;
  }
  const engine::SceneObject& face = hit.collider->object();
  const ZRPlanet* planet = face.getComponentInParent<ZRPlanet>(true);
  if (planet == nullptr || planet->m_nNumber != map->m_nPlanetNumber()) return -1;
  return ZRLib::ConvertInt(face.name());
}

void PlanetCtrl::OnMDown() {
  m_bDrag = true;
  const int f = CheckRay();
  if (f != -1) m_nFaceDown = f;
}

void PlanetCtrl::OnDrag() {
  const int f = CheckRay();
  // Passing over the chosen face keeps the earlier candidate: with 3 chosen, dragging 3, 5, 3
  // leaves 5 for the release.
  if (f != -1 && f != m_nFace) m_nFaceDown = f;
}

void PlanetCtrl::OnMUp() {
  m_bDrag = false;
  int f = CheckRay();
  if (f == -1) return;
  if (f == m_nFace) f = m_nFaceDown;
  if (Space_Map* map = Space_Map::Instance()) map->SetFace(f);
  m_nFace = f;
}
