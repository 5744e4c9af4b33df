#pragma once
// UIOverlayPos: keeps a screen element over a 3D target each frame, one of nine corners of the
// element on the target's screen point, with extra canvas and world offsets and an optional
// frame-rate independent easing. Without a target the element stays where it is. The aim
// cursor's marker, the enemy focus marker and the pointing help use it. A component on a UI
// element under a canvas; main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class UIOverlayPos : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;

  enum class Anchor { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  // Fields, in declared order.
  float Xanchor = 0.0f;  // recomputed each frame from UIAnchor
  float Yanchor = 0.0f;
  Anchor UIAnchor = Anchor::TopLeft;
  float Xoff = 0.0f;  // extra offset, canvas units
  float Yoff = 0.0f;
  float Xcor = 0.0f;  // world offset added to the target's position
  float Ycor = 0.0f;
  float Zcor = 0.0f;
  float Xrot = 0.0f;  // rotation and scale values nothing reads
  float Yrot = 0.0f;
  float Zrot = 0.0f;
  float Xsc = 1.0f;
  float Ysc = 1.0f;
  float Zsc = 1.0f;
  bool m_bFollow = false;  // ease towards the target instead of jumping
  float m_fSpeed = 10.0f;  // easing rate
  engine::Ref<engine::SceneObject> m_gTarget;  // the 3D target; none: the element stays put
  engine::Vec2 m_vPos;                         // the target's position in canvas units

  // Xanchor, Yanchor from UIAnchor and the element's size.
  void SetAnchor();
  // m_vPos from the main camera's view of the target and the canvas size.
  void OnAlways();

  void onLateUpdate() override;
};
