#include "engine/ui/screen_conversion.hpp"

#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

bool screenToWorldInRect(const SceneObject& rectObj, Vec2 screen, const render::Camera* cam,
                         Vec3* world) {
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return false;
  const Transform& t = rectObj.transform();
  const Vec3 origin = t.position();
  const Plane plane(t.forward(), origin);
  // Overlay: pixels are world x and y; look along +z from in front of the canvas plane.
  const Ray ray = cam ? cam->screenPointToRay({screen.x, screen.y, 0.0f})
                      : Ray({screen.x, screen.y, origin.z - 1000.0f}, Vec3::forward());
  // Seen edge-on, a ray lying in the plane meets it everywhere: no single point.
  if (std::fabs(Vec3::dot(ray.direction, plane.normal)) < 1e-6f) return false;
  float enter = 0.0f;
  if (!plane.raycast(ray, &enter) || !std::isfinite(enter)) return false;
  if (world) *world = ray.point(enter);
  return true;
}

bool screenToLocal(const SceneObject& rectObj, Vec2 screen, const render::Camera* cam, Vec2* local) {
  Vec3 w;
  if (!screenToWorldInRect(rectObj, screen, cam, &w)) return false;
  const Vec3 l = rectObj.transform().inverseTransformPoint(w);
  if (!std::isfinite(l.x) || !std::isfinite(l.y)) return false;
  if (local) *local = l.xy();
  return true;
}

bool containsScreenPoint(const SceneObject& rectObj, Vec2 screen, const render::Camera* cam) {
  const UiRect* r = rectObj.rect();
  if (!r) return false;
  Vec2 local;
  if (!screenToLocal(rectObj, screen, cam, &local)) return false;
  return r->rect().contains(local);
}

Vec2 worldToScreen(const Vec3& world, const render::Camera* cam) {
  if (!cam) return world.xy();
  return cam->worldToScreenPoint(world).xy();
}

Vec2 rectCenterOnScreen(const SceneObject& rectObj, const render::Camera* cam) {
  const UiRect* r = rectObj.rect();
  const Vec2 c = r ? r->rect().center() : Vec2{};
  return worldToScreen(rectObj.transform().transformPoint({c.x, c.y, 0.0f}), cam);
}

render::Camera* eventCameraFor(const SceneObject& obj) {
  Canvas* found = nullptr;
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) found = c;
  }
  if (found) return found->eventCamera();
  return render::Camera::main();
}

void setLocalPosition(SceneObject& obj, const Vec3& local) {
  if (UiRect* r = obj.rect()) {
    const Vec2 base = r->layoutPosition() - r->anchoredPosition();
    const Vec3 p = obj.transform().localPosition();
    obj.transform().setLocalPosition({p.x, p.y, local.z});
    r->setAnchoredPosition(local.xy() - base);
    return;
  }
  obj.transform().setLocalPosition(local);
}

}  // namespace engine::ui
