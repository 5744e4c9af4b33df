#pragma once
// GlContext: where GL ES 3.0 calls go. Two kinds behind one interface: offscreen, an EGL context
// on Mesa's surfaceless platform (no window system, software rasteriser), and a desktop SDL2
// window with its GL context. The renderer always draws the screen into a framebuffer of its
// own; present() shows it (the window copies it to its surface and swaps; offscreen does
// nothing). Owned by the backend; main thread only.

#include <memory>
#include <string>

namespace engine::render::gl {

class GlContext {
 public:
  virtual ~GlContext() = default;
  // Copies the screen framebuffer (w x h) to the visible surface, if any.
  virtual void present(unsigned screenFramebuffer, int width, int height) = 0;
  // What runs the calls ("llvmpipe ...", the GL version).
  virtual std::string describe() const;
};

// Null with the reason in why when EGL, the surfaceless platform or a GL ES 3 context is missing.
std::unique_ptr<GlContext> createOffscreenContext(std::string* why);
// An SDL2 window of w x h pixels with a GL ES 3.0 context; null with the reason in why.
// window() hands out the SDL_Window for the input backend.
std::unique_ptr<GlContext> createWindowContext(const std::string& title, int width, int height,
                                               std::string* why);
// The SDL_Window of a window context (as void*), null for offscreen.
void* nativeWindow(GlContext& context);

}  // namespace engine::render::gl
