// ZRLib's scene helpers: tree walks and setters, colours and atlas tiles, UI positions, view
// tests and picking, turning, delayed callbacks.

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit2/tween.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/scene/ZRCloseEvent.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace ZRVexalLib {

namespace {

using engine::SceneObject;
using engine::Vec3;

// Depth-first, the object itself first; stops at the first object fn accepts.
template <class F>
SceneObject* Walk(SceneObject* o, const F& fn) {
  // Needs a non-null o, which the callers check first. Visitors that return false throughout turn
  // the search into a visit of the whole subtree, inactive objects included.
  if (fn(*o)) return o;
  for (int i = 0; i < o->childCount(); ++i) {
    if (SceneObject* found = Walk(o->child(i), fn)) return found;
  }
  return nullptr;
}

// Every renderer of the subtree, inactive objects included.
template <class F>
void EachRenderer(SceneObject& o, const F& fn) {
  // An object can carry several renderers, and fn runs for each one before the children are
  // visited.
  for (engine::render::Renderer* r : o.getComponents<engine::render::Renderer>()) fn(*r);
  for (int i = 0; i < o.childCount(); ++i) EachRenderer(*o.child(i), fn);
}

// One shared slot for the whole process, made on first use. It is empty until SetWindowCanvas is
// called, so users of GetWindowCanvas have to handle null.
engine::Ref<engine::ui::Canvas>& WindowCanvas() {
  static engine::Ref<engine::ui::Canvas> canvas;
  return canvas;
}

// Drops the height, so that distances and angles are measured on the ground plane.
Vec3 Horizontal(Vec3 v) {
  v.y = 0.0f;
  return v;
}

// Without a parent the copy keeps its own transform and layer. With one, only the copy's root
// takes the parent's layer; its children keep theirs, unlike in SetParent.
void PlaceUnder(SceneObject& copy, SceneObject* parent) {
  if (!parent) return;
  copy.transform().resetLocal();
  copy.setLayer(parent->layer());
}

}  // namespace

// The parent itself can be the match, and upper and lower case are treated alike for ASCII
// letters. Among equal names the first in depth-first order wins.
SceneObject* ZRLib::FindChild(SceneObject* parent, std::string_view szname) {
  if (!parent || szname.empty()) return nullptr;
  return Walk(parent, [&](const SceneObject& o) { return engine::text::equalsIgnoreCaseAscii(o.name(), szname); });
}

engine::Transform* ZRLib::Search(engine::Transform* target, std::string_view name) {
  if (!target) return nullptr;
  SceneObject* found = FindChild(&target->object(), name);
  return found ? &found->transform() : nullptr;
}

// Compares identity, not names: it answers whether tObject is target or lies somewhere below it,
// and hands tObject back if so.
engine::Transform* ZRLib::SearchObject(engine::Transform* target, engine::Transform* tObject) {
  if (!target || !tObject) return nullptr;
  SceneObject* wanted = &tObject->object();
  SceneObject* found = Walk(&target->object(), [&](const SceneObject& o) { return &o == wanted; });
  return found ? tObject : nullptr;
}

SceneObject* ZRLib::FindChildbyObject(SceneObject* parent, SceneObject* gObject) {
  if (!parent || !gObject) return nullptr;
  engine::Transform* t = SearchObject(&parent->transform(), &gObject->transform());
  return t ? gObject : nullptr;
}

// Starts with gg itself and goes upwards. The comparison is exact, so "Body" does not match "body"
// here although FindChild would accept it.
SceneObject* ZRLib::SearchParent(SceneObject* gg, std::string_view name) {
  for (SceneObject* o = gg; o; o = o->parent()) {
    if (o->name() == name) return o;
  }
  return nullptr;
}

// A miss gives (0, 0, 0), the same value as an object standing at the world origin.
Vec3 ZRLib::GetPostion(SceneObject* parent, std::string_view szname) {
  SceneObject* found = FindChild(parent, szname);
  return found ? found->transform().position() : Vec3{};
}

std::string ZRLib::GetSceneObjectPath(const engine::Transform& transform) { return transform.object().path(); }

// Appends TT and then its descendants, parents before children. The list is not cleared first, so
// several trees can be gathered into one.
void ZRLib::SubAddChildList(std::vector<SceneObject*>& list, SceneObject* TT) {
  if (!TT) return;
  Walk(TT, [&](SceneObject& o) {
    list.push_back(&o);
    return false;
  });
}

void ZRLib::SetSceneObjectLayer(SceneObject* gg, int nLayer) {
  if (!gg) return;
  Walk(gg, [&](SceneObject& o) {
    o.setLayer(nLayer);
    return false;
  });
}

void ZRLib::SetSceneObjectTag(SceneObject* gg, const std::string& sztag) {
  if (!gg) return;
  Walk(gg, [&](SceneObject& o) {
    o.setTag(sztag);
    return false;
  });
}

// Switches renderers only. The objects stay active, so their other components are not affected.
void ZRLib::ShowSceneObject(SceneObject* gg, bool bshow) {
  if (!gg) return;
  EachRenderer(*gg, [&](engine::render::Renderer& r) { r.setEnabled(bshow); });
}

// The local position and rotation are reset after the move, since they are relative to the new
// parent. The scale is not set here. The layer goes to the whole subtree, and a null gParent
// leaves it alone.
void ZRLib::SetParent(SceneObject* gChild, SceneObject* gParent) {
  if (!gChild) return;
  gChild->setParent(gParent, false);
  gChild->transform().setLocalPosition({});
  gChild->transform().setLocalRotation({});
  if (gParent) SetSceneObjectLayer(gChild, gParent->layer());
}

engine::Ref<SceneObject> ZRLib::AddChild(SceneObject* parent, const engine::Template* prefab) {
  if (!prefab) return {};
  engine::Ref<SceneObject> copy = engine::instantiate(*prefab, parent);
  if (SceneObject* c = copy.get()) PlaceUnder(*c, parent);
  return copy;
}

engine::Ref<SceneObject> ZRLib::AddChild(SceneObject* parent, const SceneObject* prefab) {
  if (!prefab) return {};
  engine::Ref<SceneObject> copy = engine::instantiate(prefab, parent);
  if (SceneObject* c = copy.get()) PlaceUnder(*c, parent);
  return copy;
}

void ZRLib::ClearAllChild(SceneObject* parent) {
  if (!parent) return;
  // destroy takes each child out of the list at once, so the first child is always the next.
  while (parent->childCount() > 0) engine::destroy(parent->child(0));
}

// The nearest object with the tag, or null if there is none. On equal distances the later one in
// the list wins, because the test is <=.
SceneObject* ZRLib::FindObject(std::string_view sztag, const Vec3& vPos) {
  if (sztag.empty()) return nullptr;
  SceneObject* best = nullptr;
  float bestDist = 0.0f;
  for (SceneObject* o : engine::Scene::findAllWithTag(sztag)) {
    const float d = Vec3::distance(o->transform().position(), vPos);
    if (!best || d <= bestDist) {
      best = o;
      bestDist = d;
    }
  }
  return best;
}

// Acts on the objects that have a mesh drawer. An existing body is reused, so a second call pushes
// the same body again instead of adding another.
void ZRLib::AddBombRigiBody(SceneObject* gg) {
  if (!gg) return;
  Walk(gg, [](SceneObject& o) {
    if (o.getComponent<engine::render::MeshDrawer>()) {
      auto* body = o.getComponent<engine::physics::RigidBody>();
      if (!body) body = &o.addComponent<engine::physics::RigidBody>();
      body->addForce({0.0f, 200.0f, 0.0f});
    }
    return false;
  });
}

void ZRLib::SetColorChild(engine::Transform* tt, const engine::Color& nColor) {
  if (!tt) return;
  EachRenderer(tt->object(), [&](engine::render::Renderer& r) {
    engine::render::MaterialPtr m = r.material();
    m->setColor(nColor);
    m->setColor("_TintColor", nColor);
  });
}

// The colour goes to every renderer of the subtree, the main texture only if one is given.
// kTexture2 counts only together with kTexture.
void ZRLib::SetMaterialChild(engine::Transform* tt, const engine::Color& nColor,
                             const std::shared_ptr<engine::render::Texture>& kTexture,
                             const std::shared_ptr<engine::render::Texture>& kTexture2) {
  if (!tt) return;
  SceneObject& self = tt->object();
  EachRenderer(self, [&](engine::render::Renderer& r) {
    engine::render::MaterialPtr m = r.material();
    m->setColor(nColor);
    if (kTexture) {
      m->setMainTexture(kTexture);
      // The decal goes on the object itself only.
      if (kTexture2 && &r.object() == &self) m->setTexture("_DecalTex", kTexture2);
    }
  });
}

// Sets the decal on every renderer below tt as well, where SetMaterialChild limits it to the
// object itself. A null texture is passed on.
void ZRLib::SetMaterialSecondTexture(engine::Transform* tt, const std::shared_ptr<engine::render::Texture>& kTexture) {
  if (!tt) return;
  EachRenderer(tt->object(), [&](engine::render::Renderer& r) { r.material()->setTexture("_DecalTex", kTexture); });
}

// Turns a block id into the offset of its tile in a 64 x 64 atlas. Id 257 reads row 1 and id -1
// reads row 255; a row of (3, 5) gives (0.046875, 0.078125). Without the array manager the offset
// stays (0, 0).
void ZRLib::GetUV(engine::Vec2& vUV, int nBlock) {
  vUV = {0.0f, 0.0f};
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (!data) return;
  // The low byte is the id modulo 256 for negative ids too.
  const auto& row = data->m_kBlock[static_cast<std::size_t>(static_cast<std::uint32_t>(nBlock) & 0xFFu)];
  vUV = {static_cast<float>(row.x) / 64.0f, static_cast<float>(row.y) / 64.0f};
}

void ZRLib::UpdateUV(SceneObject* gg, const std::shared_ptr<engine::render::Texture>& tex, int nBlock) {
  if (!gg) return;
  auto* r = gg->getComponent<engine::render::Renderer>();
  if (!r) return;
  // A new material for each call, so this tile's offset and scale cannot spread to other
  // renderers.
  auto m = std::make_shared<engine::render::Material>(engine::render::Shader::find("ZRShader"));
  m->setMainTexture(tex);
  engine::Vec2 uv;
  GetUV(uv, nBlock);
  m->setMainTextureOffset(uv);
  // Shrinks the texture coordinates to one tile; the offset from GetUV then picks which one.
  m->setMainTextureScale({1.0f / 64.0f, 1.0f / 64.0f});
  r->setMaterial(std::move(m));
}

void ZRLib::SetWindowCanvas(engine::ui::Canvas* canvas) { WindowCanvas() = canvas; }

engine::ui::Canvas* ZRLib::GetWindowCanvas() { return WindowCanvas().get(); }

// Viewport fractions become canvas units measured from the centre. On a 1280 x 720 canvas, (0.75,
// 0.5) gives 960 - 640 = 320 across and 0 up. The cor values shift the world point before
// projection, the anchors and offsets shift the result after it.
Vec3 ZRLib::ConvertUIPosition(SceneObject* gTarget, float Xanchor, float Yanchor, float Xoff, float Yoff, float Xcor,
                              float Ycor, float Zcor) {
  engine::render::Camera* cam = engine::render::Camera::main();
  if (!gTarget || !cam) return {};
  float w = static_cast<float>(engine::render::Screen::width());
  float h = static_cast<float>(engine::render::Screen::height());
  // The canvas size takes precedence, since a scaled canvas can differ from the screen in pixels.
  // Without a canvas or its rect the screen size stays in use.
  if (engine::ui::Canvas* canvas = GetWindowCanvas()) {
    if (const engine::UiRect* rect = canvas->object().rect()) {
      w = rect->size().x;
      h = rect->size().y;
    }
  }
  const Vec3 p = cam->worldToViewportPoint(gTarget->transform().position() + Vec3{Xcor, Ycor, Zcor});
  return {p.x * w - w / 2.0f + Xanchor + Xoff, p.y * h - h / 2.0f + Yanchor + Yoff, 0.0f};
}

// Tests against a dx2 x dy box around the canvas centre; a point exactly on the edge is still
// inside. Without a target or main camera the position is (0, 0), which counts as on screen.
bool ZRLib::IsOutScreen(int dx2, int dy, SceneObject* gTarget) {
  const Vec3 q = ConvertUIPosition(gTarget, 0, 0, 0, 0, 0, 0, 0);
  const float hx = static_cast<float>(dx2 / 2);
  const float hy = static_cast<float>(dy / 2);
  return q.y > hy || q.x > hx || q.x < -hx || q.y < -hy;
}

// Pixels from the screen centre at a fixed half scale, independent of the window canvas: on a 1920
// wide screen, x = 1440 gives (1440 - 960) * 0.5 = 240.
Vec3 ZRLib::Convert2DUIPos(const Vec3& vTargetPos) {
  engine::render::Camera* cam = engine::render::Camera::main();
  if (!cam) return {};
  const Vec3 s = cam->worldToScreenPoint(vTargetPos);
  const float hw = static_cast<float>(engine::render::Screen::width() / 2);
  const float hh = static_cast<float>(engine::render::Screen::height() / 2);
  return {(s.x - hw) * 0.5f, (s.y - hh) * 0.5f, 0.0f};
}

// fAngle is measured to one side of the forward direction, so 90 covers the whole half plane
// ahead. An offset of (1, 5, 1) against forward (0, 0, 1) is 45 degrees, because height is
// ignored.
bool ZRLib::IsFront(const Vec3& vPos, const Vec3& vforward, const Vec3& vtarget, float fAngle) {
  return Vec3::angle(Horizontal(vtarget - vPos), Horizontal(vforward)) < fAngle;
}

bool ZRLib::IsCameraView(const Vec3& vTarget) {
  engine::render::Camera* cam = engine::render::Camera::main();
  if (!cam) return false;
  // Comes before the projection because a point behind a perspective camera can also land between
  // 0 and 1 in the viewport.
  if (!IsFront(cam->transform().position(), cam->transform().forward(), vTarget, 90.0f)) return false;
  const Vec3 p = cam->worldToViewportPoint(vTarget);
  return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f;
}

// The distance is taken from the camera to vStPos alone, on the ground plane and squared to avoid
// a root. One visible end is enough; a line that crosses the view with both ends outside is not
// detected.
bool ZRLib::IsCameraView(const Vec3& vStPos, const Vec3& vEnPos, float fDist) {
  engine::render::Camera* cam = engine::render::Camera::main();
  if (!cam) return false;
  if (Horizontal(vStPos - cam->transform().position()).sqrMagnitude() > fDist * fDist) return false;
  return IsCameraView(vStPos) || IsCameraView(vEnPos);
}

// vPos is a screen position, not a world one. The ray finds colliders, so an object that has only
// a mesh is not hit.
SceneObject* ZRLib::CheckMeshbyPos(const Vec3& vPos, float fMaxDistance, std::uint32_t layermask) {
  engine::render::Camera* cam = engine::render::Camera::main();
  if (!cam) return nullptr;
  engine::physics::RayHit hit;
  if (!engine::physics::Physics::rayCast(cam->screenPointToRay(vPos), hit, fMaxDistance, layermask)) return nullptr;
  return hit.collider ? &hit.collider->object() : nullptr;
}

SceneObject* ZRLib::CheckMesh() {
  return CheckMeshbyPos(engine::input::Input::mousePosition(), engine::math::kInfinity, engine::kDefaultLayers);
}

void ZRLib::TurntoEnmey(SceneObject* gg, const Vec3& vTarget, CallBackFunction fuc) {
  if (!gg) return;
  const Vec3 off = vTarget - gg->transform().position();
  // The arguments are x then z, so that yaw 0 faces +z and a target along +x gives 90 degrees. The
  // height difference plays no part.
  const float yaw = std::atan2(off.x, off.z) * engine::math::kRad2Deg;
  auto* tw = gg->getComponent<engine::ui::kit2::RotationTween>();
  if (!tw) tw = &gg->addComponent<engine::ui::kit2::RotationTween>();
  Vec3 from = gg->transform().localEuler();
  const Vec3 to{from.x, yaw, from.z};
  // Keeps the turn on the short way round. From 350 to 10 the difference is 340, so the start
  // becomes -10 and the object turns 20 degrees.
  if (from.y - to.y > 180.0f) {
    from.y -= 360.0f;
  } else if (from.y - to.y < -180.0f) {
    from.y += 360.0f;
  }
  tw->from = from;
  tw->to = to;
  tw->duration = 0.5f;
  tw->style = engine::ui::kit2::TweenStyle::Once;
  // The tween is reused between calls, so a callback left from an earlier turn would otherwise run
  // at the end of this one.
  tw->onFinished.removeAllListeners();
  if (fuc) tw->onFinished.addListener(std::move(fuc));
  tw->resetToBeginning();
  tw->playForward();
}

// The delay is the holder's remaining life: its destruction runs ZRCloseEvent::onDestroy, which
// calls fuc. Anything that destroys the holder sooner therefore also runs fuc sooner.
void ZRLib::TimerFuc(float fTime, CallBackFunction fuc) {
  engine::Ref<SceneObject> holder = SceneObject::create("TimerFuc");
  if (!holder) return;
  holder->addComponent<ZRCloseEvent>().CloseEvent = std::move(fuc);
  engine::destroy(holder.get(), fTime);
}

}  // namespace ZRVexalLib
