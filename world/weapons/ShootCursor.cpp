/*
 * Moves the aiming cursor, turns its screen place into world points and block cells with camera
 * rays, and locks on to targets. While it is enabled, ISearchTarget looks for a target each frame,
 * but only in auto mode and while m_bMoved is false. Begin turns auto mode off for a manual tap,
 * and AutoStart turns it on again. SetTarget stores the lock, while DetectEnemy and NotEnemy
 * animate the corner images, with m_bMoveCursorflag allowing one pulse at a time.
 */
#include "world/weapons/ShootCursor.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/image.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

using engine::SceneObject;
using engine::Vec3;
using engine::physics::Physics;
using engine::physics::RayHit;
using engine::physics::Triggers;
using ZRVexalLib::ZRLib;
using ZRVexalLib::ZRMath;

namespace {

// The point where the ray from the main camera through a screen point meets the masked layers.
bool ScreenRay(const Vec3& vScreen, std::uint32_t mask, RayHit& hit) {
  const engine::render::Camera* cam = engine::render::Camera::main();
  if (cam == nullptr) return false;
  return Physics::rayCast(cam->screenPointToRay(vScreen), hit, engine::math::kInfinity, mask, Triggers::Ignore);
}

engine::ui::Image* ImageOf(SceneObject& o) { return o.getComponentInChildren<engine::ui::Image>(true); }

// Cuts toward zero: 3.9 gives 3 and -3.9 gives -3.
float Whole(float v) { return static_cast<float>(engine::math::truncToInt(v)); }

}  // namespace

void ShootCursor::onEnable() {
  // Without a map the cursor stays passive: no flash, no marker and no search until it is enabled
  // again.
  if (!g_kServices.IsMapManager || !g_kServices.IsMapManager()) return;
  FlashAimbox(kFlash, 2.0f);
  if (SceneObject* select = m_gSelect.get()) select->setActive(true);
  startRoutine(ISearchTarget(), "ISearchTarget");
}

void ShootCursor::onDisable() {
  if (SceneObject* select = m_gSelect.get()) select->setActive(false);
}

// --- Placing ----------------------------------------------------------------------------------

void ShootCursor::Begin(const Vec3& vPos) {
  // Holds the search in ISearchTarget off until ResetPos clears it.
  m_bMoved = true;
  engine::tween::moveLocal(transform(), vPos, 0.3f);
  // The cell under the tap, not under the cursor, which only starts moving there.
  FindBlockAt(ZRMath::ConvertMousePos(vPos));
  _AutoStart = false;
  m_gTarget = nullptr;
  // FindTargetFunc prefers this enemy, so leaving it set would bring the old target back once the
  // search resumes.
  if (ZRHero* hero = ZRHero::Instance()) hero->m_gEnemy = nullptr;
  SetTarget(nullptr);
  // Drops a return still pending from an earlier tap, so the 10 seconds count from the newest one.
  cancelCalls();
  callLater([this] { ResetPos(); }, 10.0f, "ResetPos");
}

void ShootCursor::SetPos(const Vec3& vPos) {
  // Cancels the pending return, which would otherwise pull the cursor away from the new place.
  cancelCalls();
  engine::tween::moveLocal(transform(), vPos, 0.3f);
}

void ShootCursor::ResetPos() {
  m_bMoved = false;
  engine::tween::moveLocal(transform(), Vec3{0.0f, 120.0f, 0.0f}, 0.7f);
}

void ShootCursor::AutoStart() {
  // Only the switch into auto mode flashes and sends the cursor back; repeated calls leave a
  // running search undisturbed.
  if (!_AutoStart) {
    FlashAimbox(kFlash, 2.0f);
    ResetPos();
  }
  _AutoStart = true;
}

// --- Aim points -------------------------------------------------------------------------------

Vec3 ShootCursor::GetTargetPos() {
  // A target that has been destroyed resolves to null, and the aim falls back to the point under
  // the cursor.
  if (ZRObject* target = m_gTarget.get()) return target->GetHitPos();
  return GetCenterPos();
}

Vec3 ShootCursor::GetCenterPos() const {
  RayHit hit;
  return ScreenRay(GetCursor(), kAimMask, hit) ? hit.point : Vec3::zero();
}

Vec3 ShootCursor::GetCursor() const { return ZRMath::ConvertMousePos(object()); }

Vec3 ShootCursor::GetSelectPos() const {
  const SceneObject* select = m_gSelect.get();
  return select != nullptr ? select->transform().localPosition() : Vec3::zero();
}

void ShootCursor::SetSelectPos(const Vec3& vPos) {
  if (SceneObject* select = m_gSelect.get()) select->transform().setLocalPosition(vPos);
}

Vec3 ShootCursor::FindBlock() { return FindBlockAt(GetCursor()); }

Vec3 ShootCursor::FindBlockAt(const Vec3& vScreen) {
  const ZRFaceMap* map = g_kServices.SelectMap ? g_kServices.SelectMap() : nullptr;
  if (map == nullptr) return Vec3::zero();
  RayHit hit;
  if (!ScreenRay(vScreen, kBlockMapMask, hit)) return Vec3::zero();
  const Vec3 cell = map->SelectPos(hit.point, hit.normal);
  const Vec3 whole{Whole(cell.x), Whole(cell.y), Whole(cell.z)};
  // Reached only on a hit; the early returns above leave the marker at its last cell.
  SetSelectPos(whole);
  return whole;
}

// --- Targets ----------------------------------------------------------------------------------

