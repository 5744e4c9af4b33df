/*
 * Runs the render step and supplies the headless backend. renderStep() advances emitters and
 * trails first, then sorts the cameras into a FrameView for the backend, so the picture shows this
 * frame's particles. NullBackend clears render targets at once but queues clears of the screen
 * until its pixels are needed; each path to those pixels first matches the buffer to the Screen
 * size, then flushes the queue. Render systems are chained through previous_, with gCurrent at the
 * head.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_drawer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"

namespace engine::render {
namespace {

RenderSystem* gCurrent = nullptr;

void fillRect(std::span<Color32> pixels, int width, int height, const Rect& r, Color32 c) {
  // Edges round to the nearest pixel, so viewports that meet at 640.5 both use 641 and leave
  // neither gap nor overlap.
  const int x0 = std::max(0, static_cast<int>(std::lround(r.xMin())));
  const int y0 = std::max(0, static_cast<int>(std::lround(r.yMin())));
  const int x1 = std::min(width, static_cast<int>(std::lround(r.xMax())));
  const int y1 = std::min(height, static_cast<int>(std::lround(r.yMax())));
  for (int y = y0; y < y1; ++y) {
    std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width + x0, std::max(0, x1 - x0), c);
  }
}

}  // namespace

// ---- NullBackend ----

void NullBackend::fitScreen() {
  if (screenWidth_ == Screen::width() && screenHeight_ == Screen::height()) return;
  screenWidth_ = Screen::width();
  screenHeight_ = Screen::height();
  screen_.assign(static_cast<std::size_t>(screenWidth_) * screenHeight_, Color32{});
  pendingScreenClears_.clear();  // they were for the old size, whose pixels are gone
}

void NullBackend::flushScreenClears() {
  for (const Clear& c : pendingScreenClears_) fillRect(screen_, screenWidth_, screenHeight_, c.rect, c.color);
  pendingScreenClears_.clear();
}

std::span<Color32> NullBackend::screenPixels() {
  // Fit before flush: a resize drops the clears queued for the old size. The returned span holds
  // only until the next resize, which may reallocate screen_.
  fitScreen();
  flushScreenClears();
  return screen_;
}

void NullBackend::renderFrame(const FrameView& view) {
  fitScreen();
  ++frames_;
  lastCameras_ = view.cameras;
  for (const Camera* camera : view.cameras) {
    RenderTarget* target = camera->target.get();
    if (camera->clear == CameraClear::SolidColor || camera->clear == CameraClear::Sky) {
      const Color32 c = camera->background.toColor32();
      if (target) {
        fillRect(target->cpuPixels(), target->width(), target->height(), camera->pixelRect(), c);
      } else {
        const Rect r = camera->pixelRect();
        // A clear of the whole screen hides every clear before it.
        if (r.xMin() <= 0.0f && r.yMin() <= 0.0f && r.xMax() >= static_cast<float>(screenWidth_) &&
            r.yMax() >= static_cast<float>(screenHeight_)) {
          // Dropping them also keeps the queue from growing over frames that nobody reads.
          pendingScreenClears_.clear();
        }
        pendingScreenClears_.push_back({r, c});
      }
    }
    if (paintHook) {
      // Flushed first, or a clear still in the queue would later wipe what the hook paints.
      if (!target) flushScreenClears();
      paintHook(*camera, target);
    }
  }
}

void NullBackend::readTarget(const RenderTarget* target, RectInt rect, std::span<Color32> out) {
  std::span<const Color32> source;
  int w = 0, h = 0;
  if (target) {
    source = target->cpuPixels();
    w = target->width();
    h = target->height();
  } else {
    fitScreen();
    flushScreenClears();
    source = screen_;
    w = screenWidth_;
    h = screenHeight_;
  }
  // Bounded even though callers clip: pixels outside read (0, 0, 0, 0).
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      const std::size_t o = static_cast<std::size_t>(y) * rect.width + x;
      if (o >= out.size()) return;
      const int sx = rect.x + x, sy = rect.y + y;
      out[o] = (sx >= 0 && sy >= 0 && sx < w && sy < h)
                   ? source[static_cast<std::size_t>(sy) * w + sx]
                   : Color32{};
    }
  }
}

// ---- RenderSystem ----

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, int screenWidth, int screenHeight)
    : backend_(backend ? std::move(backend) : std::make_unique<NullBackend>()) {
  Screen::setSize(screenWidth, screenHeight);
  if (gCurrent) log::warn("RenderSystem: a second render system takes over until it dies");
  // Kept so the destructor can hand back to it. The pointer is raw, so nested systems must be
  // destroyed in reverse order of creation.
  previous_ = gCurrent;
  gCurrent = this;
}

RenderSystem::~RenderSystem() {
  shutdown();
  if (gCurrent == this) gCurrent = previous_;
}

RenderSystem* RenderSystem::current() { return gCurrent; }

SceneLook& RenderSystem::look() {
  SceneWorld* world = SceneWorld::current();
  const Scene* active = world ? &world->activeScene() : nullptr;
  // Only the last active scene is remembered, so returning to an earlier scene also starts from a
  // default look.
  if (active != lookScene_) {
    look_ = SceneLook{};
    lookScene_ = active;
  }
  return look_;
}

void RenderSystem::renderStep(float scaledDelta, std::span<const ui::Canvas* const> canvases) {
  if (shutDown_) return;
  // Negative, infinite and NaN deltas become 0, on which simulate() returns at once.
  const float dt = std::isfinite(scaledDelta) && scaledDelta > 0.0f ? scaledDelta : 0.0f;

  // Copies: a simulation step may not enable or disable components, but stay safe if it does.
  const std::vector<ParticleEmitter*> emitters = ParticleEmitter::active();
  for (ParticleEmitter* e : emitters) {
    if (e->isActiveAndEnabled() && !e->isDestroyed()) e->simulate(dt * e->main.simulationSpeed);
  }
  const std::vector<TrailDrawer*> trails = TrailDrawer::active();
  for (TrailDrawer* t : trails) {
    if (t->isActiveAndEnabled() && !t->isDestroyed()) t->advance(dt);
  }
  // Returns before frames_ is raised, so framesRendered() counts only the steps that drew.
  if (!drawing_) return;

  FrameView view;
  for (Camera* c : Camera::all()) view.cameras.push_back(c);
  // Stable, so cameras of equal depth keep their order from Camera::all(): depths 1, 0, 0 come out
  // as second, third, first.
  std::stable_sort(view.cameras.begin(), view.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  view.look = &look();
  view.canvases.assign(canvases.begin(), canvases.end());
  backend_->renderFrame(view);
  ++frames_;
}

std::shared_ptr<Texture> RenderSystem::captureScreen() {
  auto texture = std::make_shared<Texture>(Screen::width(), Screen::height());
  texture->name = "Screen capture";
  std::vector<Color32> pixels(static_cast<std::size_t>(texture->width()) * texture->height());
  // A null target means the screen. With NullBackend this read is what applies the queued clears.
  backend_->readTarget(nullptr, RectInt(0, 0, texture->width(), texture->height()), pixels);
  texture->setPixels32(pixels);
  texture->apply();
  return texture;
}

void RenderSystem::shutdown() {
  if (shutDown_) return;
  // The destructor calls shutdown() too, so the flag keeps the backend from being shut down twice.
  shutDown_ = true;
  backend_->shutdown();
}

SceneLook& SceneLook::current() {
  if (RenderSystem* r = RenderSystem::current()) return r->look();
  // Settings written to the fallback stay there and are not carried into a render system created
  // later.
  static SceneLook fallback;
  return fallback;
}

}  // namespace engine::render
