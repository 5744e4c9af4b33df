#pragma once
// CircleValue: shows slice m_Number of a circle cut into m_Count equal slices: its image is
// filled to one slice and the object turned to that slice each time it is enabled. A scene
// component on a UI image; main thread only.

#include <cstdint>

#include "engine/scene/component.hpp"

class CircleValue : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;

  std::int32_t m_Count = 0;   // number of slices
  std::int32_t m_Number = 0;  // which slice

  void onEnable() override { Make(); }
  // Nothing for a count below 1.
  void Make();
};
