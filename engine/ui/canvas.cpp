#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {
namespace {

std::vector<Canvas*>& activeList() {
  static std::vector<Canvas*> list;
  return list;
}

void collectGraphics(SceneObject& o, std::vector<Graphic*>& out) {
  if (!o.activeInHierarchy()) return;
  for (Graphic* g : o.getComponents<Graphic>()) {
    if (g->isActiveAndEnabled()) out.push_back(g);
  }
  for (int i = 0; i < o.childCount(); ++i) {
    if (SceneObject* c = o.child(i)) collectGraphics(*c, out);
  }
}

Vec3 safeDivide(const Vec3& a, const Vec3& b) {
  auto d = [](float x, float y) { return std::fabs(y) > 1e-12f ? x / y : x; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

}  // namespace

Canvas::Canvas(const Canvas& other)
    : Component(other),
      mode(other.mode),
      camera(other.camera),
      planeDistance(other.planeDistance),
      sortingOrder(other.sortingOrder) {}

void Canvas::onEnable() {
  auto& list = activeList();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::onDisable() {
  std::erase(activeList(), this);
  graphics_.clear();
}

const std::vector<Canvas*>& Canvas::active() { return activeList(); }

bool Canvas::isRoot() const {
  for (SceneObject* p = object().parent(); p; p = p->parent()) {
    if (Canvas* c = p->getComponent<Canvas>(); c && c->enabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (SceneObject* p = object().parent(); p; p = p->parent()) {
    if (Canvas* c = p->getComponent<Canvas>(); c && c->enabled()) root = c;
  }
  return root;
}

render::Camera* Canvas::eventCamera() const {
  switch (mode) {
    case RenderMode::Overlay:
      return nullptr;
    case RenderMode::Camera:
      return camera.get();
    case RenderMode::World:
      return camera ? camera.get() : render::Camera::main();
  }
  return nullptr;
}

float CanvasScale::scaleFor(float width, float height) const {
  if (mode == ScaleMode::ConstantPixelSize) {
    if (!(scaleFactor > 0.0f) || !std::isfinite(scaleFactor)) return 1.0f;
    return scaleFactor;
  }
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(width > 0.0f) ||
      !(height > 0.0f)) {
    return 1.0f;
  }
  const float m = math::clamp01(match);
  const float lw = std::log(width / referenceResolution.x);
  const float lh = std::log(height / referenceResolution.y);
  return std::exp(lw + (lh - lw) * m);
}

void Canvas::layoutRoot() {
  SceneObject& o = object();
  UiRect& rect = o.rect() ? *o.rect() : o.makeUi();
  Transform& t = o.transform();
  const CanvasScale* scaler = o.getComponent<CanvasScale>();
  if (scaler && !scaler->enabled()) scaler = nullptr;

  render::Camera* cam = mode == RenderMode::Camera ? camera.get() : nullptr;
  if (mode == RenderMode::Overlay || (mode == RenderMode::Camera && !cam)) {
    const float w = static_cast<float>(render::Screen::width());
    const float h = static_cast<float>(render::Screen::height());
    const float s = scaler ? scaler->scaleFor(w, h) : 1.0f;
    scaleFactor_ = s;
    const Vec2 size(w / s, h / s);
    if (rect.size() != size) rect.setSize(size);
    const Vec2 pivot = rect.pivot();
    t.setPosition({pivot.x * w, pivot.y * h, 0.0f});
    t.setRotation(Quat{});
    const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::one();
    t.setLocalScale(safeDivide({s, s, s}, parentScale));
  } else if (mode == RenderMode::Camera) {
    const Rect px = cam->pixelRect();
    const float w = std::max(px.width, 1.0f);
    const float h = std::max(px.height, 1.0f);
    const float s = scaler ? scaler->scaleFor(w, h) : 1.0f;
    scaleFactor_ = s;
    const Vec2 size(w / s, h / s);
    if (rect.size() != size) rect.setSize(size);
    const float d = planeDistance > cam->nearClip ? planeDistance : cam->nearClip + 0.01f;
    const float viewHeight = cam->orthographic
                                 ? 2.0f * cam->orthographicSize
                                 : 2.0f * d * std::tan(cam->fieldOfView * 0.5f * math::kDeg2Rad);
    const float unitsPerPixel = viewHeight / h;
    const Transform& ct = cam->transform();
    const Quat rot = ct.rotation();
    const Vec2 pivot = rect.pivot();
    const Vec3 offset((pivot.x - 0.5f) * w * unitsPerPixel, (pivot.y - 0.5f) * h * unitsPerPixel,
                      0.0f);
    t.setPosition(ct.position() + rot * Vec3(0, 0, d) + rot * offset);
    t.setRotation(rot);
    const float ws = s * unitsPerPixel;
    const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::one();
    t.setLocalScale(safeDivide({ws, ws, ws}, parentScale));
  } else {
    scaleFactor_ = 1.0f;
  }

  graphics_.clear();
  collectGraphics(o, graphics_);
}

}  // namespace engine::ui
