/*
 * Turns pointer drags and zoom input into changes of the main camera. A drag event is first
 * projected onto the panel's plane; the first point is stored, and each later one moves the camera
 * one step by its direction from that point. The release leaves the choice of a planet to the map
 * page. Zooming takes a separate path and changes only the field of view.
 */
#include "shell/spacemap/SpaceMapCtrl.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/screen_conversion.hpp"
#include "shell/Space_Map.hpp"

using engine::Vec2;
using engine::Vec3;

void SpaceMapCtrl::onWake() { m_gPan = &object(); }

bool SpaceMapCtrl::PanPoint(const engine::ui::PointerEvent& e, Vec2* vPos) const {
  if (m_gPan == nullptr) return false;
  Vec3 world;
  if (!engine::ui::screenToWorldInRect(*m_gPan, e.position, e.pressCamera, &world)) return false;
  *vPos = {world.x, world.y};
  return true;
}

void SpaceMapCtrl::onBeginDrag(const engine::ui::PointerEvent& e) {
  Vec2 p;
  if (PanPoint(e, &p)) CamBegin(p);
}

void SpaceMapCtrl::onDrag(const engine::ui::PointerEvent& e) {
  Vec2 p;
  if (PanPoint(e, &p)) CamMove(p);
}

void SpaceMapCtrl::CamMove(const Vec2& vPos) {
  engine::render::Camera* camera = engine::render::Camera::main();
  if (camera == nullptr) return;
  const Vec2 d = (vPos - m_vCamStart).normalized();  // zero at the start point
  const float step = engine::Time::delta() * m_fSpeed;
  engine::Transform& tr = camera->transform();
  // The camera moves against the drag, so the scene seems to follow the pointer. At speed 10 and a
  // 0.02 s frame the step is 0.2: with d = (1, 0) the camera shifts 0.2 to its left.
  tr.setPosition(tr.position() - tr.right() * (step * d.x));
  tr.setPosition(tr.position() + tr.forward() * (step * -d.y));
}

void SpaceMapCtrl::onEndDrag(const engine::ui::PointerEvent&) {
  if (Space_Map* map = Space_Map::Instance()) map->CheckPlanet();
}

void SpaceMapCtrl::TouchZoom() {
  float diff = 0.0f;
  float speed = 0.0f;
  if (engine::input::Input::touchSupported()) {
    if (engine::input::Input::touchCount() != 2) return;
    const engine::input::Touch a = engine::input::Input::touch(0);
    const engine::input::Touch b = engine::input::Input::touch(1);
    const float before = Vec2::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    // Fingers 100 apart that spread to 120 give 100 - 120 = -20; at speed 0.1 the field of view
    // narrows by 2, which zooms in.
    diff = before - Vec2::distance(a.position, b.position);
    speed = TouchZoomSpeed;
  } else {
    diff = -engine::input::Input::axis("Mouse ScrollWheel");
    speed = MouseZoomSpeed;
  }
  Zoom(diff, speed);
}

void SpaceMapCtrl::Zoom(float fDiff, float fSpeed) {
  engine::render::Camera* camera = engine::render::Camera::main();
  if (fDiff == 0.0f || camera == nullptr) return;
  camera->fieldOfView = std::clamp(camera->fieldOfView + fDiff * fSpeed, kMinFieldOfView, kMaxFieldOfView);
}
