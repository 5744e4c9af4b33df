#pragma once
// Pd_MapRotate: a production step that, on its first frame, turns the map planet to the next
// stage (ZRMapManager::Rotate). It leaves its page running. A component of production templates;
// main thread only.

#include "engine/scene/component.hpp"

class Pd_MapRotate : public engine::Component {
 public:
  void onStart() override;
};
