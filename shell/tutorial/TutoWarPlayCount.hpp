#pragma once
// TutoWarPlayCount: the tutorial's war-play counter, a scene script that a war stage's
// production enables once a play; the UI visibility switches read the count to show some
// controls only after a number of plays. Main thread only.

#include <cstdint>

#include "engine/scene/component.hpp"

class TutoWarPlayCount : public engine::Component {
 public:
  static inline std::int32_t g_Count = 0;  // war plays counted

  // Once the game has started, each enable counts one play (and says so in the developer log).
  void onEnable() override;
};
