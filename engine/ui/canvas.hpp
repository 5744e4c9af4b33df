#pragma once
// Canvas: the root of a UI element tree and how it meets the screen; CanvasScale: how a root
// canvas's units relate to pixels. Components owned by their object. The UI system lays root
// canvases out at the layout pass: an overlay canvas spans the screen in pixels, a camera canvas
// fills its camera's view at planeDistance, a world canvas keeps the pose and size it was given.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine::ui {

class Graphic;

enum class RenderMode { Overlay, Camera, World };

class Canvas : public Component {
 public:
  static constexpr bool kUiComponent = true;

  RenderMode mode = RenderMode::Overlay;
  // Camera mode: the camera it fills (empty: drawn as an overlay). World mode: the camera its
  // events are seen through (empty: Camera::main()).
  Ref<render::Camera> camera;
  float planeDistance = 100.0f;
  int sortingOrder = 0;  // higher draws later and is hit first

  Canvas() = default;
  // A copy takes the settings, not the layout results.
  Canvas(const Canvas& other);

  void onEnable() override;
  void onDisable() override;

  // No enabled Canvas above it.
  bool isRoot() const;
  // This canvas or the nearest enabled one above that is a root.
  Canvas* rootCanvas();
  // Canvas units to pixels, from the last layout (1 before the first).
  float scaleFactor() const { return scaleFactor_; }
  // The camera events on this canvas are seen through; null for overlays (pixels map directly).
  render::Camera* eventCamera() const;
  // Graphics in draw order (back to front) as of the last layout pass.
  const std::vector<Graphic*>& graphics() const { return graphics_; }

  // Places a root canvas (size, pose) and collects its graphics; the UI system calls it.
  void layoutRoot();

  // Enabled canvases on active objects, in enable order.
  static const std::vector<Canvas*>& active();

 private:
  float scaleFactor_ = 1.0f;
  std::vector<Graphic*> graphics_;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScale : public Component {
 public:
  static constexpr bool kUiComponent = true;

  ScaleMode mode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;                 // constant mode
  Vec2 referenceResolution{800.0f, 600.0f}; // scale-with-screen mode
  float match = 0.0f;                       // 0 width, 1 height

  // Canvas units to pixels for a surface of w x h pixels:
  // exp(lerp(ln(w / rw), ln(h / rh), match)) with the screen, scaleFactor when constant.
  float scaleFor(float width, float height) const;
};

}  // namespace engine::ui
