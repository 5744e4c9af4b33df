// The game executable. It registers the game's types and its "Game" scene (shell/ZRGameScene).
// By default the managers come up and a report says what they loaded from the content. With
// --sandbox the local server and the stage stand-in come too: the starter ship flies over the
// face of stage 1 by an input script for --game-seconds of game time (30 by default), with a
// progress line per second of play and a summary; the exit status is 0 only when no error line
// was logged.
//
//   --sandbox           the scripted flight (implies --headless)
//   --game-seconds N    game time of play (0 < N <= 3600)
//   --script FILE       the input script (see app/sandbox/SandboxScript.hpp); a built-in one
//                       otherwise
// Every other argument is the engine's (see engine/runtime/app_main.hpp): --seed, --seconds (the
// wall-clock watchdog), --data, --persistent ...

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/sandbox/Sandbox.hpp"
#include "app/sandbox/register_types.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/app_main.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "ui/register_types.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/register_types.hpp"
#include "world/register_types.hpp"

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

void registerAll(engine::Runtime& rt) {
  foundation::registerTypes(rt.registry());
  blockworld::registerTypes(rt.registry());
  world::registerTypes(rt.registry());
  opponents::registerTypes(rt.registry());
  net::registerTypes(rt.registry());
  ui::registerTypes(rt.registry());
  dialogs::registerTypes(rt.registry());
  shell::registerTypes(rt.registry());
}

struct SandboxArgs {
  bool bSandbox = false;
  sandbox::SandboxSettings kSettings;
  std::string szScript;
};

// Takes the sandbox's own arguments out of argv; false with a log line for a bad one.
bool TakeSandboxArgs(std::vector<char*>& args, SandboxArgs& out) {
  std::vector<char*> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--sandbox") {
      out.bSandbox = true;
    } else if (a == "--game-seconds" || a == "--script") {
      if (i + 1 >= args.size()) {
        engine::log::error("argument " + std::string(a) + " needs a value");
        return false;
      }
      const std::string_view v = args[++i];
      if (a == "--script") {
        out.szScript = std::string(v);
        continue;
      }
      double s = 0.0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(s) || s <= 0.0 || s > 3600.0) {
        engine::log::error("argument --game-seconds: bad value \"" + std::string(v) + "\" (0 < N <= 3600)");
        return false;
      }
      out.kSettings.fGameSeconds = s;
    } else {
      rest.push_back(args[i]);
    }
  }
  args = std::move(rest);
  return true;
}

int RunSandbox(const engine::AppOptions& options, const SandboxArgs& a) {
  std::string why;
  std::optional<sandbox::SandboxScript> script = a.szScript.empty()
                                                     ? sandbox::SandboxScript::Parse(sandbox::SandboxScript::DefaultDocument(), why)
                                                     : sandbox::SandboxScript::Load(a.szScript, why);
  if (!script) {
    engine::log::error("sandbox: the input script is refused: " + why);
    return engine::kExitBadArguments;
  }
  auto sink = std::make_shared<CountingSink>();
  std::shared_ptr<engine::log::Sink> previous = engine::log::setSink(sink);
  sandbox::SandboxReport report;
  report.nMeshesBefore = ZRMakeMesh::G_MeshCount();
  const int code = engine::runApp(options, [&](engine::Runtime& rt) {
    registerAll(rt);
    sandbox::registerTypes(rt.registry());
    rt.scenes().registerScene("Game", [&](engine::Scene& scene) {
      ZRGameScene::Build(scene);
      sandbox::AddToScene(a.kSettings, *script, report);
    });
  });
  const int after = ZRMakeMesh::G_MeshCount();
  std::printf("%s\n", sandbox::Summary(report, sink->errors, after).c_str());
  std::fflush(stdout);
  const int errors = sink->errors;
  engine::log::setSink(previous);
  if (code != 0) return code;
  return errors == 0 && report.bFinished ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  SandboxArgs sandboxArgs;
  if (!TakeSandboxArgs(args, sandboxArgs)) return engine::kExitBadArguments;
  engine::AppOptions options;
  if (!engine::parseAppArgs(static_cast<int>(args.size()), args.data(), options)) {
    engine::log::error(
        "usage: [--sandbox] [--game-seconds N] [--script FILE] [--headless] [--fps F] [--frames N] "
        "[--seconds S] [--data PATH] [--persistent PATH] [--screen WxH] [--seed N]");
    return engine::kExitBadArguments;
  }
  if (sandboxArgs.bSandbox) {
    options.headless = true;
    return RunSandbox(options, sandboxArgs);
  }
  return engine::runApp(options, [](engine::Runtime& rt) {
    registerAll(rt);
    rt.registry().component<StartReport>("StartReport");
    rt.scenes().registerScene("Game", [](engine::Scene& scene) {
      ZRGameScene::Build(scene);
      engine::SceneObject::create("StartReport")->addComponent<StartReport>();
    });
  });
}
