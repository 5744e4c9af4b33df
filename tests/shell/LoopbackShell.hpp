#pragma once
// A shell fixture over the real TCP client and the loopback game and address servers on
// 127.0.0.1. The clock is stepped; each frame also waits a millisecond of wall time so the
// servers' answers arrive well inside the stepped reply time-out. Peers log in on raw
// connections beside the game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ShellFixture.hpp"
#include "tests/shell/LoopbackPeer.hpp"
#include "tests/shell/SceneContent.hpp"
#include "tests/support/loopback/loopback_servers.hpp"
#include "tests/support/loopback/raw_frame_client.hpp"

namespace shelltest {

namespace lb = testsupport::loopback;

struct LoopbackShell : Shell {
  std::unique_ptr<lb::LoopbackServers> servers;

  // extraSettings are merged into the settings file that points the game at the servers.
  explicit LoopbackShell(const Json& extraSettings = Json::object()) {
    fakeNetwork = false;
    ZRSocketManager::g_MakeClient = nullptr;  // the real client
    std::string error;
    servers = lb::LoopbackServers::create(lb::LoopbackOptions{}, error);
    EXPECT_TRUE(servers) << error;
    if (!servers) return;
    const lb::LoopbackPorts ports = servers->ports();
    Json settings{{"GamePort", ports.game}, {"AddressPort", ports.address}};
    settings.update(extraSettings);
    EXPECT_TRUE(h.content.writeText("Gamedata/Settings.json", settings.dump()));
    h.rt.preferences().setInt("Language", 1);
  }

  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 3000) { return StepUntilPaced(h, pred, maxFrames); }

  static std::optional<lb::Doc> Await(lb::RawFrameClient& peer, const std::string& msg) { return AwaitMsg(peer, msg); }
};

}  // namespace shelltest
