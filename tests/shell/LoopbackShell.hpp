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

  // The first of the next 16 documents on the peer's connection whose "Msg" is `msg`.
  static std::optional<lb::Doc> Await(lb::RawFrameClient& peer, const std::string& msg) {
    for (int i = 0; i < 16; ++i) {
      std::optional<lb::Doc> got = peer.readDoc();
      if (!got) return std::nullopt;
      if ((*got)["Msg"] == msg) return got;
    }
    return std::nullopt;
  }

  // Reads the greeting and logs a guest in on the peer's raw connection; its user id, or 0.
  static int LoginPeer(lb::RawFrameClient& peer) {
    const std::optional<lb::Doc> greeting = peer.readDoc();
    EXPECT_TRUE(greeting && (*greeting)["Func"] == "Connectok");
    EXPECT_TRUE(peer.sendDoc(lb::Doc{{"File", "./file/login"}, {"Version", 100}, {"UUID", "Random_2"}, {"Type", "Guest"},
                                     {"ID", ""}, {"Name", "Guest_peer"}, {"Pass", "pass_peer"}, {"ReConnect", 0},
                                     {"Func", "LoginResult2"}}));
    const std::optional<lb::Doc> reply = peer.readDoc();
    EXPECT_TRUE(reply && (*reply)["Result"] == "ok");
    return reply ? (*reply)["UserData"]["_id"].get<int>() : 0;
  }
};

}  // namespace shelltest
