#pragma once
// AutoImage: an authoring aid that places a UI element from a mock-up's coordinates (at half the
// 1920 x 1080 reference screen) and adds the component its kind needs. Run by hand; in a running
// game it removes itself as soon as it wakes. Main thread only.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine::render {
class Sprite;
}

class AutoImage : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;
  static constexpr float ScreenX = 1920.0f;
  static constexpr float ScreenY = 1080.0f;

  enum class UITYPE : int { NONE = 0, SPRITE = 1, BUTTON = 2, RAWIMAGE = 3, TEXT = 4 };

  // Fields, in declared order.
  float Startx = 0.0f;
  float Starty = 0.0f;
  float Width = 0.0f;
  float Height = 0.0f;
  float RealWidth = 0.0f;   // 0: Width
  float RealHeight = 0.0f;  // 0: Height
  engine::Color Color = engine::Color::white();
  UITYPE UIType = UITYPE::SPRITE;
  std::shared_ptr<engine::render::Sprite> m_kSprite;

  void onWake() override;
  void DoFixPostion();
};
