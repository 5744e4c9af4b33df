#pragma once
// kit2::Sprite: an Image named by its sprite's name, sized in whole units. A component owned by
// its object; the game resolves spriteName to a sprite.

#include <string>

#include "engine/ui/image.hpp"

namespace engine::ui::kit2 {

class Sprite : public ui::Image {
 public:
  std::string spriteName;

  // The rectangle's size rounded to whole units (0 without a rectangle).
  int width() const;
  int height() const;
  void setWidth(int w);
  void setHeight(int h);
};

}  // namespace engine::ui::kit2
