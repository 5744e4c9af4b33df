#pragma once
// One-line movers of scene objects and UI elements: spinners (ZRRotate on physics steps,
// AxisRotate, Rotate about a target's vertical axis), facers (ZRLookAt, LookAtScript,
// BillboardPlan), RotateLink (copies a followed object's rotation each frame) and Tailmove (a
// tail piece that trails its parent). Components owned by their scene objects; main thread only.

#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

// Each physics step adds m_vAnlge x step time x m_fSpeed to the Euler angles.
class ZRRotate : public engine::Component {
 public:
  float m_fSpeed = 10.0f;
  engine::Vec3 m_vAnlge;  // Euler rates
  void onFixedUpdate() override;
};

// Each frame turns about m_vAxis (own axes) by m_fSpeed x frame time degrees.
class AxisRotate : public engine::Component {
 public:
  engine::Vec3 m_vAxis;
  float m_fSpeed = 10.0f;
  void onUpdate() override;
};

// Each frame turns about the world's vertical axis through m_gTarget by m_fSpeed x frame time.
class Rotate : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gTarget;
  float m_fSpeed = 20.0f;
  void onUpdate() override;
};

// After each frame's updates faces m_gTarget (when set).
class ZRLookAt : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gTarget;
  void onLateUpdate() override;
};

// Each frame faces the main camera.
class LookAtScript : public engine::Component {
 public:
  void onUpdate() override;
};

// After each frame's updates: with bFixUpDown only the yaw turns, away from the camera;
// otherwise faces the main camera.
class BillboardPlan : public engine::Component {
 public:
  bool bFixUpDown = false;
  void onLateUpdate() override;
};

// On start a non-empty GlobalValue names the followed object; each frame the rotation takes the
// followed object's.
class RotateLink : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_LinkPostion;
  std::string GlobalValue;
  void onStart() override;
  void onUpdate() override;
};

// A tail piece: on start a random offset behind the parent, a random rotation and half scale;
// each frame it eases towards them.
class Tailmove : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gParent;
  float m_fSpeed = 10.0f;
  engine::Vec3 m_vPos;
  engine::Quat m_vRot;
  void onStart() override;
  void onUpdate() override;
  // Jumps to the parent's local position + m_vPos.
  void MoveStop();
};
