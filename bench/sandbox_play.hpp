#pragma once
// The setting of the benchmarks that time frames of play: a runtime with a manual clock on the
// shipped content, every folder's types, the "Game" scene with the sandbox added and no input
// events, stepped until play starts (Started() says whether it did within a minute of frames).

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/sandbox/Sandbox.hpp"
#include "app/sandbox/register_types.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/codec/json.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/register_types.hpp"
#include "world/register_types.hpp"

class SandboxPlay {
 public:
  SandboxPlay(const std::filesystem::path& persistent, double fGameSeconds) : rt(Config(persistent)) {
    for (auto* reg :
         {foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
          net::registerTypes, dialogs::registerTypes, shell::registerTypes, sandbox::registerTypes}) {
      reg(rt.registry());
    }
    engine::globalRandom().seed(7);
    std::string why;
    script = sandbox::SandboxScript::Parse(engine::Json{{"events", engine::Json::array()}}, why);
    settings.bProgress = false;
    settings.fGameSeconds = fGameSeconds;
    rt.scenes().registerScene("Game", [this](engine::Scene& scene) {
      ZRGameScene::Build(scene);
      sandbox::AddToScene(settings, *script, report);
    });
    rt.scenes().loadImmediately("Game");
    while (!report.bPlayStarted && rt.clock().frameCount < 60 * 60) rt.step();
  }

  bool Started() const { return report.bPlayStarted; }

  engine::Runtime rt;
  std::optional<sandbox::SandboxScript> script;
  sandbox::SandboxReport report;
  sandbox::SandboxSettings settings;

 private:
  static engine::RuntimeConfig Config(const std::filesystem::path& persistent) {
    engine::RuntimeConfig config;
    config.clock = engine::ClockKind::Manual;
    config.dataPath = ZR_CONTENT_DATA;
    config.persistentPath = persistent;
    return config;
  }
};
