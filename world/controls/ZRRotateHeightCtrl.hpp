#pragma once
// ZRRotateHeightCtrl: the combined turn-and-height pad of an older layout. A press held and
// dragged 10 units or more from where it landed turns the ship by the drag's sideways part and
// sets the climb input from its upward part; the release clears the climb. Its height part moves
// the ship's transform directly each physics step while climb input is held, never below the
// tallest terrain column under the ship's footprint plus 3 nor above m_fMaxnHeight.
//
// Component owned by its screen element; its touch area's press and drag events reach OnPress
// and OnNGMouseDrag. Main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class ZRRotateHeightCtrl : public engine::Component {
 public:
  static constexpr float kDragDist = 10.0f;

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
  // The touch area's press event: true on press, false on release.
  void OnPress(bool bPressed) { bPressed ? OnNGMouseDown() : OnNGMouseUp(); }
  void OnNGMouseDown();
  void OnNGMouseUp();
  void OnNGMouseDrag();
  void RotateFuc(const engine::Vec3& vDir);
  void onFixedUpdate() override { HeightUpdate(); }
  void HeightMove(const engine::Vec3& vDir) { m_fHeightDir = vDir.y; }
  void HeightUpdate();
  void CalMinHeight();
};
