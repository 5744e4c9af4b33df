#pragma once
// ZRRotateHeightCtrl: the combined turn-and-height pad of an older layout. Its height part moves
// the ship's transform directly each physics step while climb input is held, never below the
// tallest terrain column under the ship's footprint plus 3 nor above m_fMaxnHeight.
//
// Component owned by its screen element. Main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class ZRRotateHeightCtrl : public engine::Component {
 public:
  // Fields, in declared order.
  float m_fRotSpeed = 10.0f;
  engine::Vec3 m_vPos;
  bool m_bDrag = false;
  float m_fStartTime = 0.0f;
  engine::Ref<engine::SceneObject> m_tHero;  // the player ship, taken at start
  float m_fHeightSpeed = 2.0f;
  float m_fMinHeight = 5.0f;
  float m_fMaxnHeight = 100.0f;
  float m_fHeightDir = 0.0f;

  void onStart() override;
  void onFixedUpdate() override { HeightUpdate(); }
  void HeightMove(const engine::Vec3& vDir) { m_fHeightDir = vDir.y; }
  void HeightUpdate();
  void CalMinHeight();
};
