#pragma once
// SpaceMapCtrl: the drag control that pans the main camera over the space map's galaxy. What
// stands so far is its pan speed, which each galaxy view sets; the drags, the zoom and the
// nearest-planet check at a drag's end come with the space map controls. A component on its UI
// panel; main thread only.

#include "engine/scene/component.hpp"

class SpaceMapCtrl : public engine::Component {
 public:
  float m_fSpeed = 10.0f;  // pan speed of a drag, units per second
};
