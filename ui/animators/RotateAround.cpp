/*
 * Moves the object along its orbit once per update: OnceRun measures the radius, RotateRound
 * advances the yaw, and _SetAngle turns that yaw into a position. m_bStop gates this path, while
 * m_bEndFlag makes RotateRound look for the requested yaw.
 */
#include "ui/animators/RotateAround.hpp"

#include <utility>

#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRMath.hpp"

using ZRVexalLib::ZRMath;

void RotateAround::SetAngle(float fYaw, CallBackFunction cbfunc) {
  m_CBFunction = std::move(cbfunc);
  m_fEndYaw = fYaw;
  m_bEndFlag = true;
  m_bStop = false;
  setEnabled(true);
}

void RotateAround::ResetAngle(float fYaw, CallBackFunction cbfunc) {
  _SetAngle(fYaw);
  m_bEndFlag = false;
  m_bStop = true;
  setEnabled(false);
  if (cbfunc) cbfunc();
}

void RotateAround::ResetPlay() {
  m_bStop = false;
  m_bEndFlag = false;
  setEnabled(true);
}

void RotateAround::_SetAngle(float fAngle) {
  m_fAngle = fAngle;
  const engine::SceneObject* target = Target.get();
  if (target == nullptr) return;
  transform().setPosition(target->transform().position() +
                          ZRMath::CalYaw(fAngle, engine::Vec3::forward()) * m_fDist);
}

void RotateAround::OnceRun() {
  if (m_bOnce) return;
  const engine::SceneObject* target = Target.get();
  if (target == nullptr) return;
  m_vStart = transform().position();
  m_fDist = (m_vStart - target->transform().position()).magnitude();
  m_bOnce = true;
}

void RotateAround::RotateRound() {
  float a = m_fAngle + m_fSpeed * engine::Time::delta();
  // With m_fEndYaw at 90, a step that reaches 85 is close enough: the yaw snaps to 90 and the
  // orbit halts.
  if (m_bEndFlag && ZRMath::IsEqualAnlge(a, m_fEndYaw, kStopRange)) {
    a = m_fEndYaw;
    m_bEndFlag = false;
    m_fAngle = a;
    // The halt is recorded before the callback runs, so a SetAngle made inside it can clear
    // m_bStop and keep orbiting.
    m_bStop = true;
    if (m_CBFunction) {
      // A copy runs: the callback may arm a new one in its place.
      const CallBackFunction fn = m_CBFunction;
      fn();
    }
    // Read back because the callback may have moved the yaw through ResetAngle.
    a = m_fAngle;
  }
  _SetAngle(a);
}

void RotateAround::onEnable() {
  m_bStop = false;
  m_bOnce = false;
}

void RotateAround::onUpdate() {
  if (m_bStop || Target.get() == nullptr) return;
  OnceRun();
  RotateRound();
}
