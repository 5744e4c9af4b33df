#pragma once
// A connection manager over a fake TCP client on the stepped clock, with the hooks a test
// watches: the login start, the network-wait cover and the toasts.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FakeSocketTransport.hpp"
#include "blockworld/register_types.hpp"
#include "engine/net/fake_tcp_client.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/register_types.hpp"

namespace linktest {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::net::FakeTcpClient;

// The server frames of the net test double.
using ::Frame;
using ::Unframe;

inline std::string FileOf(const Json& doc) { return doc.value("File", std::string()); }

struct Connection : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes}}};
  FakeTcpClient* tcp = nullptr;  // the last client the manager made
  int made = 0;
  int logins = 0;
  std::vector<bool> cover;  // the network-wait cover's open and close calls
  std::vector<std::string> toasts;
  Ref<SceneObject> holder;
  ZRSocketManager* link = nullptr;

  Connection() {
    ZRSocketManager::g_MakeClient = [this] {
      auto c = std::make_unique<FakeTcpClient>();
      tcp = c.get();
      ++made;
      return c;
    };
    h.rt.scenes().registerScene("Start", [](engine::Scene&) {});
    ZRSocketManager::g_kServices.Login = [this] { ++logins; };
    ZRSocketManager::g_kServices.ShowNetworkWait = [this](bool open) {
      if (cover.empty() ? open : cover.back() != open) cover.push_back(open);
    };
    ZRSocketManager::g_GetMyID = [] { return 1001; };
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& text) { toasts.push_back(text); };
    holder = SceneObject::create("ZRSocketManager");
    link = &holder->addComponent<ZRSocketManager>();
  }
  ~Connection() override {
    ZRSocketManager::g_MakeClient = nullptr;
    ZRSocketManager::g_kServices = {};
    ZRGlobal::g_kServices.ShowNotice = nullptr;
  }

  // Connects and greets; the greeting is handled in the frame stepped here.
  void Greet() {
    link->Connect("game.example");
    ASSERT_TRUE(tcp->deliverConnect(true));
    ASSERT_TRUE(tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}})));
    h.step();
  }
  std::vector<Json> Sent() const {
    std::vector<Json> out;
    if (tcp != nullptr) {
      for (const engine::Bytes& f : tcp->sent()) out.push_back(Unframe(f));
    }
    return out;
  }
  // Steps, answering each request that awaits a reply with {"Result": "ok"} one frame later.
  void StepAnswering(int frames) {
    std::size_t answered = tcp->sent().size();
    for (int i = 0; i < frames; ++i) {
      h.step();
      const auto& sent = tcp->sent();
      for (; answered < sent.size(); ++answered) {
        const Json doc = Unframe(sent[answered]);
        if (doc.contains("Func")) tcp->deliverReceive(Frame(Json{{"Func", doc["Func"]}, {"Result", "ok"}}));
      }
    }
  }
  // The same for `seconds` of frames.
  void StepAnsweringSeconds(float seconds) {
    StepAnswering(static_cast<int>(std::ceil(static_cast<double>(seconds) / h.rt.config().frameDelta - 1e-4)));
  }
  bool StartLoaded() { return h.rt.scenes().active().name() == "Start"; }
};

}  // namespace linktest
