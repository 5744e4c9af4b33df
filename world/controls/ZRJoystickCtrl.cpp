/*
 * Turns pointer drags into ship moves and holds the arithmetic behind them. A drag event is
 * converted to a point on the pad; JoyBegin fixes the origin and radius, JoyRun derives a
 * direction for Move and places the knob, and JoyStop calls MoveStop and sends the knob home.
 * Move, MoveStop and GetRadius are virtual, so a derived stick can change the effect and keep this
 * path. JoyBegin has to run before JoyRun, which measures from the origin and radius it stored.
 */
#include "world/controls/ZRJoystickCtrl.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/kit2/sprite.hpp"
#include "engine/ui/screen_conversion.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/weapons/ShootCursor.hpp"

using engine::Vec2;
using engine::Vec3;
using engine::input::Input;

namespace {
// The stepped clock keeps game time in double; a float press time may read a hair short.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

// --- ZRStick -----------------------------------------------------------------------------------------

Vec2 ZRStick::Direction(const Vec2& vStart, const Vec2& vTouch, bool bFixX) {
  // Dropping x after normalising leaves only the vertical share: a drag of (3, 4) gives (0.6,
  // 0.8), or (0, 0.8) when locked.
  Vec2 d = (vTouch - vStart).normalized();
  if (bFixX) d.x = 0.0f;
  return d;
}

Vec3 ZRStick::Knob(const Vec2& vStart, const Vec2& vTouch, const Vec2& vDir, float fRadius) {
  // With a radius of 10, a touch 50 away at (30, 40) puts the knob at (6, 8).
  const float len = std::min((vTouch - vStart).magnitude(), fRadius);
  return {vDir.x * len, vDir.y * len, 0.0f};
}

// y = 0 counts as forward, so even a zero direction gives (0, 0, 1).
Vec3 ZRStick::MoveVector(const Vec2& vDir) { return {vDir.x, 0.0f, vDir.y >= 0.0f ? vDir.y + 1.0f : vDir.y}; }

ZRAction* ZRStick::HeroAction() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRObject* hero = profile != nullptr ? profile->GetHero() : nullptr;
  return hero != nullptr ? hero->object().getComponent<ZRAction>() : nullptr;
}

bool ZRStick::IsTap(float fStartTime, float fLimit) {
  // With a 0.2 s limit, a press measured at 0.199995 s is past the 0.19999 bound and is not a tap.
  return fStartTime > 0.0f && engine::Time::now() - fStartTime < fLimit - kTimeSlack;
}

bool ZRStick::Shoot() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  // dynamic_cast on a null pointer gives null, so one test below covers no profile, no hero and a
  // hero that is not a ZRAirObject.
  auto* hero = dynamic_cast<ZRAirObject*>(profile != nullptr ? profile->GetHero() : nullptr);
  const engine::render::Camera* cam = engine::render::Camera::main();
  if (hero == nullptr || cam == nullptr) return false;
  engine::physics::RayHit hit;
  if (!engine::physics::Physics::rayCast(cam->screenPointToRay(Input::mousePosition()), hit, engine::math::kInfinity,
                                         kShootMask, engine::physics::Triggers::Ignore)) {
    return false;
  }
  hero->Shoot(true, hit.point, nullptr);
  if (ShootCursor* cursor = ShootCursor::Instance()) cursor->Begin(ZRVexalLib::ZRMath::ConvertByMousePos());
  return true;
}

void ZRStick::Zoom(float deltaMagnitudeDiff, float speed) {
  engine::render::Camera* cam = engine::render::Camera::main();
  if (deltaMagnitudeDiff == 0.0f || cam == nullptr) return;
  // A positive difference, as when fingers close, widens the view: from 60, a difference of 20 at
  // speed 0.1 gives 62.
  cam->fieldOfView = std::clamp(cam->fieldOfView + deltaMagnitudeDiff * speed, kMinFov, kMaxFov);
}

float ZRStick::PinchDiff() {
  if (Input::touchCount() != 2) return 0.0f;
  const engine::input::Touch a = Input::touch(0);
  const engine::input::Touch b = Input::touch(1);
  const float prev = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
  return prev - (a.position - b.position).magnitude();
}

float ZRStick::SpriteRadius(const engine::SceneObject* gPan) {
  const auto* sprite = gPan != nullptr ? gPan->getComponent<engine::ui::kit2::Sprite>() : nullptr;
  return sprite != nullptr ? static_cast<float>(sprite->width() / 2) : 0.0f;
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
  // Read once per drag, so a pad resized in mid-drag keeps its old travel until the next JoyBegin.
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
    // Drops tweens already running on the knob, so that only the new return tween moves it.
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

// Without a pad or its rect the radius is 0, which makes Knob return zero and pins the knob to the
// centre.
float ZRJoystickCtrl::GetRadius() {
  const engine::SceneObject* pan = m_gPan.get();
  const engine::UiRect* rect = pan != nullptr ? pan->rect() : nullptr;
  return rect != nullptr ? rect->rect().width * 0.5f : 0.0f;
}
