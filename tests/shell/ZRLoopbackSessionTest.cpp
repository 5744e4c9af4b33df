// Start-up, connection and login against the loopback game and address servers over real TCP
// on 127.0.0.1. The clock is stepped; each frame also waits a millisecond of wall time so the
// servers' answers arrive well inside the stepped reply time-out.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <thread>

#include "LoopbackShell.hpp"
#include "engine/scene/scene.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "engine/resources/template.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "world/object/ZRPower.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "tests/support/loopback/bot_accounts.hpp"

namespace {

using namespace shelltest;

struct Session : LoopbackShell {
};

// The account id is read from the server by the name the client stored, then compared with the
// user bound to connection 0 and with the hero manager, so client and server must agree on one
// account.
TEST_F(Session, AFirstStartMakesAGuestAccountAndLogsIn) {
  ASSERT_TRUE(servers);
  Build();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  EXPECT_TRUE(link->m_bConnected);
  EXPECT_EQ(ZRMainGame::GetLoginType(), "Guest");
  const std::optional<int> id = servers->game().accountId(ZRPrefsManager::Instance()->GetName());
  ASSERT_TRUE(id);
  EXPECT_EQ(servers->game().userOf(0), *id);
  EXPECT_EQ(ZRHeroManager::Instance()->GetIDX(), *id);
}

TEST_F(Session, AReleaseBuildAsksTheAddressServerForTheGameServer) {
  ASSERT_TRUE(servers);
  // Release 1 selects the address server; with other values the client connects straight to the
  // game server. The file is written before Build so that the start step finds it.
  WriteConfig(Json{{"ServerIP", "127.0.0.1"}, {"Release", 1}});
  Build(false);
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  EXPECT_EQ(ZRUdpManager::Instance()->m_szUDPIP, "127.0.0.1");
  EXPECT_EQ(link->GetIP(), "127.0.0.1");
  // One connection means the address was asked for once and not again during login.
  EXPECT_EQ(servers->address().connectionCount(), 1u);
}

TEST_F(Session, AMalformedFrameFromTheServerEndsTheRunThroughTheLostPath) {
  ASSERT_TRUE(servers);
  Build();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  ASSERT_TRUE(servers->game().pushMalformed(0, lb::Malformed::BadZlib));
  // Announced before the next step, because the bad frame is only read while stepping and the
  // error it logs would otherwise count as unexpected.
  h.expectErrors(1);
  // Two waits in this order: the run first falls back to the "Start" scene and only later
  // finishes, so the scene has to be caught before the exit code is checked.
  ASSERT_TRUE(StepUntil([&] { return h.rt.scenes().active().name() == "Start"; }));
  ASSERT_TRUE(StepUntil([&] { return h.rt.finished(); }, 200));
  EXPECT_EQ(h.rt.exitCode(), ZRSocketManager::kExitLost);
}

TEST_F(Session, AClosedServerEndsTheRunThroughTheLostPath) {
  ASSERT_TRUE(servers);
  Build();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  // Destroys the servers, which closes their connections. The pointer is empty from here on, so
  // nothing below may read it.
  servers.reset();
  h.expectErrors(1);
  ASSERT_TRUE(StepUntil([&] { return h.rt.finished(); }, 400));
  EXPECT_EQ(h.rt.exitCode(), ZRSocketManager::kExitLost);
}

}  // namespace

