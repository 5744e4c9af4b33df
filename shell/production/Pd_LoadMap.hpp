#pragma once
// Pd_LoadMap: a production step that, on its first frame, enters the stage map: the
// multiplayer world's map in the space map's multiplayer view, else the map of the player's
// current stage, under the loading cover in map-load mode; then the play page's environment,
// and its page ends. A component of production templates; main thread only.

#include "engine/scene/component.hpp"

class Pd_LoadMap : public engine::Component {
 public:
  void onStart() override { LoadMap(); }
  void LoadMap();
  // The map the step loads now.
  static int MapID();
};
