// The game executable. It registers the game's types, the boot scene "Start" (index 0, loaded
// first) and the "Game" scene it loads (shell/ZRGameScene). By default the managers come up, the
// title page waits for the login and a report says what they loaded from the content. With
// --sandbox the local server and the stage stand-in come too: the starter ship flies over the
// face of stage 1 by an input script for --game-seconds of game time (30 by default), with a
// progress line per second of play and a summary; the exit status is 0 only when no error line
// was logged. With --script FILE (and no --sandbox) the game plays a game script from the boot
// scene on (app/script/GameScript.hpp): headless on game time paced to the wall clock, a
// progress line per second, its report as JSON lines and a summary; the exit status is 0 only
// when every step passed and no error line was logged.
//
//   --script FILE       the game script (without --sandbox)
//   --report FILE       the game script's run report, JSON lines
//   --window | --offscreen
//                       the game script in a window on the real clock, or drawn without one
//   --sandbox           the scripted flight (implies --headless)
//   --game-seconds N    game time of play (0 < N <= 3600)
//   --sandbox --script FILE
//                       the input script (see app/sandbox/SandboxScript.hpp); a built-in one
//                       otherwise (none in a window: the player flies)
//   --window            the sandbox in an SDL2 window on the real clock, with the keyboard and
//                       mouse as the game's controls and sound; play lasts until the window
//                       closes (or --game-seconds)
//   --offscreen         the sandbox drawn by the GL renderer without a window (EGL), headless clock
//   --screenshot FILE --at SECONDS
//                       writes the screen as a PNG once SECONDS of game time have passed;
//                       offscreen, the run then ends (in a window, play goes on)
// Every other argument is the engine's (see engine/runtime/app_main.hpp): --seed, --seconds (the
// wall-clock watchdog), --data, --persistent ...

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_types.hpp"
#include "app/script/GameScript.hpp"
#include "app/script/HeadlessRun.hpp"
#include "app/script/ScriptRunner.hpp"
#include "app/script/register_types.hpp"
#include "app/sandbox/Sandbox.hpp"
#include "app/sandbox/register_types.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/app_main.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "shell/ZRGameScene.hpp"

#ifdef ZR_HAVE_GL
#include "engine/render/gl/gl_backend.hpp"
#include "engine/render/gl/gl_context.hpp"
#include "engine/render/gl/screenshot.hpp"
#endif
#ifdef ZR_HAVE_SDL
#include "engine/audio/sdl/sdl_audio.hpp"
#include "engine/input/sdl/sdl_input.hpp"
#endif

namespace {

// Says, once the managers have been created, what the data pack gave them.
class StartReport : public engine::Component {
 public:
  void onUpdate() override {
    if (reported_ || engine::Time::frameCount() < 2) return;
    reported_ = true;
    ZRTableManager::CSVFile index;
    index.Create();
    engine::log::info("zrgame: the data pack lists " + std::to_string(index.m_kData.size()) +
                      " sheets; the tables and the typed data wait for the server's sheet update");
  }

 private:
  bool reported_ = false;
};

// The console, counting the error lines that pass.
class CountingSink : public engine::log::Sink {
 public:
  void write(const engine::log::Entry& entry) override {
    if (entry.level == engine::log::Level::Error) ++errors;
    console.write(entry);
  }
  engine::log::ConsoleSink console;
  int errors = 0;  // under the log's lock
};

void registerAll(engine::Runtime& rt) { app::registerGameTypes(rt.registry()); }

struct SandboxArgs {
  bool bSandbox = false;
  bool bGameSeconds = false;  // given on the command line
  sandbox::SandboxSettings kSettings;
  std::string szScript;
  bool bWindow = false;
  bool bOffscreen = false;
  std::string szScreenshot;
  double fShotAt = -1.0;  // game time of the screenshot; < 0: none
  bool bScriptRun = false;  // --script without --sandbox: the game script on the whole game
  std::string szReport;     // the script run's JSON lines
};

// A seconds value in (0, 3600]; false with a log line naming the argument.
bool ParseSeconds(std::string_view a, std::string_view v, bool bZeroOk, double& out) {
  double s = 0.0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(s) || s < 0.0 || (s == 0.0 && !bZeroOk) ||
      s > 3600.0) {
    engine::log::error("argument " + std::string(a) + ": bad value \"" + std::string(v) + "\" (" +
                       (bZeroOk ? "0 <= N" : "0 < N") + " <= 3600)");
    return false;
  }
  out = s;
  return true;
}

