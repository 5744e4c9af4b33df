#pragma once
// UIOverlayPos: keeps a screen element over a 3D target. What stands so far is its target and
// horizontal offset, which the aim cursor, the enemy marker and the popups set; the per-frame
// placement (anchor corner, offsets, easing) comes with the overlay itself. A component on a UI
// element; main thread only.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class UIOverlayPos : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;

  float Xoff = 0.0f;  // extra horizontal offset, canvas units
  engine::Ref<engine::SceneObject> m_gTarget;  // the 3D target; none: the element stays put
};
