/*
 * Moves and turns the cameras from the engine's update callbacks: ZRCamera and CameraMoving in the
 * fixed step, ZRCamManger and ZRLightFocus in the frame update. The two ship cameras ease by an
 * exponential share of the remaining way. The lobby glide keeps its own position and rotation and
 * writes them to its camera. It stands still until Begin has set both ends of the first leg;
 * onStart alone just restores the path index and position.
 */
#include "world/controls/ZRCamera.hpp"

#include <algorithm>
#include <cmath>

#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "world/profile/ZRHeroManager.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {

engine::Transform* MainCamera() {
  engine::render::Camera* camera = engine::render::Camera::main();
  return camera != nullptr ? &camera->transform() : nullptr;
}

// dt x speed for short frames, yet the same path at low frame rates (no clamp, no overshoot).
float Closing(float dt, float speed) { return 1.0f - std::exp(-dt * speed); }

// Falls back to the engine log while no debug manager exists.
void DebugLog(const std::string& text) {
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) {
    debug->Log(text);
  } else {
    engine::log::info(text);
  }
}

}  // namespace

// --- ZRCamera ----------------------------------------------------------------------------------------

void ZRCamera::onFixedUpdate() {
  // The global stop flag freezes both the turning and the pull for this step.
  if (ZRGlobal::g_bStopHeroCamera) return;
  engine::Transform* camera = MainCamera();
  if (camera == nullptr) return;
  if (SceneObject* look = m_gLookAt.get()) camera->lookAt(look->transform().position());
  CheckDist();
}

void ZRCamera::CheckDist() {
  engine::Transform* camera = MainCamera();
  SceneObject* anchor = m_gCamPos.get();
  if (camera == nullptr || anchor == nullptr) return;
  const Vec3 target = anchor->transform().position();
  if (Vec3::distance(target, camera->position()) < m_fMinDist) return;
  // With dt 0.02 and speed 10 the share is 1 - e^-0.2, about 0.18 of the remaining way.
  camera->setPosition(Vec3::lerp(camera->position(), target, Closing(engine::Time::delta(), m_fSpeed)));
}

// --- ZRCamManger -------------------------------------------------------------------------------------

void ZRCamManger::onStart() {
  if (SceneObject* camera = m_gMain.get()) camera->keepAcrossLoads();
}

void ZRCamManger::onUpdate() {
  if (m_Type == 0) Follow();
}

void ZRCamManger::Follow() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRObject* hero = profile != nullptr ? profile->GetHero() : nullptr;
  SceneObject* camera = m_gMain.get();
  if (hero == nullptr || camera == nullptr) return;
  const float dt = engine::Time::delta();
  const Vec3 ship = hero->transform().position();
  const Vec3 p = ship - hero->transform().forward() * m_fmindist;
  // The base point takes x and z from behind the ship but a fixed height, so a climbing ship does
  // not lift it.
  const Vec3 base{p.x, m_fHeight, p.z};
  const Vec3 goal = base + (ship - base).normalized() * m_fDist;
  engine::Transform& tr = camera->transform();
  tr.setPosition(Vec3::lerp(tr.position(), goal, Closing(dt, m_followSpeed)));
  const Vec3 look = ship - tr.position();
  // A camera exactly at the ship has no direction to look in, so it keeps its rotation.
  if (look == Vec3::zero()) return;
  tr.setRotation(engine::Quat::lerp(tr.rotation(), engine::Quat::lookRotation(look), Closing(dt, m_followRotate)));
}

// --- CameraMoving ------------------------------------------------------------------------------------

int CameraMoving::PointCount() const {
  const SceneObject* path = m_tCamPath.get();
  return path != nullptr ? path->childCount() : 0;
}

// Null without a path object. The callers check PointCount first and keep the index within it,
// because they use the result unchecked.
engine::Transform* CameraMoving::Point(int n) const {
  const SceneObject* path = m_tCamPath.get();
  SceneObject* point = path != nullptr ? path->child(n) : nullptr;
  return point != nullptr ? &point->transform() : nullptr;
}