// Takes the sandbox's own arguments out of argv; false with a log line for a bad one.
bool TakeSandboxArgs(std::vector<char*>& args, SandboxArgs& out) {
  std::vector<char*> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--sandbox") {
      out.bSandbox = true;
    } else if (a == "--window") {
      out.bWindow = true;
    } else if (a == "--offscreen") {
      out.bOffscreen = true;
    } else if (a == "--game-seconds" || a == "--script" || a == "--screenshot" || a == "--at" || a == "--report") {
      if (i + 1 >= args.size()) {
        engine::log::error("argument " + std::string(a) + " needs a value");
        return false;
      }
      const std::string_view v = args[++i];
      if (a == "--script") {
        out.szScript = std::string(v);
      } else if (a == "--report") {
        out.szReport = std::string(v);
      } else if (a == "--screenshot") {
        out.szScreenshot = std::string(v);
      } else if (a == "--at") {
        if (!ParseSeconds(a, v, true, out.fShotAt)) return false;
      } else {
        if (!ParseSeconds(a, v, false, out.kSettings.fGameSeconds)) return false;
        out.bGameSeconds = true;
      }
    } else {
      rest.push_back(args[i]);
    }
  }
  args = std::move(rest);
  if (out.bWindow && out.bOffscreen) {
    engine::log::error("arguments --window and --offscreen exclude each other");
    return false;
  }
  if (out.szScreenshot.empty() != (out.fShotAt < 0.0)) {
    engine::log::error("arguments --screenshot FILE and --at SECONDS go together");
    return false;
  }
  if (!out.szScreenshot.empty() && !out.bWindow && !out.bOffscreen) {
    engine::log::error("argument --screenshot needs --window or --offscreen (the headless run draws nothing)");
    return false;
  }
  out.bScriptRun = !out.bSandbox && !out.szScript.empty();
  if (out.bScriptRun && !out.szScreenshot.empty()) {
    engine::log::error(
        "argument --screenshot is the sandbox's; a game script takes its pictures by its screenshot step");
    return false;
  }
  if (!out.szReport.empty() && !out.bScriptRun) {
    engine::log::error("argument --report FILE goes with --script FILE (without --sandbox)");
    return false;
  }
  if ((out.bWindow || out.bOffscreen) && !out.bScriptRun) out.bSandbox = true;
  return true;
}

// The drawing side of a run: the GL backend made before the runtime (a failure is a fatal start
// error), the window's input and sound, and the screenshot.
class Display {
 public:
  // False with an error line when the backend cannot be made or this build has none.
  bool Open(const engine::AppOptions& options, const SandboxArgs& a) {
    m_kArgs = a;
#ifdef ZR_HAVE_GL
    engine::render::gl::GlOptions gl;
    gl.fallbackFont = options.dataPath / "Resources" / "Fonts" / "Main.ttf";
    std::string why;
    if (a.bWindow) {
#ifdef ZR_HAVE_SDL
      m_pBackend = engine::render::gl::GlBackend::createWindow("zrgame", options.screenWidth, options.screenHeight,
                                                               &why, gl);
#else
      why = "this build has no SDL2 (libsdl2-dev)";
#endif
    } else {
      m_pBackend = engine::render::gl::GlBackend::createOffscreen(&why, gl);
    }
    if (!m_pBackend) {
      engine::log::error(std::string("zrgame: cannot start the ") + (a.bWindow ? "window" : "offscreen renderer") +
                         ": " + why);
      return false;
    }
    m_pGl = m_pBackend.get();
    return true;
#else
    (void)options;
    engine::log::error("zrgame: this build has no GL renderer (configure with ENGINE_GL=ON)");
    return false;
#endif
  }

