/*
 * Writes the captured screen to a PNG file and supplies a backend factory that falls back to
 * drawing nothing.
 */
#include "engine/render/gl/screenshot.hpp"

#include "engine/codec/image.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/render_system.hpp"

namespace engine::render::gl {

bool saveScreenshot(RenderSystem& render, const std::filesystem::path& file, std::string* why) {
  std::string ignored;
  // Gives the failure paths a string to write to when the caller wants no reason.
  if (!why) why = &ignored;
  const std::shared_ptr<Texture> shot = render.captureScreen();
  const Bytes png = image::encodePng(shot->width(), shot->height(), shot->data());
  if (png.empty()) {
    *why = "the screen did not encode as PNG";
    return false;
  }
  if (!platform::files::writeAll(file, png, {.atomic = true})) {
    *why = "could not write " + file.string();
    return false;
  }
  return true;
}

std::function<std::unique_ptr<RenderBackend>()> offscreenBackendFactory(GlOptions options) {
  // The options are captured by value, so the factory can run after this function has returned,
  // and more than once.
  return [options]() -> std::unique_ptr<RenderBackend> {
    std::string why;
    if (auto b = GlBackend::createOffscreen(&why, options)) return b;
    log::error("GlBackend: offscreen rendering is unavailable (" + why + "); drawing nothing");
    return std::make_unique<NullBackend>();
  };
}

}  // namespace engine::render::gl
