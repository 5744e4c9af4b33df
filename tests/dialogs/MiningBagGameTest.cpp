// The mining bag in the composed game (the libraries registered and the boot and "Game" scenes
// woken as app/zrgame builds them) against the loopback game server over real TCP: another
// player's bag sent through the world lands in the game's bag as the "RvTempInven" push, and the
// bag's move into the inventory reaches the server as an inventory upload.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "dialogs/TempInvenDlg.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/shell/LoopbackGame.hpp"
#include "tests/support/loopback/loopback_servers.hpp"
#include "tests/support/loopback/raw_frame_client.hpp"

namespace {

using engine::Json;
using engine::SceneObject;
namespace lb = testsupport::loopback;
using shelltest::LoginPeer;

constexpr int kHull = 3;
constexpr int kColor = 70;

struct MiningBagGame : shelltest::LoopbackGame {
  MiningBagGame() { ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST; }
};

TEST_F(MiningBagGame, APeersBagLandsInTheBagAndTheMoveReachesTheServersInventory) {
  ASSERT_TRUE(servers);
  ASSERT_TRUE(h.rt.scenes().loadImmediately(0));
  ASSERT_TRUE(StepUntil([] { return LoggedIn(); }));
  const std::optional<int> me = servers->game().accountId(ZRPrefsManager::Instance()->GetName());
  ASSERT_TRUE(me);
  // The bag the scene placed under its UI root.
  ASSERT_NE(TempInvenDlg::Instance(), nullptr);
  TempInvenDlg& bag = *TempInvenDlg::Instance();
  ZRInvenManager* inven = ZRInvenManager::Instance();
  ASSERT_NE(inven, nullptr);

  // The peer, in a room of the world, hands its bag to the game's player.
  lb::RawFrameClient peer(servers->ports().game);
  const int peerId = LoginPeer(peer);
  ASSERT_NE(peerId, 0);
  ASSERT_TRUE(shelltest::PeerEntersRoom(peer, peerId));
  const Json items = Json::array({Json{{"Item", kHull}, {"Count", 3}}, Json{{"Item", kColor}, {"Count", 1}}});
  ASSERT_TRUE(peer.sendDoc(
      lb::Doc{{"File", "./file/WorldManager"}, {"IDX", peerId}, {"CT", 12}, {"TargetId", *me}, {"Tempinven", items}}));
  ASSERT_TRUE(StepUntil([&] { return bag.m_nTotalCount == 4; }));
  EXPECT_EQ(bag.ExportData(), items);

  // The move: the inventory takes every unit and uploads its slots.
  const std::size_t before = servers->game().inventoryUploadsOf(*me).size();
  bag.OnMoveInven();
  EXPECT_EQ(inven->GetItemTotalCount(kHull), 3);
  EXPECT_EQ(bag.ExportData(), Json::array());
  ASSERT_TRUE(StepUntil([&] { return servers->game().inventoryUploadsOf(*me).size() > before; }));
  int hull = 0;
  int color = 0;
  for (const Json& upload : servers->game().inventoryUploadsOf(*me)) {
    for (const Json& slot : upload["inven"]) {
      if (slot["Item"] == kHull) hull = slot["Count"].get<int>();
      if (slot["Item"] == kColor) color = slot["Count"].get<int>();
    }
  }
  EXPECT_EQ(hull, 3);
  EXPECT_EQ(color, 1);
}

}  // namespace
