/*
 * Turns pointer, touch and wheel input into block clicks, rig rotation and zoom. Begin has to run
 * before the first zoom, because it records the rig position from which zoom steps are laid out. A
 * press sets the drag flag and its time; the fixed step drags once the tap time has passed and the
 * release clicks only before that, so one press never does both. The ship is fetched from GameEdit
 * at each use, and without one picks and zooms do nothing.
 */
#include "shell/edit/ZREditCtrl.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/text.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "shell/GameEdit.hpp"
#include "world/ship/ZRAirObject.hpp"

using engine::Vec2;
using engine::Vec3;
using engine::input::Input;
using ZRVexalLib::ZRLib;

namespace {

// The editor's ship; null without an editor or a ship.
ZRAirObject* EditShip() {
  GameEdit* edit = GameEdit::Instance();
  return edit != nullptr ? edit->m_kAirObject.get() : nullptr;
}

}  // namespace

void ZREditCtrl::onStart() { m_fStartTime = 0.0f; }

void ZREditCtrl::onFixedUpdate() {
  if (m_bDrag && engine::Time::now() - m_fStartTime >= kTapTime) OnNGMouseDrag();
  TouchZoom();
}

void ZREditCtrl::Begin() {
  ZRAirObject* ship = EditShip();
  if (ship == nullptr) return;
  m_vPrev = Input::mousePosition();
  m_pivot = ship->m_vCenter;
  if (const engine::SceneObject* rig = m_gActor.get()) m_vStart = rig->transform().position();
  m_vDir = (m_vStart - ship->GetHitPos()).normalized();
}

void ZREditCtrl::OnNGMouseDown() {
  m_bDrag = true;
  m_fStartTime = engine::Time::now();
}

void ZREditCtrl::OnNGMouseUp() {
  m_bDrag = false;
  if (engine::Time::now() - m_fStartTime < kTapTime) ClickFunc();
}

void ZREditCtrl::ClickFunc() {
  const std::optional<Pick> pick = PickBlock(Input::mousePosition());
  if (!pick) return;
  if (GameEdit* edit = GameEdit::Instance()) edit->ClickBlock(pick->x, pick->y, pick->z, pick->normal, pick->point);
}

std::optional<ZREditCtrl::Pick> ZREditCtrl::PickBlock(const Vec3& vScreen) const {
  const engine::render::Camera* cam = m_kCamera.get();
  const ZRAirObject* ship = EditShip();
  if (cam == nullptr || ship == nullptr) return std::nullopt;
  engine::physics::RayHit hit;
  if (!engine::physics::Physics::rayCast(cam->screenPointToRay(vScreen), hit, engine::math::kInfinity, kEditMask)) {
    return std::nullopt;
  }
  if (hit.collider == nullptr) return std::nullopt;
  // The box name is "x,y,z,item".
  const std::vector<std::string> parts = engine::text::split(hit.collider->object().name(), ',');
  // A box named "3,0,5,12" gives the cell 3, 0, 5; the item part is not used here.
  if (parts.size() < 3) return std::nullopt;
  Pick pick;
  pick.x = ZRLib::ConvertInt(parts[0]);
  pick.y = ZRLib::ConvertInt(parts[1]);
  pick.z = ZRLib::ConvertInt(parts[2]);
  // The inverse rotation brings the world normal into the ship's frame, so a face gives the same
  // normal however the ship is turned. The hit point stays in world space.
  pick.normal = ship->object().transform().rotation().inverse() * hit.normal;
  pick.point = hit.point;
  return pick;
}

void ZREditCtrl::OnNGMouseDrag() {
  const Vec3 pointer = Input::mousePosition();
  const float d = Vec3::distance(pointer, m_vPrev);
  engine::SceneObject* rig = m_gActor.get();
  if (d >= 0.001f && rig != nullptr) {
    Vec3 dir = (pointer - m_vPrev).normalized();
    if (m_bStopUp) dir.y = 0.0f;
    // The direction has unit length, so pointer distance acts only through this rate: with
    // m_fDistMax at 100, 50 pixels give 1.5 and 100 or more give 2.
    const float rate = std::min(d / m_fDistMax + 1.0f, 2.0f);
    const float dt = engine::Time::delta();
    const Vec3 e = rig->transform().euler();
    float pitch = e.x - dt * rate * dir.y * m_fspeed;
    const float yaw = e.y + dt * rate * dir.x * m_fspeedY;
    VTemp = {pitch, yaw, e.z};
    if (pitch > 0.0f && pitch < 180.0f && pitch >= kPitchUp) pitch = kPitchUp;
    // Wraps the angle so that negative pitches can be compared: with MinDelta 70, a pitch of -10
    // becomes 350 and passes, while -80 becomes 280 and is set to 290.
    const float p = std::fmod(pitch + 360.0f, 360.0f);
    if (p > 180.0f && p < 360.0f && p < 360.0f - MinDelta) pitch = 360.0f - MinDelta;
    rig->transform().setEuler({pitch, yaw, e.z});
  }
  m_vPrev = pointer;
}

void ZREditCtrl::TouchZoom() {
  if (m_bStopZoom) return;
  float diff = 0.0f;
  float speed = 0.0f;
  if (Input::touchSupported()) {
    if (Input::touchCount() != 2) return;
    const engine::input::Touch a = Input::touch(0);
    const engine::input::Touch b = Input::touch(1);
    const float before = Vec2::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    // Pinching from 200 to 180 pixels gives +20, which at speed 0.1 adds 2 to the zoom distance;
    // spreading the fingers shortens it.
    diff = before - Vec2::distance(a.position, b.position);
    speed = TouchZoomSpeed;
  } else {
    diff = -Input::axis("Mouse ScrollWheel");
    speed = MouseZoomSpeed;
  }
  Zoom(diff, speed);
}

void ZREditCtrl::Zoom(float fDiff, float fSpeed) {
  if (fDiff == 0.0f) return;
  engine::SceneObject* rig = m_gActor.get();
  ZRAirObject* ship = EditShip();
  if (rig == nullptr || ship == nullptr) return;
  engine::Transform& tr = rig->transform();
  m_vDir = (tr.position() - ship->GetHitPos()).normalized();
  // Placed from m_vStart and not from the current position, so steps do not add up. From a
  // distance of 3, a change of -0.5 still puts the rig at 3 now and leaves 2.5 for the next step.
  tr.setPosition(m_vStart + m_vDir * m_fdist);
  // Not std::clamp: the scene may set a minimum above the maximum.
  m_fdist = std::max(m_fMin, std::min(m_fdist + fDiff * fSpeed, m_fMax));
}
