/*
 * Converts points and rays between world, viewport and pixel space, and tracks the enabled
 * cameras. The screen conversions only map pixels through pixelRect() and leave the rest to the
 * viewport ones. Both directions share aspect(), and in perspective tanHalfFov(), so a change to
 * one direction must be mirrored in the other. Matrices are rebuilt on each call from the public
 * fields and the transform, so a changed field takes effect at once.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/enabled_list.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::render {
namespace {

detail::EnabledList<Camera>& cameras() {
  static detail::EnabledList<Camera> list;
  return list;
}

}  // namespace

void Camera::onEnable() {
  makeOwnTarget();
  cameras().add(this);
}

void Camera::makeOwnTarget() {
  const int w = static_cast<int>(std::lround(targetSize.x));
  const int h = static_cast<int>(std::lround(targetSize.y));
  if (w < 1 || h < 1) return;
  // Enabling again at the same size keeps the existing target, so others holding it go on seeing
  // this camera's picture.
  if (target && target == own_.made && target->width() == w && target->height() == h) return;
  own_.made = std::make_shared<RenderTarget>(w, h);
  target = own_.made;
}
void Camera::onDisable() { cameras().remove(this); }

int Camera::targetWidth() const { return target ? target->width() : Screen::width(); }
int Camera::targetHeight() const { return target ? target->height() : Screen::height(); }

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(targetWidth());
  const float h = static_cast<float>(targetHeight());
  // With a target of 800 x 600 and a viewport of {0.5, 0, 0.5, 1}, x runs from 400 to 800 and y
  // from 0 to 600, so aspect() is 400 / 600. The std::max below keeps the size from going
  // negative.
  const float x0 = math::clamp01(viewport.xMin()) * w;
  const float y0 = math::clamp01(viewport.yMin()) * h;
  const float x1 = math::clamp01(viewport.xMax()) * w;
  const float y1 = math::clamp01(viewport.yMax()) * h;
  return Rect::minMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 Camera::cameraToWorld() const {
  const Transform& t = transform();
  // Scale is left at one so that a scaled object does not stretch the view or the distances
  // measured along forward.
  return Mat4::trs(t.position(), t.rotation(), Vec3::one());
}

Mat4 Camera::view() const { return cameraToWorld().inverse(); }

Mat4 Camera::projection() const {
  const float a = aspect();
  if (orthographic) {
    return Mat4::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                       orthographicSize, nearClip, farClip);
  }
  return Mat4::perspective(fieldOfView, a, nearClip, farClip);
}

float Camera::tanHalfFov() const {
  // The tangent grows without bound towards 180 degrees and is zero at 0, where the division in
  // worldToViewportPoint() would fail.
  const float fov = math::clamp(fieldOfView, 1e-3f, 179.0f);
  return std::tan(fov * 0.5f * math::kDeg2Rad);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  const Vec3 p = view().multiplyPoint3x4(world);
  const float a = aspect();
  float nx = 0.0f, ny = 0.0f;
  if (orthographic) {
    const float s = orthographicSize != 0.0f ? orthographicSize : 1.0f;
    nx = p.x / (s * a);
    ny = p.y / s;
  } else {
    // A point on the camera plane has no direction; keep it finite.
    const float z = std::abs(p.z) > 1e-7f ? p.z : 1e-7f;
    // At 90 degrees and aspect 1, t is 1: a camera-space point (5, 0, 10) gives nx = 0.5 and
    // viewport x = 0.75. viewportToWorldPoint() undoes this as 0.5 * 1 * 1 * 10 = 5.
    const float t = tanHalfFov();
    nx = (p.x / z) / (t * a);
    ny = (p.y / z) / t;
  }
  return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, p.z};
}

Vec3 Camera::viewportToScreenPoint(const Vec3& v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screenToViewportPoint(const Vec3& s) const {
  const Rect r = pixelRect();
  const float w = r.width > 0.0f ? r.width : 1.0f;
  const float h = r.height > 0.0f ? r.height : 1.0f;
  return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::viewportToWorldPoint(const Vec3& v) const {
  const float nx = v.x * 2.0f - 1.0f;
  const float ny = v.y * 2.0f - 1.0f;
  const float a = aspect();
  Vec3 local;
  if (orthographic) {
    local = {nx * orthographicSize * a, ny * orthographicSize, v.z};
  } else {
    const float t = tanHalfFov();
    local = {nx * t * a * v.z, ny * t * v.z, v.z};
  }
  return cameraToWorld().multiplyPoint3x4(local);
}

Vec3 Camera::screenToWorldPoint(const Vec3& s) const {
  return viewportToWorldPoint(screenToViewportPoint(s));
}

Ray Camera::viewportPointToRay(const Vec3& v) const {
  // The origin lies on the near plane. A perspective direction is taken from the camera through
  // that point, so it needs a nonzero nearClip.
  const Vec3 origin = viewportToWorldPoint({v.x, v.y, nearClip});
  if (orthographic) return Ray(origin, transform().forward());
  return Ray(origin, origin - transform().position());
}

Ray Camera::screenPointToRay(const Vec3& s) const {
  return viewportPointToRay(screenToViewportPoint(s));
}

std::vector<Camera*> Camera::all() {
  std::vector<Camera*> out;
  for (Camera* c : cameras().items()) {
    if (c->isActiveAndEnabled() && !c->isDestroyed() && !c->object().isDestroyed()) out.push_back(c);
  }
  // The list is in the order of enabling, which changes when a camera is switched off and on;
  // sorting by creation index keeps main() from changing its choice for that reason.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    return a->object().creationIndex() < b->object().creationIndex();
  });
  return out;
}

Camera* Camera::main() {
  for (Camera* c : all()) {
    if (c->object().compareTag("MainCamera")) return c;
  }
  return nullptr;
}

}  // namespace engine::render
