/*
 * Makes the GL ES 3.0 context that the renderer draws through, either on EGL without any surface
 * or in an SDL2 window. The two create functions build a context object, run its start() and hand
 * it out only if that succeeds. On failure the object is destroyed, and its destructor undoes just
 * the steps that start() had reached, judging by which members are set. After a successful start()
 * the context is current on the calling thread, as GL calls need.
 */
#include "engine/render/gl/gl_context.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <SDL.h>

namespace engine::render::gl {
namespace {

// eglGetError() reports on the latest EGL call and resets the error, so this must run before any
// other EGL call.
std::string eglErrorText(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

class EglOffscreenContext : public GlContext {
 public:
  ~EglOffscreenContext() override {
    if (display_ != EGL_NO_DISPLAY) {
      // The context is released first, because EGL puts off destroying one that is still current.
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
      eglTerminate(display_);
    }
  }

  bool start(std::string* why) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Without a display this asks for client extensions and returns null where EGL does not
    // support that, so the null test below must precede building the string.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!getPlatformDisplay || !clientExtensions ||
        std::string(clientExtensions).find("EGL_MESA_platform_surfaceless") == std::string::npos) {
      *why = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless; Mesa's libegl-mesa0)";
      return false;
    }
    display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
      *why = eglErrorText("eglInitialize on the surfaceless platform");
      // Cleared so that the destructor does not terminate a display that was never initialised.
      display_ = EGL_NO_DISPLAY;
      return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
      *why = eglErrorText("eglBindAPI(GL ES)");
      return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display_, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    // Nothing is drawn to an EGL surface, so a config is not essential: if none was found, count
    // is still 0 and the context is made without one.
    context_ = eglCreateContext(display_, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
      *why = eglErrorText("eglCreateContext (GL ES 3.0)");
      return false;
    }
    // With no surface there is no default framebuffer to draw on, so rendering has to go into
    // framebuffer objects.
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
      *why = eglErrorText("eglMakeCurrent without a surface");
      return false;
    }
    return true;
  }

  // There is nothing to show; the flush hands queued commands to the driver without waiting for
  // them.
  void present(unsigned, int, int) override { glFlush(); }

 private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
};

class SdlWindowContext : public GlContext {
 public:
  // Undoes start() in reverse, context before window. SDL counts subsystem starts, so the quit is
  // paired only with an init that succeeded.
  ~SdlWindowContext() override {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool start(const std::string& title, int width, int height, std::string* why) {
    // GL ES through EGL on every desktop driver: the same entry points as offscreen.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      *why = std::string("SDL video did not start: ") + SDL_GetError();
      return false;
    }
    started_ = true;
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      *why = std::string("SDL_CreateWindow: ") + SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
      *why = std::string("SDL_GL_CreateContext (GL ES 3.0): ") + SDL_GetError();
      return false;
    }
    // Asks for swaps in step with the display. The result is not checked, so a driver that refuses
    // still gets a working window.
    SDL_GL_SetSwapInterval(1);
    return true;
  }

  void present(unsigned screenFramebuffer, int width, int height) override {
    int dw = 0, dh = 0;
    // On high-density displays the surface has more pixels than the window has units, so the size
    // is asked for in pixels on each call. The blit stretches the picture if the sizes differ, for
    // example just after a resize.
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
  }

  SDL_Window* window() const { return window_; }

 private:
  bool started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace

std::string GlContext::describe() const {
  // glGetString() returns null on an error, which is shown as "?".
  auto text = [](GLenum what) {
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

std::unique_ptr<GlContext> createOffscreenContext(std::string* why) {
  std::string ignored;
  // start() writes to why without a test, so a null pointer is swapped for a local string.
  if (!why) why = &ignored;
  auto c = std::make_unique<EglOffscreenContext>();
  if (!c->start(why)) return nullptr;
  return c;
}

std::unique_ptr<GlContext> createWindowContext(const std::string& title, int width, int height,
                                               std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  auto c = std::make_unique<SdlWindowContext>();
  if (!c->start(title, width, height, why)) return nullptr;
  return c;
}

void* nativeWindow(GlContext& context) {
  if (auto* w = dynamic_cast<SdlWindowContext*>(&context)) return w->window();
  return nullptr;
}

}  // namespace engine::render::gl