namespace {

TEST_F(Session, AServerThatStopsAnsweringInTheWorldEndsTheRunThroughTheTimeOut) {
  ASSERT_TRUE(servers);
  Build();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  // Zero stands for "no answer yet". A reply without "roomnumber" also yields 0 and would leave
  // the wait below to run out.
  int room = 0;
  link->AskRoomNumberWorld(1, [&](const Json& jData) { room = jData.value("roomnumber", 0); }, "AskRoomNumberWorld");
  ASSERT_TRUE(StepUntil([&] { return room != 0; }));
  // An optional marks arrival by itself, so any reply ends the wait, whatever it contains.
  std::optional<Json> entry;
  link->ConnectWorld(room, [&](const Json& jData) { entry = jData; }, "ReceiveWorldData");
  ASSERT_TRUE(StepUntil([&] { return entry.has_value(); }));

  // The server holds the open connection and answers nothing more.
  ASSERT_TRUE(servers->game().stall(0, std::chrono::minutes(2)));
  h.expectErrors(1);
  // Within one ping interval a request awaits its reply; its deadline then ends the run.
  ASSERT_TRUE(StepUntil([&] { return h.rt.finished(); }, 60 * 25));
  // The time-out has its own exit code, apart from the one for a lost connection, so the code
  // tells which path ended the run.
  EXPECT_EQ(h.rt.exitCode(), ZRSocketManager::kExitTimeOut);
  // Exactly one line: the time-out is reported once and not again in each frame until the run
  // finishes.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "Time out 서버연결 실패!"), 1);
}

TEST_F(Session, AReconnectWhoseUserTheServerRefusesEndsTheRunThroughTheLostPath) {
  ASSERT_TRUE(servers);
  Build();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  const std::optional<int> id = servers->game().accountId(prefs->GetName());
  ASSERT_TRUE(id);

  // The app pauses, which closes the connection; meanwhile the account logs in elsewhere.
  h.rt.injectAppEvent(engine::Runtime::AppEvent::Pause);
  // The pause is only injected above; this frame handles it and closes the connection.
  h.step();
  // The server must have seen connection 0 close before the other client arrives. That client then
  // becomes connection 1, and its login is not a second one beside a live session.
  ASSERT_TRUE(servers->game().waitForClosed(0));
  lb::RawFrameClient other(servers->ports().game);
  // The server speaks first. Its greeting has to be read here, or the read after the login would
  // return the greeting instead of the login result.
  ASSERT_TRUE(other.readDoc());
  // Name and password are the stored ones, so this is the same account, while the different UUID
  // makes it another device.
  ASSERT_TRUE(other.sendDoc(lb::Doc{{"File", "./file/login"}, {"Version", 100}, {"UUID", "Random_2"}, {"Type", "Guest"},
                                    {"ID", ""}, {"Name", prefs->GetName()}, {"Pass", prefs->GetPass()},
                                    {"ReConnect", 0}, {"Func", "LoginResult2"}}));
  const std::optional<lb::Doc> login = other.readDoc();
  ASSERT_TRUE(login);
  ASSERT_EQ((*login)["Result"], "ok");

  // The reconnect's first ping, a ping interval after its greeting, carries the stored id,
  // which the server refuses.
  h.expectErrors(1);
  ASSERT_TRUE(StepUntil([&] { return h.rt.finished(); }, 60 * 15));
  EXPECT_EQ(h.rt.exitCode(), ZRSocketManager::kExitLost);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "refused the user id"), 1);
  // Connection 0 is the app's first, 1 the raw client and 2 the app's reconnect.
  EXPECT_EQ(servers->game().connectionCount(), 3u);
  EXPECT_EQ(servers->game().userOf(1), *id);
  // Zero is the user of a connection that was never bound to an account: the refused id left no
  // trace on the server.
  EXPECT_EQ(servers->game().userOf(2), 0);
}

TEST_F(Session, ASpendRoundTripSetsTheWalletFromTheServersCoinsAndTheUploadsReachTheServer) {
  ASSERT_TRUE(servers);
  Build();
  ZRInvenManager& inven = SceneObject::create("ZRInvenManager", root.get())->addComponent<ZRInvenManager>();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  const std::optional<int> id = servers->game().accountId(ZRPrefsManager::Instance()->GetName());
  ASSERT_TRUE(id);
  ZRCoinManager* wallet = ZRCoinManager::Instance();
  ASSERT_TRUE(wallet);
  // Being logged in does not yet mean that the coins have arrived, so the starting 1000 is awaited
  // before anything is spent.
  ASSERT_TRUE(StepUntil([&] { return wallet->GetCoin(ZREnum::COIN::GOLD) == 1000; }));

  bool spent = false;
  // A negative amount spends: 1000 - 300 leaves 700, both in the wallet and in the server's slot 1
  // for that currency.
  ASSERT_TRUE(link->UseCoinEx(1, -300, [&] { spent = true; }, "Spend"));
  ASSERT_TRUE(StepUntil([&] { return spent; }));
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 700);
  EXPECT_EQ(servers->game().coinsOf(*id).value()[1], 700);

  // The second currency is the caller's to check; the server refuses what it cannot cover.
  std::string result;
  ASSERT_TRUE(link->UseCoin2(1, 10, 2, -1000, [&](const Json& jData) { result = jData.value("Result", ""); }, "Two"));
  ASSERT_TRUE(StepUntil([&] { return !result.empty(); }));
  EXPECT_EQ(result, "fail");
  // The request would add 10 to the first currency and take 1000 from the second, of which there
  // are 50. The refusal covers both halves: gold stays at 700 and does not become 710.
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 700);
  EXPECT_EQ(servers->game().coinsOf(*id).value()[2], 50);

  // The arguments are item, count and slot, as the upload below shows: slot 0 holds 2 of item 10.
  // The upload follows later on its own, hence the longer wait.
  inven.AddItem(10, 2, 0);
  ASSERT_TRUE(StepUntil([&] { return !servers->game().inventoryUploadsOf(*id).empty(); }, 200));
  EXPECT_EQ(servers->game().inventoryUploadsOf(*id)[0],
            (Json{{"File", "UpdateInven"}, {"inven", Json::array({Json{{"Slot", 0}, {"Item", 10}, {"Count", 2}}})}}));
}

}  // namespace