  engine::AppHooks Hooks() {
    engine::AppHooks hooks;
#ifdef ZR_HAVE_GL
    hooks.renderBackend = [this]() -> std::unique_ptr<engine::render::RenderBackend> { return std::move(m_pBackend); };
    hooks.afterFrame = [this](engine::Runtime& rt) { AfterFrame(rt); };
#endif
#ifdef ZR_HAVE_SDL
    if (m_kArgs.bWindow) {
      hooks.audioBackend = []() -> std::unique_ptr<engine::audio::AudioBackend> {
        return engine::audio::sdl::SdlAudio::open();
      };
      hooks.beforeFrame = [this](engine::Runtime& rt) { BeforeFrame(rt); };
    }
#endif
    return hooks;
  }

  // Whether the screenshot asked for was written; true when none was asked for.
  bool ShotDone() const { return m_kArgs.szScreenshot.empty() || m_bShot; }

  // The screen as it was last drawn, as a PNG; false with the reason without a renderer.
  bool Screenshot(const std::string& szFile, std::string& szWhy) {
#ifdef ZR_HAVE_GL
    if (m_pGl == nullptr) {
      szWhy = "this run draws nothing (no --offscreen or --window)";
      return false;
    }
    return engine::render::gl::saveScreenshot(engine::Runtime::current().render(), szFile, &szWhy);
#else
    (void)szFile;
    szWhy = "this build has no GL renderer";
    return false;
#endif
  }

 private:
#ifdef ZR_HAVE_SDL
  void BeforeFrame(engine::Runtime& rt) {
    if (!m_pInput) {
      engine::render::Screen::setSize(rt.config().screenWidth, rt.config().screenHeight);
      m_pInput = std::make_unique<engine::input::sdl::SdlInput>(rt.input().injector());
    }
    if (m_pInput->pump() && !m_bClosing) {
      m_bClosing = true;
      engine::log::info("zrgame: the window was closed");
      sandbox::Close();
    }
  }
  std::unique_ptr<engine::input::sdl::SdlInput> m_pInput;
  bool m_bClosing = false;
#endif
#ifdef ZR_HAVE_GL
  void AfterFrame(engine::Runtime& rt) {
    RenderLine(rt);
    if (m_bShot || m_kArgs.szScreenshot.empty() || rt.clock().now + 1e-9 < m_kArgs.fShotAt) return;
    m_bShot = true;
    std::string why;
    if (engine::render::gl::saveScreenshot(rt.render(), m_kArgs.szScreenshot, &why)) {
      engine::log::info("zrgame: screenshot at " + std::to_string(rt.clock().now) + " s of game time in " +
                        m_kArgs.szScreenshot);
    } else {
      engine::log::error("zrgame: the screenshot " + m_kArgs.szScreenshot + " was not written: " + why);
    }
    // Offscreen the picture is all the run is for.
    if (m_kArgs.bOffscreen) sandbox::EndAtShot();
  }
  // Each second of game time: the renderer's counters per frame, averaged over the second.
  void RenderLine(engine::Runtime& rt) {
    if (m_pGl == nullptr) return;
    const engine::render::gl::GlStats& s = m_pGl->stats();
    m_kSum.drawCalls += s.drawCalls;
    m_kSum.vertices += s.vertices;
    m_kSum.bufferUploads += s.bufferUploads;
    m_kSum.uploadBytes += s.uploadBytes;
    ++m_nFrames;
    const int second = static_cast<int>(rt.clock().now + 1e-9);
    if (second <= m_nSecond) return;
    m_nSecond = second;
    const double n = static_cast<double>(m_nFrames);
    std::printf("render %3ds draws %.1f vertices %.0f uploads %.2f bytes %.0f per frame, mesh uploads %lld\n", second,
                m_kSum.drawCalls / n, static_cast<double>(m_kSum.vertices) / n, m_kSum.bufferUploads / n,
                static_cast<double>(m_kSum.uploadBytes) / n, static_cast<long long>(s.meshUploads));
    std::fflush(stdout);
    m_kSum = {};
    m_nFrames = 0;
  }
  std::unique_ptr<engine::render::gl::GlBackend> m_pBackend;
  engine::render::gl::GlBackend* m_pGl = nullptr;  // owned by the runtime's render system once it starts
  engine::render::gl::GlStats m_kSum;
  int m_nFrames = 0;
  int m_nSecond = 0;
#endif
  SandboxArgs m_kArgs;
  bool m_bShot = false;
};

