#pragma once
// TutoWarPlayCount: the tutorial's war-play counter, a scene script. What stands so far is the
// count the UI visibility switches read; its counting comes with the tutorial stages. Main
// thread only.

#include <cstdint>

#include "engine/scene/component.hpp"

class TutoWarPlayCount : public engine::Component {
 public:
  static inline std::int32_t g_Count = 0;  // war plays counted
};