void CameraMoving::onStart() {
  const int count = PointCount();
  if (count == 0) return;
  const auto& prefs = engine::Runtime::current().preferences();
  // Without a stored value the path starts at kFirstPoint; on a path of 20 points that 35 is out
  // of range too and becomes 0.
  int n = prefs.has(kPrefKey) ? prefs.getInt(kPrefKey, kFirstPoint) : kFirstPoint;
  // A stored value is outside input: out of range restarts the path.
  if (n >= count || n < 0) n = 0;
  m_nCount = n;
  m_vPos = Point(n)->position();
}

void CameraMoving::Begin() {
  const int count = PointCount();
  if (count == 0) return;
  m_bStart = true;
  engine::Runtime::current().preferences().setInt(kPrefKey, m_nCount + 1);
  // The index is clamped before it picks the starting point, since m_nCount is a public field and
  // may lie outside the path.
  m_nCount = std::clamp(m_nCount, 0, count - 1);
  const engine::Transform* from = Point(m_nCount);
  m_vPos = from->position();
  m_qNow = from->rotation();
  m_nCount += 1;
  // The path is a ring: on 40 points, a start at 39 heads for 0.
  if (m_nCount >= count) m_nCount = 0;
  const engine::Transform* to = Point(m_nCount);
  m_vEnd = to->position();
  m_qEnd = to->rotation();
  DebugLog(from->object().name() + " ->  " + to->object().name());
}

void CameraMoving::GetNext() {
  const int count = PointCount();
  if (count == 0) return;
  // The increment below may leave m_nCount equal to the count, so the wrap to the first point
  // happens here on the next call.
  if (m_nCount >= count || m_nCount < 0) m_nCount = 0;
  const engine::Transform* to = Point(m_nCount);
  m_vEnd = to->position();
  m_qEnd = to->rotation();
  m_nCount += 1;
  DebugLog("Next " + to->object().name() + " Count : " + std::to_string(m_nCount));
  // The stored number can lie past the end of the path; onStart turns such a value back into 0.
  engine::Runtime::current().preferences().setInt(kPrefKey, m_nCount + 1);
}

void CameraMoving::onFixedUpdate() {
  SceneObject* camera = m_Camera.get();
  if (!m_bStart || camera == nullptr || PointCount() == 0) return;
  const float t = engine::Time::delta() * m_fSpeed;
  // The fraction applies to what is left of the leg, so the glide slows as it nears the point and
  // would hardly arrive. That is why the next point is taken from kNextDist away.
  m_qNow = engine::Quat::lerp(m_qNow, m_qEnd, t);
  m_vPos = Vec3::lerp(m_vPos, m_vEnd, t);
  // Position and rotation come from the fields, so a move made to this camera elsewhere is
  // overwritten in the next step.
  camera->transform().setPosition(m_vPos);
  camera->transform().setRotation(m_qNow);
  if (Vec3::distance(m_vPos, m_vEnd) < kNextDist) GetNext();
}

// --- ZRLightFocus ------------------------------------------------------------------------------------

void ZRLightFocus::onStart() {
  if (ZRMapManager* maps = ZRMapManager::Instance()) maps->m_bHeroLight = false;
}

void ZRLightFocus::onUpdate() {
  ZRMapManager* maps = ZRMapManager::Instance();
  if (maps == nullptr) return;
  if (SceneObject* target = m_gTarget.get()) {
    const Vec3 p = target->transform().position();
    // The casts cut towards zero: 12.9 becomes 12 and -0.5 becomes 0.
    maps->SetLight(static_cast<int>(p.x), static_cast<int>(p.z));
  } else if (ZRVexalLib::ZRLib::IsString(m_szTarget)) {
    // Runs only while the reference is empty, so a found target costs no further search, and a
    // destroyed one is looked up by name again. The light follows from the next frame on.
    m_gTarget = ZRGlobal::FindObject(m_szTarget);
  }
}

void ZRLightFocus::onDisable() {
  if (ZRMapManager* maps = ZRMapManager::Instance()) maps->m_bHeroLight = true;
}
