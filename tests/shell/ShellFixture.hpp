/*
 * Builds a small shell scene by hand and drives it frame by frame, with the socket manager's
 * client factory replaced so a test can play the server. Construction installs the factory and
 * copies the window templates; Build then makes the managers and windows, and a step starts the
 * game. Once a client has been made, Greet plays the server's side of the connection and Requests
 * reads back what the game sent.
 */
#pragma once
// The game scene's root with the managers the start-up and the login need, over a fake TCP
// client (or the real one, for the loopback servers), on the stepped clock.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "tests/net/FakeSocketTransport.hpp"
#include "blockworld/register_types.hpp"
#include "engine/net/fake_tcp_client.hpp"
#include <filesystem>

#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/event_router.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "net/services/GPGManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/ZRMainGame.hpp"
#include "shell/register_types.hpp"
#include "ui/covers/AccountDlgs.hpp"
#include "ui/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace shelltest {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::net::FakeTcpClient;

// The server frames of the net test double.
using ::Frame;
using ::Unframe;

struct Shell : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes, ui::registerTypes, shell::registerTypes}}};
  // Read each time a client is asked for, so a test may change it after construction; false makes
  // the factory return null.
  bool fakeNetwork = true;
  // Borrowed pointers: the factory's caller owns each client, so an entry is usable only while
  // that client lives.
  std::vector<FakeTcpClient*> clients;  // every client made, in order
  Ref<SceneObject> root;
  Ref<SceneObject> ui;
  ZRMainGame* game = nullptr;
  ZRSocketManager* link = nullptr;

  Shell() {
    ZRSocketManager::g_MakeClient = [this]() -> std::unique_ptr<engine::net::TcpClient> {
      if (!fakeNetwork) return nullptr;
      auto c = std::make_unique<FakeTcpClient>();
      clients.push_back(c.get());
      return c;
    };
    h.rt.scenes().registerScene("Start", [](engine::Scene&) {});
    // The shipped account windows.
    for (const char* name : {"ServiceDialogBox", "LoginDlg", "NetworkWaitDlg", "FirstLoginDlg"}) {
      // For LoginDlg this copies LoginDlg.template.json into UI under the content root, where
      // Build asks for it as UI/LoginDlg.
      const std::filesystem::path file = std::filesystem::path(ZR_CONTENT_UI) / (std::string(name) + ".template.json");
      std::filesystem::create_directories(h.contentRoot() / "UI");
      std::filesystem::copy_file(file, h.contentRoot() / "UI" / file.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  ~Shell() override {
    // The factory is static and its lambda has captured this; left set, a later call would reach
    // into a destroyed fixture.
    ZRSocketManager::g_MakeClient = nullptr;
    FirstLoginDlg::g_kServices = {};
    ZRSocketManager::g_kServices = {};
  }

  void WriteConfig(const Json& config) {
    EXPECT_TRUE(h.content.writeBytes("Gamedata/Config.bytes", *ZRVexalLib::ZRLib::ConvertBin(&config)));
  }

  // The game scene's root with its managers; its start step runs at the next step.
  void Build(bool selectIP = true) {
    root = SceneObject::create("ZRMainGame");
    game = &root->addComponent<ZRMainGame>();
    // Set before the next step, since the game's start runs then and would otherwise see the
    // default.
    game->m_bSelectIP = selectIP;
    SceneObject::create("ZRPrefsManager", root.get())->addComponent<ZRPrefsManager>();
    auto& hero = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
    // Keeps the country request on the local machine, so a test does not depend on an outside
    // host.
    hero.m_szCountryURL = "http://127.0.0.1:9/";
    auto& ship = SceneObject::create("Hero")->addComponent<ZRObject>();
    ship.m_nID = 1001;
    hero.m_gHero = &ship;
    SceneObject::create("ZRCoinManager", root.get())->addComponent<ZRCoinManager>();
    SceneObject::create("ZRUdpManager", root.get())->addComponent<ZRUdpManager>();
    link = &SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
    SceneObject::create("GPGManager", root.get())->addComponent<GPGManager>();
    ui = SceneObject::create("UI Root");
    ui->addComponent<engine::ui::Canvas>();
    for (const char* name : {"ServiceDialogBox", "LoginDlg", "NetworkWaitDlg", "FirstLoginDlg"}) {
      std::shared_ptr<engine::Template> templ = h.rt.resources().templ(std::string("UI/") + name);
      // Fatal for Build only: it returns here with the managers made and the remaining windows
      // absent, and the calling test goes on.
      ASSERT_TRUE(templ) << name;
      engine::instantiate(*templ, ui.get());
    }
  }
  // One more shipped window under the UI root, from its template.
  void AddWindow(const std::string& name) {
    // Needs Build first for the UI root; the UI folder already exists from the constructor.
    const std::filesystem::path file = std::filesystem::path(ZR_CONTENT_UI) / (name + ".template.json");
    std::filesystem::copy_file(file, h.contentRoot() / "UI" / file.filename(),
                               std::filesystem::copy_options::overwrite_existing);
    std::shared_ptr<engine::Template> templ = h.rt.resources().templ("UI/" + name);
    ASSERT_TRUE(templ) << name;
    engine::instantiate(*templ, ui.get());
  }
  // The object named `part` inside the window `name`.
  SceneObject* Find(const std::string& name, const std::string& part) {
    // Finds the window first and then looks inside it, so equal part names in different windows
    // stay apart. Null if either is missing.
    SceneObject* w = ZRVexalLib::ZRLib::FindChild(ui.get(), name);
    return w != nullptr ? ZRVexalLib::ZRLib::FindChild(w, part) : nullptr;
  }
  bool Press(const std::string& name, const std::string& button) {
    SceneObject* b = Find(name, button);
    EXPECT_NE(b, nullptr) << button;
    // The null test skips the click once the missing button has been recorded as a failure.
    return b != nullptr && h.rt.ui().router().click(*b);
  }
  bool ConsentShown() { return ServiceDialogBox::Instance() != nullptr && ServiceDialogBox::Instance()->IsShow(); }
  void TearDownScene() {
    engine::destroy(root.get());
    engine::destroy(ui.get());
    h.step();
  }

  // The newest client, so after a reconnect the new one. back() on an empty list is undefined, so
  // a client must have been made.
  FakeTcpClient& Last() { return *clients.back(); }
  void Greet() {
    ASSERT_FALSE(clients.empty());
    // The connection is reported before the greeting arrives, as on a real link, and the step then
    // gives the game a frame to act on both.
    Last().deliverConnect(true);
    Last().deliverReceive(Frame(Json{{"Func", "Connectok"}}));
    h.step();
  }
  // The requests the last client sent with this "File".
  std::vector<Json> Requests(const std::string& file) {
    // Covers only the newest client, so requests sent before a reconnect are not returned. The
    // order of sending is kept.
    std::vector<Json> out;
    for (const engine::Bytes& f : Last().sent()) {
      Json j = Unframe(f);
      if (j.value("File", std::string()) == file) out.push_back(std::move(j));
    }
    return out;
  }
};

}  // namespace shelltest