int RunSandbox(const engine::AppOptions& options, SandboxArgs a) {
  std::string why;
  std::optional<sandbox::SandboxScript> script;
  if (!a.szScript.empty()) {
    script = sandbox::SandboxScript::Load(a.szScript, why);
  } else if (a.bWindow) {
    script = sandbox::SandboxScript{};  // the player flies
  } else {
    script = sandbox::SandboxScript::Parse(sandbox::SandboxScript::DefaultDocument(), why);
  }
  if (!script) {
    engine::log::error("sandbox: the input script is refused: " + why);
    return engine::kExitBadArguments;
  }
  // In a window, play lasts until the player closes it.
  if (a.bWindow && !a.bGameSeconds) a.kSettings.fGameSeconds = 3600.0;
  auto sink = std::make_shared<CountingSink>();
  std::shared_ptr<engine::log::Sink> previous = engine::log::setSink(sink);
  Display display;
  if ((a.bWindow || a.bOffscreen) && !display.Open(options, a)) {
    engine::log::setSink(previous);
    return engine::kExitSetupFailed;
  }
  sandbox::SandboxReport report;
  report.nMeshesBefore = ZRMakeMesh::G_MeshCount();
  const int code = engine::runApp(options, [&](engine::Runtime& rt) {
    registerAll(rt);
    sandbox::registerTypes(rt.registry());
    rt.scenes().registerScene(ZRGameScene::kStartScene, ZRGameScene::BuildStart);
    rt.scenes().registerScene(ZRGameScene::kGameScene, [&](engine::Scene& scene) {
      ZRGameScene::Build(scene);
      sandbox::AddToScene(a.kSettings, *script, report);
    });
  }, display.Hooks());
  const int after = ZRMakeMesh::G_MeshCount();
  std::printf("%s\n", sandbox::Summary(report, sink->errors, after).c_str());
  std::fflush(stdout);
  const int errors = sink->errors;
  engine::log::setSink(previous);
  if (code != 0) return code;
  if (!display.ShotDone()) {
    engine::log::error("zrgame: the run ended before " + std::to_string(a.fShotAt) +
                       " s of game time; no screenshot was written");
    return 1;
  }
  return errors == 0 && (report.bFinished || report.bClosed || report.bShotEnd) ? 0 : 1;
}

// The peak resident memory of the process in MB; -1 where the system does not say.
double PeakMemoryMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return -1.0;
}

