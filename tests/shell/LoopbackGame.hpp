/*
 * Starts the loopback servers, writes the settings and configuration that lead the game to them,
 * and registers the start and game scenes without loading either. A test checks that servers is
 * set, loads a scene, then steps with StepUntil until a condition such as LoggedIn holds.
 */
#pragma once
// The composed game from its start scene against the loopback servers, which the settings name;
// a release build, so the address server names the game server. The test links test_loopback.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/scene_manager.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "tests/shell/LoopbackPeer.hpp"
#include "tests/shell/SceneContent.hpp"
#include "tests/support/loopback/loopback_servers.hpp"

namespace shelltest {

struct LoopbackGame : ::testing::Test {
  engine::test::Harness h{AllTypes()};
  // Declared after h, so it is destroyed first and the servers go while the harness still exists.
  std::unique_ptr<testsupport::loopback::LoopbackServers> servers;

  LoopbackGame() {
    CopySceneContent(h);
    std::string error;
    servers = testsupport::loopback::LoopbackServers::create(testsupport::loopback::LoopbackOptions{}, error);
    EXPECT_TRUE(servers) << error;
    // A fatal assertion cannot be used in a constructor, so a failed start is only recorded; a
    // test asserts servers itself before going on.
    if (!servers) return;
    const testsupport::loopback::LoopbackPorts ports = servers->ports();
    EXPECT_TRUE(h.content.writeText("Gamedata/Settings.json",
                                    engine::Json{{"GamePort", ports.game}, {"AddressPort", ports.address}}.dump()));
    const engine::Json config{{"ServerIP", "127.0.0.1"}, {"Release", 1}};
    EXPECT_TRUE(h.content.writeBytes("Gamedata/Config.bytes", *ZRVexalLib::ZRLib::ConvertBin(&config)));
    h.rt.preferences().setInt("Language", 1);
    h.rt.scenes().registerScene(ZRGameScene::kStartScene, ZRGameScene::BuildStart);
    h.rt.scenes().registerScene(ZRGameScene::kGameScene, ZRGameScene::Build);
  }
  ~LoopbackGame() override { ZRGlobal::g_bSingleGame = true; }

  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 3000) { return StepUntilPaced(h, pred, maxFrames); }
  // Static, so a predicate can call it without capturing the fixture; false while there is no
  // link.
  static bool LoggedIn() {
    const ZRSocketManager* link = ZRSocketManager::Instance();
    return link != nullptr && link->m_bLogined;
  }
};

}  // namespace shelltest
