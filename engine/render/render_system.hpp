#pragma once
// RenderSystem: the render step of the frame. It owns the render backend (NullBackend unless one
// is given), sets the Screen size, simulates particle emitters and trails, hands the cameras to
// the backend and captures the screen. The runtime owns one for its lifetime; it is current from
// construction until destruction (one at a time, like the runtime).

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/math.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/scene_look.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class Scene;
}

namespace engine::render {

class RenderSystem {
 public:
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr, int screenWidth = 1280,
                        int screenHeight = 720);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The live render system, null when none.
  static RenderSystem* current();

  RenderBackend& backend() { return *backend_; }
  // The backend as a NullBackend, null when it is another kind.
  NullBackend* nullBackend() { return dynamic_cast<NullBackend*>(backend_.get()); }

  // The frame's render step, given the scaled frame delta: particles (times each emitter's
  // simulation speed), trails, then cameras by depth through the backend.
  // `canvases` are the UI's root canvases in draw order, handed to the backend with the cameras.
  void renderStep(float scaledDelta, std::span<const ui::Canvas* const> canvases = {});
  // The screen as the backend last produced it, Screen-sized; valid after the render step.
  std::shared_ptr<Texture> captureScreen();
  // The look of the active scene; a new active scene starts with a default look.
  SceneLook& look();
  std::int64_t framesRendered() const { return frames_; }
  // Off: render steps still advance particles and trails but draw nothing (the backend keeps
  // its last frame), for runs that only need a picture now and then. On by default.
  void setDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  // Shuts the backend down once; later render steps do nothing.
  void shutdown();

 private:
  std::unique_ptr<RenderBackend> backend_;
  RenderSystem* previous_ = nullptr;  // current again when this one dies
  SceneLook look_;
  const Scene* lookScene_ = nullptr;
  std::int64_t frames_ = 0;
  bool shutDown_ = false;
  bool drawing_ = true;
};

}  // namespace engine::render
