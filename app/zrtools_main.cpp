// The tools program: the authors' tool scenes over the game's types. It registers the game's types,
// the tools' types (which hand the developer panel's missile switch to the projectiles) and the
// tool scenes, and runs one of them: headless on the stepped clock by default, or in an SDL2
// window on the real clock with --window. Only this program holds the tool types, the operator
// dashboard and the operator's server requests; the game registers none of them.
//
//   --scene NAME   the tool scene to run (ToolMain by default; see tools/scenes/ToolScenes.hpp)
//   --window       in a window, with the keyboard and mouse; the run ends when it closes
// Every other argument is the engine's (see engine/runtime/app_main.hpp): --frames, --seconds,
// --data, --persistent, --screen WxH, --seed ...

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_types.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/app_main.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tools/register_types.hpp"
#include "tools/scenes/ToolScenes.hpp"

#if defined(ZR_HAVE_GL) && defined(ZR_HAVE_SDL)
#include "engine/audio/sdl/sdl_audio.hpp"
#include "engine/input/sdl/sdl_input.hpp"
#include "engine/render/gl/gl_backend.hpp"
#endif

namespace {

struct ToolArgs {
  std::string szScene = ToolScenes::Scenes().front().szName;
  bool bWindow = false;
};

// Takes the program's own arguments out of args; false with a log line for a bad one.
bool TakeToolArgs(std::vector<char*>& args, ToolArgs& out) {
  std::vector<char*> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--window") {
      out.bWindow = true;
    } else if (a == "--scene") {
      if (i + 1 >= args.size()) {
        engine::log::error("argument --scene needs a value");
        return false;
      }
      out.szScene = args[++i];
    } else {
      rest.push_back(args[i]);
    }
  }
  args = std::move(rest);
  for (const ToolScenes::SCENE& s : ToolScenes::Scenes()) {
    if (out.szScene == s.szName) return true;
  }
  std::string names;
  for (const ToolScenes::SCENE& s : ToolScenes::Scenes()) names += std::string(names.empty() ? "" : ", ") + s.szName;
  engine::log::error("argument --scene: no tool scene \"" + out.szScene + "\" (" + names + ")");
  return false;
}

// The window's renderer, input and sound; none headless.
class Window {
 public:
  bool Open(const engine::AppOptions& options) {
#if defined(ZR_HAVE_GL) && defined(ZR_HAVE_SDL)
    engine::render::gl::GlOptions gl;
    gl.fallbackFont = options.dataPath / "Resources" / "Fonts" / "Main.ttf";
    std::string why;
    m_pBackend =
        engine::render::gl::GlBackend::createWindow("zrtools", options.screenWidth, options.screenHeight, &why, gl);
    if (!m_pBackend) engine::log::error("zrtools: cannot open the window: " + why);
    return m_pBackend != nullptr;
#else
    (void)options;
    engine::log::error("zrtools: this build has no window (GL renderer and SDL2)");
    return false;
#endif
  }

  // Nothing before Open: a headless run keeps the engine's null renderer and recording sound.
  engine::AppHooks Hooks() {
    engine::AppHooks hooks;
#if defined(ZR_HAVE_GL) && defined(ZR_HAVE_SDL)
    if (!m_pBackend) return hooks;
    hooks.renderBackend = [this]() -> std::unique_ptr<engine::render::RenderBackend> { return std::move(m_pBackend); };
    hooks.audioBackend = []() -> std::unique_ptr<engine::audio::AudioBackend> {
      return engine::audio::sdl::SdlAudio::open();
    };
    hooks.beforeFrame = [this](engine::Runtime& rt) {
      if (!m_pInput) {
        engine::render::Screen::setSize(rt.config().screenWidth, rt.config().screenHeight);
        m_pInput = std::make_unique<engine::input::sdl::SdlInput>(rt.input().injector());
      }
      if (m_pInput->pump() && !m_bClosing) {
        m_bClosing = true;
        engine::log::info("zrtools: the window was closed");
        rt.requestQuit(0);
      }
    };
#endif
    return hooks;
  }

 private:
#if defined(ZR_HAVE_GL) && defined(ZR_HAVE_SDL)
  std::unique_ptr<engine::render::gl::GlBackend> m_pBackend;
  std::unique_ptr<engine::input::sdl::SdlInput> m_pInput;
  bool m_bClosing = false;
#endif
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  ToolArgs toolArgs;
  if (!TakeToolArgs(args, toolArgs)) return engine::kExitBadArguments;
  engine::AppOptions options;
  if (!engine::parseAppArgs(static_cast<int>(args.size()), args.data(), options)) {
    engine::log::error(
        "usage: [--scene NAME] [--window] [--headless] [--fps F] [--frames N] [--seconds S] [--data PATH] "
        "[--persistent PATH] [--screen WxH] [--seed N]");
    return engine::kExitBadArguments;
  }
  options.headless = !toolArgs.bWindow;
  Window window;
  if (toolArgs.bWindow && !window.Open(options)) return engine::kExitSetupFailed;
  return engine::runApp(
      options,
      [&](engine::Runtime& rt) {
        app::registerGameTypes(rt.registry());
        tools::registerTypes(rt.registry());
        // The scene asked for stands first: the first registered scene is the one that loads.
        for (const ToolScenes::SCENE& s : ToolScenes::Scenes()) {
          if (toolArgs.szScene == s.szName) rt.scenes().registerScene(s.szName, s.Build);
        }
        for (const ToolScenes::SCENE& s : ToolScenes::Scenes()) {
          if (toolArgs.szScene != s.szName) rt.scenes().registerScene(s.szName, s.Build);
        }
      },
      window.Hooks());
}
