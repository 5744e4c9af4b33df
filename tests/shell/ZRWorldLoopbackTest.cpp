// The multiplayer world in a logged-in session against the loopback game server over real TCP
// on 127.0.0.1, with a second player on a raw connection in the same room.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "LoopbackShell.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "tests/support/loopback/raw_frame_client.hpp"
#include "world/object/ZRPower.hpp"

namespace {

using namespace shelltest;

struct WorldRoom : LoopbackShell {
  ~WorldRoom() override { ZRGlobal::g_bSingleGame = true; }
};

TEST_F(WorldRoom, TwoPlayersInOneRoomShareArrivalsTheOwnerShotsAndTerrainEdits) {
  ASSERT_TRUE(servers);
  Build();
  auto& users = SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
  auto& owners = SceneObject::create("ZRAIOwnerManager", root.get())->addComponent<ZRAIOwnerManager>();
  SceneObject* prototype = SceneObject::create("User", root.get()).get();
  prototype->addComponent<ZRUser>();
  prototype->addComponent<ZRPower>();
  prototype->setActive(false);
  users.m_gUserTemplate = engine::Template::fromObject(*prototype);
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  ZRGlobal::g_bSingleGame = false;
  ZRSocketManager::g_kServices.IsMultiPlay = [] { return true; };

  // The game asks for a room and enters it.
  int room = 0;
  std::optional<Json> entry;
  link->AskRoomNumberWorld(1, [&](const Json& jData) { room = jData.value("roomnumber", 0); }, "AskRoomNumberWorld");
  ASSERT_TRUE(StepUntil([&] { return room != 0; }));
  link->ConnectWorld(room, [&](const Json& jData) { entry = jData; }, "ReceiveWorldData");
  ASSERT_TRUE(StepUntil([&] { return entry.has_value(); }));
  EXPECT_EQ((*entry)["UserList"], Json::array());

  // The peer enters the same room: it lists the game's ship, and the game makes its ship.
  lb::RawFrameClient peer(servers->ports().game);
  const int peerId = LoginPeer(peer);
  ASSERT_NE(peerId, 0);
  ASSERT_TRUE(peer.sendDoc(lb::Doc{{"File", "./file/WorldManager"}, {"IDX", peerId}, {"CT", 1}, {"roomnumber", room},
                                   {"HP", 100}, {"NHP", 100}, {"Grade", 1}, {"Name", "peer"}, {"X", 10}, {"Y", 60},
                                   {"Z", 50}, {"Func", "ReceiveWorldData2"}}));
  const std::optional<lb::Doc> peerEntry = peer.readDoc();
  ASSERT_TRUE(peerEntry);
  ASSERT_EQ((*peerEntry)["UserList"].size(), 1u);
  EXPECT_EQ((*peerEntry)["UserList"][0]["Id"], 1001);
  ASSERT_TRUE(StepUntil([&] { return users.GetUser(peerId) != nullptr; }));

  // Both ask for the same unit; the game asked first and owns it on both sides.
  link->SendAskOwner(10000001);
  ASSERT_TRUE(StepUntil([&] { return owners.IsMyOwner(10000001); }));
  ASSERT_TRUE(peer.sendDoc(lb::Doc{{"File", "./file/WorldManager"}, {"IDX", peerId}, {"AskID", 10000001}, {"CT", 3}}));
  const std::optional<lb::Doc> owner = Await(peer, "AddOwner");
  ASSERT_TRUE(owner);
  EXPECT_EQ((*owner)["id"], 1001);
  ASSERT_TRUE(StepUntil([&] { return owners.IsMyOwner(10000001); }));
  EXPECT_EQ(owners.m_kOwnerList.size(), 1u);

  // A shot and a terrain edit from the game arrive at the peer.
  link->SendShoot(10000001, peerId, 0);
  h.step(2);
  const std::optional<lb::Doc> shot = Await(peer, "ShootFunc");
  ASSERT_TRUE(shot);
  EXPECT_EQ(*shot, (lb::Doc{{"Msg", "ShootFunc"}, {"Shooter", 10000001}, {"Hitter", peerId}, {"SelectWeapon", 0}}));
  ASSERT_TRUE(link->SendUserBlock({ZRStruct::MAPBLOCK{3, 4, 5, 140}}));
  h.step(2);
  const std::optional<lb::Doc> edit = Await(peer, "ReceveDelBlock");
  ASSERT_TRUE(edit);
  EXPECT_EQ((*edit)["blocks"], lb::Doc::array({lb::Doc{{"x", 3}, {"y", 4}, {"z", 5}, {"block", 140}}}));

  // The peer leaves: the game closes its ship.
  ASSERT_TRUE(peer.sendDoc(lb::Doc{{"File", "./file/WorldManager"}, {"IDX", peerId}, {"CT", 2}}));
  ASSERT_TRUE(StepUntil([&] { return users.GetUser(peerId) == nullptr; }));
}

}  // namespace
