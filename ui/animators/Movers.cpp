/*
 * Moves or turns the component's own object a little per step, reading its target afresh each
 * time. Spinners scale their speed by the step's duration, so the pace does not depend on the
 * frame rate; facers and followers set the rotation outright, and Tailmove closes part of the
 * remaining gap. Where a target or the main camera is missing, the step is skipped.
 */
#include "ui/animators/Movers.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRMath.hpp"

using ZRVexalLib::ZRMath;

namespace {

const engine::Transform* MainCamera() {
  const engine::render::Camera* cam = engine::render::Camera::main();
  return cam != nullptr ? &cam->transform() : nullptr;
}

}  // namespace

void ZRRotate::onFixedUpdate() {
  // The angles are added one by one, not composed as rotations: a rate of (0, 9, 0) at speed 10
  // and a step of 0.02 s adds 1.8 to y.
  transform().setLocalEuler(transform().localEuler() + m_vAnlge * (engine::Time::fixedDelta() * m_fSpeed));
}

void AxisRotate::onUpdate() {
  const engine::Vec3 axis = m_vAxis.normalized();
  // A zero axis has no direction to turn about, so the rotation is left alone.
  if (axis.sqrMagnitude() == 0.0f) return;
  transform().setLocalRotation(transform().localRotation() *
                               engine::Quat::angleAxis(m_fSpeed * engine::Time::delta(), axis));
}

void Rotate::onUpdate() {
  const engine::SceneObject* target = m_gTarget.get();
  if (target == nullptr) return;
  // This moves the object along a circle as well as turning it; at speed 20 a frame of 0.02 s
  // covers 0.4 degrees.
  transform().rotateAround(target->transform().position(), engine::Vec3::up(), m_fSpeed * engine::Time::delta());
}

void ZRLookAt::onLateUpdate() {
  // Running late lets the target finish its own onUpdate movement for this frame first.
  if (const engine::SceneObject* target = m_gTarget.get()) transform().lookAt(target->transform().position());
}

void LookAtScript::onUpdate() {
  if (const engine::Transform* cam = MainCamera()) transform().lookAt(cam->position());
}

void BillboardPlan::onLateUpdate() {
  const engine::Transform* cam = MainCamera();
  if (cam == nullptr) return;
  if (!bFixUpDown) {
    transform().lookAt(cam->position());
    return;
  }
  engine::Vec3 e = transform().euler();
  // Only y is replaced, so the tilt in x and z survives. The camera is passed first, which makes
  // the yaw point from it towards this object.
  e.y = ZRMath::GetLookYaw(cam->position(), transform().position());
  transform().setRotation(engine::Quat::euler(e));
}

void RotateLink::onStart() {
  // The lookup happens once; with an empty name a link assigned beforehand stays in use.
  if (!GlobalValue.empty()) m_LinkPostion = ZRGlobal::FindObject(GlobalValue);
}

void RotateLink::onUpdate() {
  if (const engine::SceneObject* link = m_LinkPostion.get()) transform().setRotation(link->transform().rotation());
}

void Tailmove::onStart() {
  // Without a parent at start nothing is drawn: offset and rotation keep their defaults and the
  // scale is unchanged, even if a parent is set later.
  if (m_gParent.get() == nullptr) return;
  engine::Random& rnd = engine::globalRandom();
  // Each draw has its own statement because C++ leaves the evaluation order of function arguments
  // open, which would make the sequence vary for a given seed.
  const float back = rnd.range(0.2f, 0.4f);
  const float x = rnd.range(-0.2f, 0.2f);
  const float y = rnd.range(-0.2f, 0.2f);
  m_vPos = engine::Vec3{0, 0, -1} * back + engine::Vec3{x, y, 0};
  const float rx = rnd.range(0.0f, 360.0f);
  const float ry = rnd.range(0.0f, 360.0f);
  const float rz = rnd.range(0.0f, 360.0f);
  m_vRot = engine::Quat::euler(rx, ry, rz);
  transform().setLocalScale({0.5f, 0.5f, 0.5f});
}

void Tailmove::onUpdate() {
  const engine::SceneObject* parent = m_gParent.get();
  if (parent == nullptr) return;
  // The share of the gap closed this frame: speed 10 and 0.016 s give 0.16. The clamp stops a long
  // frame, 0.1 s or more here, from overshooting the goal.
  const float t = std::clamp(m_fSpeed * engine::Time::delta(), 0.0f, 1.0f);
  // Both positions are local, so the offset holds as drawn when the two objects share a hierarchy
  // parent. The parent's rotation does not turn it.
  const engine::Vec3 goal = parent->transform().localPosition() + m_vPos;
  const engine::Vec3 from = transform().localPosition();
  transform().setLocalPosition(from + (goal - from) * t);
  transform().setLocalRotation(engine::Quat::slerp(transform().localRotation(), m_vRot, t));
}

// Only the position jumps; the rotation stays wherever the easing has brought it.
void Tailmove::MoveStop() {
  if (const engine::SceneObject* parent = m_gParent.get()) {
    transform().setLocalPosition(parent->transform().localPosition() + m_vPos);
  }
}
