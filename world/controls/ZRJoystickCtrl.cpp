#include "world/controls/ZRJoystickCtrl.hpp"

#include <algorithm>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/screen_conversion.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/ship/ZRAction.hpp"

using engine::Vec2;
using engine::Vec3;

// --- ZRStick -----------------------------------------------------------------------------------------

Vec2 ZRStick::Direction(const Vec2& vStart, const Vec2& vTouch, bool bFixX) {
  Vec2 d = (vTouch - vStart).normalized();
  if (bFixX) d.x = 0.0f;
  return d;
}

Vec3 ZRStick::Knob(const Vec2& vStart, const Vec2& vTouch, const Vec2& vDir, float fRadius) {
  const float len = std::min((vTouch - vStart).magnitude(), fRadius);
  return {vDir.x * len, vDir.y * len, 0.0f};
}

Vec3 ZRStick::MoveVector(const Vec2& vDir) { return {vDir.x, 0.0f, vDir.y >= 0.0f ? vDir.y + 1.0f : vDir.y}; }

ZRAction* ZRStick::HeroAction() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRObject* hero = profile != nullptr ? profile->GetHero() : nullptr;
  return hero != nullptr ? hero->object().getComponent<ZRAction>() : nullptr;
}

// --- ZRJoystickCtrl ----------------------------------------------------------------------------------

bool ZRJoystickCtrl::Convert(const engine::ui::PointerEvent& e, Vec2& out) const {
  const engine::SceneObject* pan = m_gPan.get();
  if (pan == nullptr) return false;
  Vec3 world;
  if (!engine::ui::screenToWorldInRect(*pan, e.position, e.pressCamera, &world)) return false;
  out = {world.x, world.y};
  return true;
}

void ZRJoystickCtrl::onBeginDrag(const engine::ui::PointerEvent& e) {
  Vec2 p;
  if (Convert(e, p)) JoyBegin(p);
}

void ZRJoystickCtrl::onDrag(const engine::ui::PointerEvent& e) {
  Vec2 p;
  if (Convert(e, p)) JoyRun(p);
}

void ZRJoystickCtrl::onEndDrag(const engine::ui::PointerEvent&) { JoyStop(); }

void ZRJoystickCtrl::JoyBegin(const Vec2& vPos) {
  m_vJoyStart = vPos;
  m_fJoyRadius = GetRadius();
}

void ZRJoystickCtrl::JoyRun(const Vec2& vTouchPos) {
  const Vec2 d = ZRStick::Direction(m_vJoyStart, vTouchPos, m_bFixX);
  Move(d);
  if (engine::SceneObject* ball = m_gBall.get()) {
    ball->transform().setLocalPosition(ZRStick::Knob(m_vJoyStart, vTouchPos, d, m_fJoyRadius));
  }
}

void ZRJoystickCtrl::JoyStop() {
  MoveStop();
  if (engine::SceneObject* ball = m_gBall.get()) {
    engine::tween::killTweensOf(ball->transform());
    engine::tween::moveLocal(ball->transform(), Vec3::zero(), ZRStick::kReturnTime);
  }
}

void ZRJoystickCtrl::Move(const Vec2& vDir) {
  if (ZRAction* action = ZRStick::HeroAction()) action->StartMove(ZRStick::MoveVector(vDir));
}

void ZRJoystickCtrl::MoveStop() {
  if (ZRAction* action = ZRStick::HeroAction()) action->Stop();
}

float ZRJoystickCtrl::GetRadius() {
  const engine::SceneObject* pan = m_gPan.get();
  const engine::UiRect* rect = pan != nullptr ? pan->rect() : nullptr;
  return rect != nullptr ? rect->rect().width * 0.5f : 0.0f;
}
