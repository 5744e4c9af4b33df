/*
 * Keeps a list of the enabled pointers and casts a physics ray from a screen point through the
 * camera on the same object. A pointer is listed from onEnable until onDisable, and cast reports
 * the collider's object to the caller.
 */
#include "engine/ui/world_pointer.hpp"

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/event_router.hpp"

namespace engine::ui {
namespace {
std::vector<WorldPointer*>& activeList() {
  static std::vector<WorldPointer*> list;
  return list;
}
}  // namespace

void WorldPointer::onEnable() {
  auto& list = activeList();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void WorldPointer::onDisable() { std::erase(activeList(), this); }

const std::vector<WorldPointer*>& WorldPointer::active() { return activeList(); }

bool WorldPointer::cast(Vec2 screen, PointerHit& out) const {
  render::Camera* cam = object().getComponent<render::Camera>();
  if (!cam || !cam->isActiveAndEnabled()) return false;
  if (!cam->pixelRect().contains(screen)) return false;
  const Ray ray = cam->screenPointToRay({screen.x, screen.y, 0.0f});
  physics::RayHit hit;
  // The nearer limit wins, so with the default infinite maxDistance the camera's far clip distance
  // decides.
  const float reach = std::min(maxDistance, cam->farClip);
  if (!physics::Physics::rayCast(ray, hit, reach, cam->cullingMask & mask,
                                 hitTriggers ? physics::Triggers::Hit : physics::Triggers::Ignore)) {
    return false;
  }
  if (!hit.collider) return false;
  // From here on every check has passed; a failed cast leaves the caller's hit untouched.
  out = PointerHit{};
  out.object = &hit.collider->object();
  out.camera = cam;
  out.ui = false;
  out.worldPoint = hit.point;
  return true;
}

}  // namespace engine::ui
