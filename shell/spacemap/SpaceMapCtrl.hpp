#pragma once
// SpaceMapCtrl: the drag control that pans the main camera over the space map's galaxy. A drag
// pans at the pan speed (which each galaxy view sets) in the direction from its start point to
// the pointer, whatever the distance; its end selects the planet nearest the camera. A
// component on its UI panel, which takes the drag events; main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_target.hpp"

class SpaceMapCtrl : public engine::Component, public engine::ui::PointerTarget {
 public:
  static constexpr float kMinFieldOfView = 24.0f;
  static constexpr float kMaxFieldOfView = 80.0f;

  // Fields, in declared order.
  float TouchZoomSpeed = 0.1f;
  float MouseZoomSpeed = 5.0f;
  float m_fSpeed = 10.0f;                 // pan speed of a drag, units per second
  engine::Vec2 m_vCamStart;               // the drag's start point on the panel (world x, y)
  engine::SceneObject* m_gPan = nullptr;  // the panel: this object, taken on waking

  void onWake() override;

  // The pointer's press and release and the frame do nothing; the drag does the work.
  void onBeginDrag(const engine::ui::PointerEvent& e) override;
  void onDrag(const engine::ui::PointerEvent& e) override;
  void onEndDrag(const engine::ui::PointerEvent& e) override;
  bool acceptsDrag() const override { return true; }

  void CamBegin(const engine::Vec2& vPos) { m_vCamStart = vPos; }
  // Pans the main camera toward the panel point vPos as seen from the drag's start: a point at
  // the start moves nothing.
  void CamMove(const engine::Vec2& vPos);
  // Two fingers pinching, or the mouse wheel, change the main camera's field of view within
  // kMinFieldOfView..kMaxFieldOfView.
  void TouchZoom();
  void Zoom(float fDiff, float fSpeed);

 private:
  // The pointer on the panel's plane, in world space; false when it misses the plane.
  bool PanPoint(const engine::ui::PointerEvent& e, engine::Vec2* vPos) const;
};
