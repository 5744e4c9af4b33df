// The play page's way into the multiplayer world and back out (as a reconnect leaves it), against the loopback game server
// over real TCP on 127.0.0.1, with a second player already in the room on a raw connection.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "LoopbackShell.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "WorldFace.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "shell/GamePlay.hpp"
#include "world/object/ZRPower.hpp"

namespace {

using namespace shelltest;

struct WorldEntry : LoopbackShell {
  ~WorldEntry() override { ZRGlobal::g_bSingleGame = true; }
};

TEST_F(WorldEntry, ShowMultiEntersTheRoomSetsTheWorldUpAndGoStageLeavesIt) {
  ASSERT_TRUE(servers);
  Build();
  auto& users = SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
  SceneObject::create("ZRAIOwnerManager", root.get())->addComponent<ZRAIOwnerManager>();
  SceneObject::create("ZRDebugManager", root.get())->addComponent<ZRDebugManager>();
  auto& map = SceneObject::create("ZRMapManager", root.get())->addComponent<ZRMapManager>();
  map.m_kSelectMap = &SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  SceneObject* prototype = SceneObject::create("User", root.get()).get();
  prototype->addComponent<ZRUser>();
  prototype->addComponent<ZRPower>();
  prototype->setActive(false);
  users.m_gUserTemplate = engine::Template::fromObject(*prototype);
  GamePlay& page = SceneObject::create("GamePlay")->addComponent<GamePlay>();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));

  // A second player waits in the first room.
  lb::RawFrameClient peer(servers->ports().game);
  const int peerId = LoginPeer(peer);
  ASSERT_NE(peerId, 0);
  ASSERT_TRUE(shelltest::PeerEntersRoom(peer, peerId));

  // The world's face, where its load finds it: the map id is known once logged in.
  WriteWorldFace(h.content, GamePlay::GetMultiID());

  page.ShowMulti();
  auto* udp = ZRUdpManager::Instance();
  ASSERT_NE(udp, nullptr);
  EXPECT_TRUE(udp->m_bConnected);
  ASSERT_TRUE(StepUntil([&] { return page.m_bStarted; }));
  EXPECT_TRUE(map.m_kSelectMap->IsLoadEndTask());
  EXPECT_EQ(ZRGlobal::m_nMultiRoomNumber, 1);
  EXPECT_NE(users.GetUser(peerId), nullptr);  // the room's player, from the world reply
  EXPECT_TRUE(page.IsMultiPlay());
  EXPECT_EQ(page.m_nMaxTime, ZRGlobal::MULTI_TIME);
  const std::optional<lb::Doc> arrival = Await(peer, "AddUser");
  ASSERT_TRUE(arrival);

  // The reconnect's way out of the world.
  ASSERT_TRUE(ZRSocketManager::g_kServices.IsMultiPlay());
  ZRSocketManager::g_kServices.GoStage();
  EXPECT_FALSE(page.m_bStarted);
  EXPECT_FALSE(page.IsShow());
  EXPECT_TRUE(ZRGlobal::g_bSingleGame);
  EXPECT_FALSE(udp->m_bConnected);
  EXPECT_TRUE(users.m_kList.empty());
  StepUntil([] { return false; }, 30);  // the sending routine hands the leave over
  // The leave (CT 2) reached the server: the room tells the peer.
  const std::optional<lb::Doc> out = Await(peer, "WorldOut");
  ASSERT_TRUE(out);
  EXPECT_EQ((*out)["id"], (*arrival)["Id"]);
}

}  // namespace
