// The multiplayer world's popups in the composed game (the boot and "Game" scenes woken as
// app/zrgame builds them) against the loopback game server over real TCP: the player enters the
// world through the play page, an emoticon picked there reaches the other player in the room, and
// the server's report of a player the ship destroyed opens the reward popup, which puts a ticket
// into the mining bag and closes 2 s later.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "dialogs/EmoticonDlg.hpp"
#include "dialogs/MultiWinDlg.hpp"
#include "dialogs/TempInvenDlg.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/shell/LoopbackGame.hpp"
#include "tests/shell/WorldFace.hpp"
#include "tests/support/loopback/loopback_servers.hpp"
#include "tests/support/loopback/raw_frame_client.hpp"
#include "ui/list/ScrollListUI.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
namespace lb = testsupport::loopback;
using shelltest::LoginPeer;

struct WorldPopupsGame : shelltest::LoopbackGame {
  WorldPopupsGame() { ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST; }

  static std::optional<lb::Doc> Await(lb::RawFrameClient& peer, const std::string& msg) {
    return shelltest::AwaitMsg(peer, msg, 32);
  }
};

TEST_F(WorldPopupsGame, AnEmoticonReachesTheRoomAndAKillPutsATicketInTheBag) {
  ASSERT_TRUE(servers);
  ASSERT_TRUE(h.rt.scenes().loadImmediately(0));
  ASSERT_TRUE(StepUntil([] { return LoggedIn(); }));
  const std::optional<int> me = servers->game().accountId(ZRPrefsManager::Instance()->GetName());
  ASSERT_TRUE(me);
  // The windows the scene placed under its UI root.
  ASSERT_NE(TempInvenDlg::Instance(), nullptr);
  ASSERT_NE(MultiWinDlg::Instance(), nullptr);
  ASSERT_NE(EmoticonDlg::Instance(), nullptr);
  TempInvenDlg& bag = *TempInvenDlg::Instance();
  MultiWinDlg& popup = *MultiWinDlg::Instance();
  EmoticonDlg& picker = *EmoticonDlg::Instance();
  ASSERT_NE(picker.m_gScrollList.get(), nullptr);
  ScrollListUI& list = *picker.m_gScrollList;
  GamePlay* page = GamePlay::Instance();
  ASSERT_NE(page, nullptr);

  // The peer waits in the first room.
  lb::RawFrameClient peer(servers->ports().game);
  const int peerId = LoginPeer(peer);
  ASSERT_NE(peerId, 0);
  ASSERT_TRUE(shelltest::PeerEntersRoom(peer, peerId));

  shelltest::WriteWorldFace(h.content, GamePlay::GetMultiID());
  page->ShowMulti();
  ASSERT_TRUE(StepUntil([&] { return page->m_bStarted; }));
  ASSERT_EQ(ZRGlobal::m_nMultiRoomNumber, 1);
  ASSERT_TRUE(Await(peer, "AddUser"));

  // EmojiSmile (2), the list's second row, with a bare stand-in for its particle.
  ASSERT_TRUE(h.content.writeTemplate("Particle/EmojiSmile",
                                      Json{{"format", "engine-template/1"}, {"root", {{"name", "EmojiSmile"}}}}));
  picker.Open();
  h.step(2);
  ASSERT_EQ(list.GetInt(1, "key"), 2);
  picker.OnButtonClick(1);
  EXPECT_FALSE(picker.IsShow());
  StepUntil([] { return false; }, 30);  // the sending routine hands it over
  const std::optional<lb::Doc> emoticon = Await(peer, "SetEmoticon");
  ASSERT_TRUE(emoticon);
  EXPECT_EQ((*emoticon)["UserId"], *me);
  EXPECT_EQ((*emoticon)["Etype"], 2);

  // The peer's ship falls to the player's: the server reports the kill to the room.
  ASSERT_TRUE(peer.sendDoc(lb::Doc{{"File", "./file/WorldManager"},
                                   {"IDX", peerId},
                                   {"CT", 6},
                                   {"Hitter", *me},
                                   {"TargetId", peerId},
                                   {"Damage", 100},
                                   {"Func", "UserDamage2"}}));
  ASSERT_TRUE(StepUntil([&] { return popup.IsShow(); }));
  EXPECT_EQ(page->m_nMultiCount(), 1);
  EXPECT_EQ(bag.ExportData(), (Json::array({Json{{"Item", MultiWinDlg::kTicketItem}, {"Count", 1}}})));
  h.stepSeconds(MultiWinDlg::kShowTime + 0.1f);
  EXPECT_FALSE(popup.IsShow());
}

}  // namespace
