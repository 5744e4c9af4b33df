#pragma once
// RenderBackend: where a renderer plugs in. The render system owns exactly one and calls it at
// the render step of each frame; it only reads the render data types. NullBackend is the
// headless default: it clears targets to camera backgrounds and lets tests paint known pixels.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::ui {
class Canvas;
}

namespace engine::render {

class Camera;
class RenderTarget;
struct SceneLook;

// What one frame draws: cameras by depth (creation order between equal depths), then overlay
// canvases. The pointers are valid during renderFrame only.
struct FrameView {
  std::vector<const Camera*> cameras;
  std::vector<const ui::Canvas*> canvases;
  const SceneLook* look = nullptr;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void renderFrame(const FrameView& view) = 0;
  // Copies `rect` (already inside the target) of a target (null = the screen) into out,
  // row-major from the bottom row; out holds rect.width * rect.height pixels.
  virtual void readTarget(const RenderTarget* target, RectInt rect, std::span<Color32> out) = 0;
  virtual void shutdown() {}
};

class NullBackend : public RenderBackend {
 public:
  // Called for every camera after its clear; target is null for the screen (paint it through
  // screenPixels()).
  std::function<void(const Camera&, RenderTarget*)> paintHook;

  void renderFrame(const FrameView& view) override;
  void readTarget(const RenderTarget* target, RectInt rect, std::span<Color32> out) override;

  // The headless screen, Screen::width() x Screen::height(), bottom row first; starts
  // (0, 0, 0, 0) and follows the Screen size. The cameras' clears of the screen are applied
  // when its pixels are next asked for (here, by readTarget or by a paint hook), so frames that
  // nobody reads cost no fill.
  std::span<Color32> screenPixels();
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  std::int64_t framesRendered() const { return frames_; }
  // Cameras the last frame visited, in order.
  const std::vector<const Camera*>& lastCameras() const { return lastCameras_; }

 private:
  void fitScreen();
  void flushScreenClears();
  struct Clear {
    Rect rect;
    Color32 color;
  };
  std::vector<Clear> pendingScreenClears_;  // in camera order, not yet on screen_
  std::vector<Color32> screen_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  std::int64_t frames_ = 0;
  std::vector<const Camera*> lastCameras_;
};

}  // namespace engine::render
