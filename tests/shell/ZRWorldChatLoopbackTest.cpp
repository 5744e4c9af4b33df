// The world chat and the entry countdown in a logged-in session against the loopback game server
// over real TCP on 127.0.0.1, with a second, raw client logged in beside the game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "LoopbackShell.hpp"
#include "engine/ui/text.hpp"
#include "net/multi/MultiCheckTimer.hpp"
#include "net/multi/ZRChattingManager.hpp"
#include "tests/support/loopback/raw_frame_client.hpp"

namespace {

using namespace shelltest;

struct WorldChat : LoopbackShell {};

TEST_F(WorldChat, APeersLineArrivesAsChattingMsgWithItsMarkupEscaped) {
  ASSERT_TRUE(servers);
  Build();
  ZRChattingManager& chat = SceneObject::create("ZRChattingManager", root.get())->addComponent<ZRChattingManager>();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));

  lb::RawFrameClient peer(servers->ports().game);
  const int peerId = LoginPeer(peer);
  ASSERT_NE(peerId, 0);
  ASSERT_TRUE(peer.sendDoc(lb::Doc{{"File", "./file/Chatting"}, {"IDX", peerId}, {"Name", "<color=#ff0000>x"},
                                   {"Chatt", "<b>hi</b>"}, {"Msg", "ChattingMsg"}}));
  ASSERT_TRUE(StepUntil([&] { return !chat.m_kList.empty(); }));
  engine::ui::Text shown;
  shown.setText(chat.m_kList.back());
  EXPECT_EQ(shown.visibleText(), "<color=#ff0000>x<b>hi</b> ");

  // The game's own line comes back to it and reaches the peer under the ship's name.
  const std::string name = ZRHeroManager::Instance()->GetHero()->GetName();  // set by the login
  ASSERT_TRUE(link->SendChatting("hello"));
  ASSERT_TRUE(StepUntil([&] { return chat.m_kList.size() == 2; }));
  EXPECT_EQ(chat.m_kList.back(), "<color=#ffff00>" + name + "</color><color=#ffffff>hello</color> ");
  std::optional<lb::Doc> got;
  for (int i = 0; i < 3 && (!got || (*got)["Chatt"] != "hello"); ++i) got = peer.readDoc();
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, (lb::Doc{{"Msg", "ChattingMsg"}, {"IDX", ZRSocketManager::g_GetMyID()}, {"Name", name},
                           {"Chatt", "hello"}}));
}

TEST_F(WorldChat, TheCountdownReadsTheServersPeriod) {
  ASSERT_TRUE(servers);
  Build();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  Ref<SceneObject> panel = SceneObject::create("MultiPanel");
  engine::ui::Text& label = SceneObject::create("Timer", panel.get())->addComponent<engine::ui::Text>();
  MultiCheckTimer& timer = panel->addComponent<MultiCheckTimer>();
  timer.m_kTimer = Ref<engine::ui::Text>(&label);
  ASSERT_TRUE(StepUntil([&] { return timer.m_bflag && !label.text().empty(); }));
  // A new period of an hour, started moments ago by the server's clock.
  EXPECT_TRUE(label.text() == "01:00:00" || label.text().starts_with("00:59:")) << label.text();
  EXPECT_EQ(timer.m_nRemaintime, label.text() == "01:00:00" ? 60 : 59);
  EXPECT_FALSE(timer.IsResetWaiting());
}

}  // namespace