void ShootCursor::SetTarget(ZRObject* kObject) {
  m_gTarget = kObject;
  if (g_kServices.SetOverlayTarget) g_kServices.SetOverlayTarget(object(), kObject != nullptr ? &kObject->object() : nullptr);
  // Clearing the target leaves the corners alone; they return to rest through NotEnemy, from the
  // search loop or at the end of a pulse.
  if (kObject != nullptr) DetectEnemy();
}

ZRObject* ShootCursor::FindTarget() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  const ZRObject* hero = profile != nullptr ? profile->m_gHero.get() : nullptr;
  SceneObject* hub = ZRGlobal::g_kServices.GetAppObject ? ZRGlobal::g_kServices.GetAppObject() : nullptr;
  if (hero == nullptr || hub == nullptr) return nullptr;
  int w = 0;
  int h = 0;
  if (const SceneObject* box = m_tAimbox.get(); box != nullptr && box->rect() != nullptr) {
    w = engine::math::truncToInt(box->rect()->size().x);
    h = engine::math::truncToInt(box->rect()->size().y);
  }
  const Vec3 from = hero->GetPosition();
  // Serves as range limit and first best at once: an object has to be closer than 10,000 to be
  // found.
  float best = 10000.0f;
  ZRObject* found = nullptr;
  // The tests below change nothing in the scene: the list is walked as taken.
  for (ZRObject* o : hub->getComponentsInChildren<ZRObject>()) {
    // Depends on the order of the enum: types numbered above FAKEUSER are passed over, so the
    // place where a new type is inserted decides whether it can be locked.
    if (static_cast<int>(o->m_ObjectType) > static_cast<int>(ZREnum::ZROBJECTTYPE::FAKEUSER)) continue;
    if (o->IsHeroTeam() || ZRLib::IsOutScreen(w, h, &o->object())) continue;
    const float d = (o->GetPosition() - from).magnitude();
    if (d < best) {
      best = d;
      found = o;
    }
  }
  return found;
}

void ShootCursor::FindTargetFunc() {
  ZRObject* candidate = nullptr;
  // The ship's own enemy comes first and skips the distance and aim box tests that FindTarget
  // applies.
  if (const ZRHero* hero = ZRHero::Instance()) candidate = hero->m_gEnemy.get();
  if (candidate == nullptr) candidate = FindTarget();
  SetTarget(candidate);
}

// --- Lock display -----------------------------------------------------------------------------

void ShootCursor::FlashAimbox(const engine::Color& c, float fSeconds) {
  SceneObject* box = m_tAimbox.get();
  if (box == nullptr) return;
  for (engine::ui::Image* image : box->getComponentsInChildren<engine::ui::Image>(true)) {
    image->color = c;
    engine::tween::color(*image, kClear, fSeconds);
  }
}

void ShootCursor::DetectEnemy() {
  m_bDetectEnemy = true;
  // The search loop calls this each frame while a target is held, and SetTarget calls it too.
  // Returning here lets the running pulse finish instead of restarting it.
  if (m_bMoveCursorflag) return;
  m_bMoveCursorflag = true;
  bool bWatched = false;
  const std::size_t n = std::min<std::size_t>(m_kAims.size(), m_vDir.size());
  for (std::size_t i = 0; i < n; ++i) {
    SceneObject* corner = m_kAims[i].get();
    if (corner == nullptr) continue;
    // A rest tween still running would move the same corner as the pulse.
    if (m_kRestTweens[i]) m_kRestTweens[i]->kill();
    m_kRestTweens[i] = nullptr;
    // Four yoyo loops go out, back, out and back, so the corner ends where it began after four
    // times m_fMoveTime.
    engine::tween::TweenPtr pulse =
        engine::tween::moveLocal(corner->transform(), m_vDir[i] * -10.0f, m_fMoveTime)->loops(4, engine::tween::LoopKind::Yoyo);
    // One corner reports the end of the pulse for all of them.
    if (!bWatched) {
      // The pulse may end after the cursor is gone, so the callback holds a reference it can test
      // instead of a bare this.
      engine::Ref<ShootCursor> self(this);
      pulse->onComplete([self] {
        if (ShootCursor* cursor = self.get()) {
          cursor->m_bMoveCursorflag = false;
          // Puts the corners back to rest. If auto mode still holds a target, the next pass of the
          // search starts a new pulse.
          cursor->NotEnemy();
        }
      });
      bWatched = true;
    }
    if (engine::ui::Image* image = ImageOf(*corner)) image->color = kLocked;
  }
  // Without corners no pulse runs and none has to end.
  if (!bWatched) m_bMoveCursorflag = false;
  FlashAimbox(kFlash, 1.0f);
}

void ShootCursor::NotEnemy() {
  m_bDetectEnemy = false;
  const std::size_t n = std::min<std::size_t>(m_kAims.size(), m_vDir.size());
  for (std::size_t i = 0; i < n; ++i) {
    SceneObject* corner = m_kAims[i].get();
    if (corner == nullptr) continue;
    // Called every frame while nothing is locked: the newest rest tween replaces the last.
    if (m_kRestTweens[i]) m_kRestTweens[i]->kill();
    m_kRestTweens[i] = engine::tween::moveLocal(corner->transform(), m_vDir[i] * 10.0f, 1.0f);
    if (engine::ui::Image* image = ImageOf(*corner)) image->color = engine::Color::white();
  }
}

engine::Routine ShootCursor::ISearchTarget() {
  for (;;) {
    if (_AutoStart && !m_bMoved) {
      FindTargetFunc();
      if (IsTarget()) {
        DetectEnemy();
      } else {
        NotEnemy();
      }
    }
    // Waits on passes that skip the search too; without this the loop would never give control
    // back.
    co_await engine::nextFrame();
  }
}
