#pragma once
// ZRMove: the homing motion of a thing that flies toward a target, asked once per frame for its
// displacement. A plain value owned by the mover (explosions that follow their target); once
// stopped it stays stopped.

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"

class ZRMove {
 public:
  // Start and target are held weakly: when either is gone the motion stops.
  ZRMove(engine::SceneObject* tStart, engine::SceneObject* tTarget, const engine::Vec3& vCurve, float fSpeed,
         float fAcelSpeed, float fCurLifetime = 0.5f, float fCurSpeed = 1.0f);

  // This frame's displacement for the mover to add to its position; zero once arrived.
  engine::Vec3 GetMove();

  engine::Ref<engine::SceneObject> m_tStart;
  engine::Ref<engine::SceneObject> m_tTarget;
  float m_fStarttime = 0.0f;
  float m_fSpeed = 0.0f;
  float m_fAcelSpeed = 0.0f;
  engine::Vec3 m_vCurve;
  float m_fPrevdist = 0.0f;
  engine::Vec3 m_vDir;
  engine::Vec3 m_vStart;
  float m_fCurLifetime = 0.5f;
  float m_fCurSpeed = 1.0f;
  float m_fTargetDist = 0.0f;
  bool m_bStop = false;
};
