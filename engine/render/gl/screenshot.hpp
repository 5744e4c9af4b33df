#pragma once
// Screenshots: the screen of the last rendered frame as a PNG file, and the factory an app hands
// to RuntimeConfig::renderBackend to render offscreen.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/gl/gl_backend.hpp"

namespace engine::render {
class RenderSystem;
}

namespace engine::render::gl {

// Captures the screen through the render system's backend and writes it as a PNG (atomically).
// False with the reason in why.
bool saveScreenshot(RenderSystem& render, const std::filesystem::path& file, std::string* why = nullptr);

// A backend factory for RuntimeConfig::renderBackend: the offscreen GL backend, or, when no EGL
// context can be made, an error line with the reason and the null backend.
std::function<std::unique_ptr<RenderBackend>()> offscreenBackendFactory(GlOptions options = {});

}  // namespace engine::render::gl