// The game script on the whole game: headless (or offscreen) on game time paced to the wall
// clock, as the server and the link's time-outs expect; in a window on the real clock.
int RunScript(const engine::AppOptions& options, const SandboxArgs& a) {
  std::string why;
  std::optional<script::GameScript> steps = script::GameScript::Load(a.szScript, why);
  if (!steps) {
    engine::log::error("script: refused: " + why);
    return engine::kExitBadArguments;
  }
  auto sink = std::make_shared<CountingSink>();
  std::shared_ptr<engine::log::Sink> previous = engine::log::setSink(sink);
  Display display;
  if ((a.bWindow || a.bOffscreen) && !display.Open(options, a)) {
    engine::log::setSink(previous);
    return engine::kExitSetupFailed;
  }
  script::ScriptReport report;
  report.szReportFile = a.szReport;
  engine::AppHooks hooks = display.Hooks();
  // The device's language is the environment's, as a phone reports its own.
  hooks.device = engine::platform::DeviceProfile::fromEnvironment();
  // Game time runs no faster than the wall clock, but for the window's real clock.
  if (!a.bWindow) hooks.beforeFrame = script::WallPacing();
  hooks.afterFrame = [after = hooks.afterFrame](engine::Runtime& rt) {
    script::FrameEnd();
    if (after) after(rt);
  };
  const int code = engine::runApp(
      options,
      [&](engine::Runtime& rt) {
        registerAll(rt);
        script::registerTypes(rt.registry());
        rt.addPhaseHook(
            engine::FramePhase::Input, [] { script::FrameBegin(); }, "script timing");
        rt.scenes().registerScene(ZRGameScene::kStartScene, ZRGameScene::BuildStart);
        rt.scenes().registerScene(ZRGameScene::kGameScene, [&](engine::Scene& scene) {
          ZRGameScene::Build(scene);
          // Offscreen, only the frames the script's screenshots need are drawn.
          if (a.bOffscreen) rt.render().setDrawing(false);
          script::ScriptRunner& runner =
              engine::SceneObject::create("ScriptRunner")->addComponent<script::ScriptRunner>();
          runner.m_kScript = *steps;
          runner.m_pReport = &report;
          runner.m_fnScreenshot = [&display](const std::string& szFile, std::string& szWhy) {
            return display.Screenshot(szFile, szWhy);
          };
        });
      },
      hooks);
  const int errors = sink->errors;
  engine::log::setSink(previous);
  engine::Json summary = report.Summary(errors);
  summary["peakMemoryMB"] = PeakMemoryMB();
  summary["exitCode"] = code;
  const std::string text = summary.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  std::printf("script summary: %s\n", text.c_str());
  std::fflush(stdout);
  if (!a.szReport.empty()) {
    std::ofstream out(a.szReport, std::ios::binary | std::ios::app);
    out << text << "\n";
  }
  if (code != 0) return code;
  return errors == 0 && report.bPassed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  SandboxArgs sandboxArgs;
  if (!TakeSandboxArgs(args, sandboxArgs)) return engine::kExitBadArguments;
  engine::AppOptions options;
  if (!engine::parseAppArgs(static_cast<int>(args.size()), args.data(), options)) {
    engine::log::error(
        "usage: [--script FILE [--report FILE] | --sandbox] "
        "[--game-seconds N] [--script FILE] [--window | --offscreen] "
        "[--screenshot FILE --at SECONDS] [--headless] [--fps F] [--frames N] "
        "[--seconds S] [--data PATH] [--persistent PATH] [--screen WxH] [--seed N]");
    return engine::kExitBadArguments;
  }
  if (sandboxArgs.bScriptRun) {
    options.headless = !sandboxArgs.bWindow;
    return RunScript(options, sandboxArgs);
  }
  if (sandboxArgs.bSandbox) {
    // A window runs on the real clock; the others step game time by --fps.
    options.headless = !sandboxArgs.bWindow;
    return RunSandbox(options, sandboxArgs);
  }
  return engine::runApp(options, [](engine::Runtime& rt) {
    registerAll(rt);
    rt.registry().component<StartReport>("StartReport");
    rt.scenes().registerScene(ZRGameScene::kStartScene, ZRGameScene::BuildStart);
    rt.scenes().registerScene(ZRGameScene::kGameScene, [](engine::Scene& scene) {
      ZRGameScene::Build(scene);
      engine::SceneObject::create("StartReport")->addComponent<StartReport>();
    });
  });
}
