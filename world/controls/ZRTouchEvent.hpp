#pragma once
// ZRTouchEvent: touch gestures inside a box, for a subscriber. Each frame it zooms the main camera
// by a pinch (fingers apart narrow the view) or the mouse wheel (a positive value widens it),
// within [ZoomMinBound, ZoomMaxBound]. Run, called each frame by a subscriber that wants the
// events, turns the touches inside the box into release, long-press, drag and pinch events; a
// release raises TouchUpFuc whether or not the touch dragged.
//
// The box is the object's box collider, taken at start: its centre is a screen-centred position
// and its size the box's extent in pixels. Component owned by its scene object. Main thread only.

#include <functional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine::physics {
class BoxShape;
}

class ZRTouchEvent : public engine::Component {
 public:
  using DgTouchUpFuc = std::function<void(const engine::Vec3& vPos)>;
  using DgTouchLongDowning = std::function<void(const engine::Vec3& vPos)>;
  using DgTouchDraging = std::function<void(const engine::Vec3& vDrag)>;
  using DgTouchScale = std::function<void(bool bflag)>;

  // Fields, in declared order.
  bool m_bDrag = false;
  bool m_bDown = false;
  float m_fTouchDist = 0.0f;  // finger gap of the last pinch frame
  float m_fStartTimer = 0.0f;  // time of the press; 0 = no press timing
  float m_fLongDownTime = 0.5f;
  float m_fDistSencer = 1.0f;  // pixels that make a press a drag
  engine::Vec3 m_vPreVector;
  engine::Ref<engine::physics::BoxShape> m_bCollider;
  DgTouchUpFuc TouchUpFuc;
  DgTouchLongDowning TouchLongDowning;
  DgTouchDraging TouchDraging;
  DgTouchScale TouchScaleFuc;
  float ZoomMinBound = 0.1f;
  float ZoomMaxBound = 179.9f;
  float MouseZoomSpeed = 15.0f;
  float TouchZoomSpeed = 0.1f;

  void onStart() override;
  void onUpdate() override;
  void Zoom(float deltaMagnitudeDiff, float speed);
  // Whether the screen point lies in the box, bounds included.
  bool CheckBox(const engine::Vec3& vPos) const;
  void Clear();
  void Run();
};
