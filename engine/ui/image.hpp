#pragma once
// Image: a sprite drawn in a rectangle; TextureImage: a whole texture (or a uv part of it), or
// what a camera draws into its target.
// Components owned by their object; the sprite and texture are shared resources.

#include <memory>

#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  std::shared_ptr<render::Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // side or corner the fill starts from (0 left / bottom / first corner)
  float fillAmount = 1.0f;  // 0..1, Filled only
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Sizes the rectangle to the sprite's pixels over its pixels-per-unit (100 when none).
  void setNativeSize();
  // fillAmount clamped to 0..1 (NaN reads 0).
  float clampedFill() const;
};

class TextureImage : public Graphic {
 public:
  render::TexturePtr texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
  // A camera whose target is shown in place of texture while it has one.
  Ref<render::Camera> camera;

  // The texture drawn: the camera's target, else texture.
  render::TexturePtr shown() const;
};

}  // namespace engine::ui
