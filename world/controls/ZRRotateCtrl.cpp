/*
 * Sorts pointer input on a panel into turns and taps by its distance from the touch-down point.
 * OnNGMouseDown stores that point and places a marker. Drag events measure from it without moving
 * it, so the ship's turn grows with the offset, and onPointerUp measures from it again before
 * firing. The shot's ray uses the raw screen position, while the marker, the distances and the aim
 * cursor use ConvertPos points.
 */
#include "world/controls/ZRRotateCtrl.hpp"

#include <algorithm>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/screen_conversion.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/weapons/ShootCursor.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {
// The GetWType value for which ShootFunction may show kRangeTip.
constexpr int kParming = 1;
}  // namespace

Vec2 ZRRotateCtrl::ConvertPos(const engine::ui::PointerEvent& e) const {
  Vec2 local;
  if (!engine::ui::screenToLocal(object(), e.position, e.pressCamera, &local)) return {0.0f, 0.0f};
  const engine::UiRect* rect = object().rect();
  return rect != nullptr ? local + rect->anchoredPosition() : local;
}

void ZRRotateCtrl::onPointerDown(const engine::ui::PointerEvent& e) { OnNGMouseDown(ConvertPos(e)); }

void ZRRotateCtrl::OnNGMouseDown(const Vec2& vPos) {
  m_vPos = {vPos.x, vPos.y, 0.0f};
  ClickCursor(m_vPos);
}

void ZRRotateCtrl::ClickCursor(const Vec3& vPos) {
  engine::SceneObject* marker = m_gClickCursor.get();
  if (marker == nullptr) return;
  engine::Ref<engine::SceneObject> made = engine::instantiate(marker, &object());
  if (!made) return;
  if (engine::UiRect* rect = made->rect()) rect->setAnchoredPosition({vPos.x, vPos.y});
}

// Only the two end points count, so a drag that returns to within 10 units still fires. From (100,
// 100) to (106, 108) is exactly 10 and is not a tap.
bool ZRRotateCtrl::IsTap(const Vec2& vPos) const { return Vec3::distance(m_vPos, {vPos.x, vPos.y, 0.0f}) < kTapDist; }

void ZRRotateCtrl::onPointerUp(const engine::ui::PointerEvent& e) {
  if (IsTap(ConvertPos(e))) ShootFunction(e);
}

void ZRRotateCtrl::onBeginDrag(const engine::ui::PointerEvent& e) { OnNGMouseDrag(ConvertPos(e)); }

void ZRRotateCtrl::onDrag(const engine::ui::PointerEvent& e) { OnNGMouseDrag(ConvertPos(e)); }

void ZRRotateCtrl::OnNGMouseDrag(const Vec2& vPos) {
  const Vec3 p{vPos.x, vPos.y, 0.0f};
  const float fdist = Vec3::distance(p, m_vPos);
  // The same bound as IsTap seen from the other side, so no single position both turns and counts
  // as a tap.
  if (fdist < kTapDist) return;
  RotateFuc((p - m_vPos).normalized(), fdist);
  if (ShootCursor* cursor = ShootCursor::Instance()) cursor->ShootCheck();
}

void ZRRotateCtrl::RotateFuc(const Vec3& vDir, float fdist) {
  if (m_bHero) {
    // vDir.x times fdist is the sideways offset: 50 to the right gives 10 x 2 x 50 / 100 = 10.
    if (ZRAction* action = ZRStick::HeroAction()) action->RotateYaw(vDir.x * m_fRotSpeed * 2.0f * fdist / m_fDistMax);
    return;
  }
  engine::render::Camera* camera = engine::render::Camera::main();
  if (camera == nullptr) return;
  const float dt = engine::Time::delta();
  Vec3 euler = camera->transform().euler();
  // Here the drag's length has no effect, only its direction and the frame time. Pitch is held
  // between m_vMin.x and m_vMax.x, which must be in that order for std::clamp; yaw has no limit.
  euler.x = std::clamp(euler.x + vDir.y * m_fRotSpeed * dt, m_vMin.x, m_vMax.x);
  euler.y -= vDir.x * m_fRotSpeed * dt;
  camera->transform().setRotation(engine::Quat::euler(euler));
}

void ZRRotateCtrl::ShootFunction(const engine::ui::PointerEvent& e) {
  const engine::render::Camera* cam = engine::render::Camera::main();
  if (cam == nullptr) return;
  engine::physics::RayHit hit;
  if (!engine::physics::Physics::rayCast(cam->screenPointToRay({e.position.x, e.position.y, 0.0f}), hit,
                                         engine::math::kInfinity, kShootMask, engine::physics::Triggers::Ignore)) {
    return;
  }
  const Vec2 p = ConvertPos(e);
  if (ShootCursor* cursor = ShootCursor::Instance()) cursor->Begin({p.x, p.y, 0.0f});
  if (g_kServices.ShootClickTarget) g_kServices.ShootClickTarget(hit.point);
  ZRHeroManager* profile = ZRHeroManager::Instance();
  const auto& face = ZRFaceMap::g_kServices;
  // An empty GetWType slot gives 0, which differs from kParming and so suppresses the tip.
  const int wtype = face.GetWType ? face.GetWType() : 0;
  if (profile != nullptr && profile->GetWeaponRangeLevel(1) == 1 && wtype == kParming && g_kServices.ShowTip) {
    g_kServices.ShowTip(kRangeTip);
  }
}