// --- Remote players ---------------------------------------------------------------------------

namespace {

TEST_F(Session, ARemotePlayersShipIsBuiltFromTheServersRecord) {
  ASSERT_TRUE(servers);
  Build();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  std::map<int, ZRStruct::BlockData> cells;
  // Four cells with the same block, which is where the block count of 4 at the end comes from.
  for (int x : {1, 2, 3, 4}) cells[x] = {110, 0, 0};
  const engine::Bytes ship = *ZRShipDocument::Make(cells, 32, 0.0f, {}, std::nullopt, {}).ToArray();
  const int id = servers->game().addUser("Remote", Json{{"Grade", 5}, {"MaxHP", 700}, {"BlockData", Json::binary(ship)}});
  ZRUserManager& users = SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
  SceneObject* prototype = SceneObject::create("User").get();
  prototype->addComponent<ZRUser>();
  prototype->addComponent<ZRPower>();
  // The prototype is an object in the scene like any other. Switched off, it does not act as a
  // further user beside the one made from the template.
  prototype->setActive(false);
  users.m_gUserTemplate = engine::Template::fromObject(*prototype);
  ZRUser* remote = users.MakeUser(id, {5, 60, 5}, 0.0f, 0, 0);
  ASSERT_NE(remote, nullptr);
  // MakeUser returns before the record is here. One flag tells that the record has arrived, the
  // other that the ship in it has been built; name, grade and block count are only checked once
  // both hold.
  ASSERT_TRUE(StepUntil([&] { return remote->IsReceiveEndTask() && remote->IsLoad(); }));
  EXPECT_EQ(remote->object().name(), "Remote");
  EXPECT_EQ(remote->m_nGrade, 5);
  // The record carries only MaxHP, so a new remote player starts with full hit points.
  EXPECT_EQ(remote->m_nHP, 700);
  EXPECT_EQ(remote->GetBlockCount(), 4);
}

}  // namespace

// --- Bots ---------------------------------------------------------------------------------------

namespace {

TEST_F(Session, ABotAnnouncedByTheWorldIsBuiltFromItsBotAccountWithTheAnnouncedStrength) {
  ASSERT_TRUE(servers);
  Build();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  const int id = lb::addBotAccounts(servers->game(), 1).front();
  ZRUserManager& users = SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
  SceneObject* prototype = SceneObject::create("FakeUser").get();
  prototype->addComponent<ZRFakeUser>();
  prototype->addComponent<ZRPower>();
  prototype->setActive(false);
  users.m_gFakeUserTemplate = engine::Template::fromObject(*prototype);
  users.RegUser(id, 1, {5, 60, 5}, 300, 300);
  // The cast checks the choice of template: with 1 as its second argument RegUser must have built
  // a ZRFakeUser, not a plain ZRUser.
  auto* bot = dynamic_cast<ZRFakeUser*>(users.GetUser(id));
  ASSERT_NE(bot, nullptr);
  ASSERT_TRUE(StepUntil([&] { return bot->IsReceiveEndTask() && bot->IsLoad(); }));
  EXPECT_EQ(bot->object().name(), "Bot_0");
  EXPECT_EQ(bot->m_nFakeUser, 1);
  EXPECT_EQ(bot->GetBlockCount(), 9);
  // This is the announced 300, which RegUser passed in.
  EXPECT_EQ(bot->GetMaxHP(), 300);
  // The player of a new account has grade 0: half of the announced 150.
  EXPECT_EQ(bot->KPower()->m_nDamage, 75);
}

}  // namespace
