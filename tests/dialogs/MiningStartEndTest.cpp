// The windows around a mining run: the start popup that holds the stage clock until start, the
// end window with its one-time skip, its tickets (paid by the move, back in the bag on any other
// close), its sales and the continue for gems, and the automatic-mining windows.
#include <gtest/gtest.h>

#include "foundation/framework/ZRGlobal.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "tests/dialogs/MiningFixture.hpp"
#include "ui/widgets/ZRShowUI.hpp"

namespace {

using namespace miningtest;

struct MiningRun : Mining {
  int closed = 0;  // close actions of the end window run
  GamePlay::CBFunction CloseAction() {
    // The action captures the fixture, and closed then tells a close that ran it from one that did
    // not.
    return [this] { ++closed; };
  }
  // Puts nCount tickets in slot n directly, beside whatever slot the index gives them.
  void TicketsAt(int n, int nCount) { bag->m_kSlotItem[static_cast<std::size_t>(n)].SetItem(0, kTicket, nCount); }
};

// Showing the popup clears m_bGamePlay, and the callback runs on the press, not after a delay. The
// service IsParmingStart follows the press, so other windows can tell a waiting stage from a
// started one.
TEST_F(MiningRun, TheStartPopupHoldsTheStageClockUntilStartIsPressed) {
  GamePlay& play = SceneObject::create("GamePlay", ui.get(), true)->addComponent<GamePlay>();
  h.step();
  play.m_bGamePlay = true;
  int begun = 0;
  ASSERT_TRUE(GamePlay::g_kServices.ShowParmingStart);
  GamePlay::g_kServices.ShowParmingStart([&] { ++begun; });
  ASSERT_TRUE(start->IsShow());
  EXPECT_FALSE(play.m_bGamePlay);
  EXPECT_EQ(BaseUI::g_kServices.IsParmingStart(), false);
  EXPECT_TRUE(start->m_gHide[0]->activeSelf());
  h.stepSeconds(2.0f);
  EXPECT_EQ(begun, 0) << "nothing starts by itself";
  EXPECT_FALSE(play.m_bGamePlay);

  start->OnClick();
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(BaseUI::g_kServices.IsParmingStart(), true);
  EXPECT_FALSE(start->m_gHide[0]->activeSelf());
  // By now the panel has finished its move, and its position and half size can be compared with
  // the end values.
  h.stepSeconds(0.6f);
  EXPECT_TRUE(start->IsShow()) << "the popup stays until the stage closes it";
  const engine::Vec3 at = start->m_tTarget->transform().position();
  const engine::Vec3 to = start->m_tPos->transform().position();
  EXPECT_NEAR(at.x, to.x, 1e-3f);
  EXPECT_NEAR(at.y, to.y, 1e-3f);
  EXPECT_NEAR(start->m_tTarget->transform().localScale().x, 0.5f, 1e-4f);

  // Shown again it starts over: the panel home, the clock held, start not pressed.
  play.m_bGamePlay = true;
  // The second callback adds 10, so the final count of 1 shows that neither showing the popup
  // again nor closing it counts as a start.
  start->Show([&] { begun += 10; });
  EXPECT_TRUE(start->IsShow());
  EXPECT_FALSE(play.m_bGamePlay);
  EXPECT_FALSE(start->m_bParmingStart);
  EXPECT_EQ(start->m_tTarget->transform().localPosition(), engine::Vec3::zero());
  EXPECT_TRUE(start->m_gHide[0]->activeSelf());
  GamePlay::g_kServices.CloseParmingStart();
  EXPECT_FALSE(start->IsShow());
  EXPECT_EQ(begun, 1);
}

// The flag is used up by the first request, which goes to the map and drops the bag's content
// without running the close action. The second request finds the flag down and opens the end
// window with the new units alone.
TEST_F(MiningRun, TheSkipFlagEmptiesTheBagAndShowsTheMapOnceInsteadOfTheEndWindow) {
  Space_Map& map = SceneObject::create("Space_Map", ui.get(), true)->addComponent<Space_Map>();
  h.step();
  Add(kHull, 3);
  ParmingEndDlg::g_bFlag = true;
  ASSERT_TRUE(GamePlay::g_kServices.ShowParmingEnd);
  GamePlay::g_kServices.ShowParmingEnd(CloseAction());
  EXPECT_FALSE(ParmingEndDlg::g_bFlag);
  EXPECT_FALSE(end->IsShow());
  EXPECT_TRUE(map.IsShow());
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(closed, 0);

  // Only once.
  Add(kHull, 2);
  GamePlay::g_kServices.ShowParmingEnd(CloseAction());
  EXPECT_TRUE(end->IsShow());
  EXPECT_EQ(TextOf(end->m_kCount), "2");
}

// The window takes the tickets out when it is shown, and just the first slot's 4. The 5 in the
// other slot stay ordinary items and go to the inventory with the move, so the two amounts take
// different ways: 4 as a coin grant, 5 as items.
TEST_F(MiningRun, TicketsInTwoSlotsPayOnlyTheFirstAndTheMoveGrantsThemAfterTheInventory) {
  Add(kHull, 2);
  TicketsAt(1, 4);
  TicketsAt(2, 5);
  bag->Open();
  end->Show(CloseAction());
  ASSERT_TRUE(end->IsShow());
  EXPECT_FALSE(bag->IsShow()) << "the end window closes the bag";
  EXPECT_EQ(end->m_nTicketCount, 4);
  EXPECT_EQ(TextOf(end->m_kTicketCount), "4");
  EXPECT_EQ(bag->GetItemSlot(1), 0);
  EXPECT_EQ(bag->GetItemSlotCount(2), 5) << "the second ticket slot stays in the bag";
  // Twenty rows; an empty row shows only its slot number.
  EXPECT_EQ(endList->GetCount(), ParmingEndDlg::MAXTEMPCOUNT);
  EXPECT_EQ(endList->GetString(1, "ItemID"), "");
  EXPECT_EQ(endList->GetString(1, "Slot"), "0");
  EXPECT_EQ(endList->GetString(2, "Count"), "5");

  // Cleared first, so that finding it true after the move shows that the move raised it.
  ZRShowUI::g_bValueList[4] = false;
  wire->sent.clear();
  end->OnMoveInven();
  EXPECT_FALSE(end->IsShow());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(ZRShowUI::g_bValueList[4]);
  EXPECT_EQ(inven->GetItemTotalCount(kTicket), 5) << "the other slot moved as items";
  const std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["num1"], ZREnum::ToInt(ZREnum::COIN::TICKET));
  EXPECT_EQ(sent[0]["Coin1"], 4);
  Answer(sent[0], "ok", Json::array({4, 0, 0, 0}));
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::TICKET), 4);
  // The order of the toasts shows the order of the steps: the inventory is filled at once, while
  // the ticket toast waits for the server's reply.
  EXPECT_EQ(toasts, (std::vector<std::string>{"모두 인벤으로 옮겼습니다", "4티켓을 획득하였습니다!"}));
  EXPECT_EQ(end->m_nTicketCount, 0);
  EXPECT_EQ(bag->WorkTicket(), 0) << "paid tickets do not come back";
}

// Tickets leave the bag when the window is shown, so a close without the move has to put them back
// or they would be lost. The refused continue must do neither, since the window is still open and
// still holds them.
TEST_F(MiningRun, TicketsTakenOutGoBackIntoTheBagWhenTheWindowClosesWithoutTheMove) {
  Wallet(0, 0, 25);
  Add(kTicket, 3);
  Add(kHull, 1);
  end->Show(CloseAction());
  ASSERT_EQ(end->m_nTicketCount, 3);
  EXPECT_EQ(bag->GetItemSlot(0), 0);

  // A refused continue leaves the window open with the tickets out.
  wire->sent.clear();
  end->OnContinueGame();
  ASSERT_TRUE(box->IsShow());
  box->Click_OK();
  std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GEM));
  // A negative amount spends: the continue uses the same coin request as a grant, with the price
  // below zero.
  EXPECT_EQ(sent[0]["Coin1"], -ZRGlobal::MULTI_CONTINUE);
  Answer(sent[0], "fail", Json::array({0, 0, 25, 0}));
  EXPECT_TRUE(end->IsShow());
  EXPECT_EQ(end->m_nTicketCount, 3);

  end->OnContinueGame();
  box->Click_OK();
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  Answer(sent[0], "ok", Json::array({0, 0, 15, 0}));
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 15);
  EXPECT_FALSE(end->IsShow());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(end->m_nTicketCount, 0);
  // The total was 3 tickets and 1 hull before the window opened, and putting the tickets back must
  // not count them a second time and make it 7.
  EXPECT_EQ(bag->m_nTotalCount, 4) << "tickets put back are no new gain";
  EXPECT_EQ(bag->WorkTicket(), 3) << "the continue keeps the tickets in the bag";
}

// One gem short of the price, the request is stopped before it reaches the link, so there is no
// reply to wait for and the window simply stays.
TEST_F(MiningRun, AContinueTheWalletRefusesSendsNothingAndLeavesTheWindowOpen) {
  Wallet(0, 0, ZRGlobal::MULTI_CONTINUE - 1);
  end->Show(CloseAction());
  wire->sent.clear();
  end->OnContinueGame();
  box->Click_OK();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(end->IsShow());
  EXPECT_EQ(closed, 0);
}

// A sale is split into one request per coin, and each reply empties the slots of its own request.
// That allows some to succeed while another fails: gems and tickets go, and the gold rows stay
// until the second try.
TEST_F(MiningRun, CheckAllSparesWhatMustNotBeSoldAndEachGrantEmptiesOnlyItsOwnSlotsOnOk) {
  Add(kHull, 2);     // slot 0, 20 gold
  Add(kColor, 3);    // slot 1, 21 gold
  Add(kGem, 6);      // slot 2
  Add(kJewel, 1);    // slot 3
  Add(kBomb, 1);     // slot 4
  Add(kBigHull, 1);  // slot 5
  Add(kTicket, 2);   // slot 6, taken out by the window
  TicketsAt(7, 5);   // slot 7, a second ticket slot
  end->Show(CloseAction());
  end->OnAllCheck();
  EXPECT_TRUE(end->m_bCheck());
  EXPECT_TRUE(end->m_kCheck[0]->activeSelf());
  EXPECT_FALSE(end->m_kCheck[1]->activeSelf());
  std::vector<std::string> checks;
  for (int r = 0; r < 8; ++r) checks.push_back(endList->GetString(r, "Check"));
  // Row 6 is empty because the window took its tickets out, so it has no check value at all,
  // neither true nor false. The last row is the second ticket slot, which check-all leaves
  // unchecked.
  EXPECT_EQ(checks, (std::vector<std::string>{"true", "true", "false", "false", "false", "false", "", "false"}));

  // A manual check on the gems and the tickets sells them as their currency.
  end->OnButtonClick(2);
  end->OnButtonClick(7);
  end->OnSelect(0);
  ASSERT_TRUE(info->IsShow());
  EXPECT_EQ(info->m_gType, ItemInfoDlg::kBagEnd);
  wire->sent.clear();
  end->OnBuy();
  // The second press finds the sale still running and adds nothing, so three requests are sent and
  // not six.
  end->OnBuy();  // before the replies
  EXPECT_FALSE(info->IsShow());
  std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  const Json* gold = ByCoin(sent, ZREnum::COIN::GOLD);
  const Json* gems = ByCoin(sent, ZREnum::COIN::GEM);
  const Json* tickets = ByCoin(sent, ZREnum::COIN::TICKET);
  ASSERT_TRUE(gold != nullptr && gems != nullptr && tickets != nullptr);
  // Two hulls at 10 and three colours at 7 make 20 + 21 = 41 in a single gold request.
  EXPECT_EQ((*gold)["Coin1"], 41);
  EXPECT_EQ((*gems)["Coin1"], 6);
  EXPECT_EQ((*tickets)["Coin1"], 5);
  EXPECT_TRUE(end->IsSelling());

  // The replies come in an order of the test's choosing, so each has to be matched to its own
  // request and not to the oldest one waiting.
  Answer(*gems, "ok", Json::array({0, 0, 6, 0}));
  Answer(*gold, "fail", Json::array({0, 0, 6, 0}));
  Answer(*tickets, "ok", Json::array({5, 0, 6, 0}));
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 6);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::TICKET), 5);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 0);
  EXPECT_EQ(Held(),
            (std::vector<std::pair<int, int>>{{kHull, 2}, {kColor, 3}, {kJewel, 1}, {kBomb, 1}, {kBigHull, 1}}));
  EXPECT_EQ(endList->GetString(0, "Check"), "true") << "a refused grant leaves its slots checked";
  // The sale is over once the three replies are in, the refused one included; otherwise the next
  // press would be blocked.
  EXPECT_FALSE(end->IsSelling());

  // Rows 0 and 1 are still checked from before, so this press sells the same 41 gold without a new
  // selection, and the emptied gem and ticket rows add no request.
  end->OnBuy();
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["Coin1"], 41);
  Answer(sent[0], "ok", Json::array({5, 41, 6, 0}));
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 41);
  EXPECT_EQ(Held(), (std::vector<std::pair<int, int>>{{kJewel, 1}, {kBomb, 1}, {kBigHull, 1}}));
  EXPECT_TRUE(end->IsShow());
}

TEST_F(MiningRun, TheAutomaticMiningWindowsHoldTheClockAndCloseOnTheirButton) {
  AskAutoParmingDlg& ask = SceneObject::create("AskAutoParmingDlg", ui.get(), true)->addComponent<AskAutoParmingDlg>();
  AutoParmingDlg& buy = SceneObject::create("AutoParmingDlg", ui.get(), true)->addComponent<AutoParmingDlg>();
  h.step();
  ASSERT_TRUE(GamePlay::g_kServices.ShowAskAutoParming);
  GamePlay::g_kServices.ShowAskAutoParming();
  EXPECT_TRUE(ask.IsShow());
  ask.OnAuto();
  EXPECT_FALSE(ask.IsShow());

  // Both are static and may carry values from earlier windows, so they are reset to make the
  // changes below come from this Open.
  ZRGlobal::g_GameStop = false;
  BaseUI::g_kOpenList.clear();
  buy.Open();
  EXPECT_TRUE(ZRGlobal::g_GameStop);
  EXPECT_EQ(BaseUI::g_kOpenList, (std::vector<int>{12}));
  buy.OnButtonClick(0);
  ASSERT_TRUE(box->IsShow());
  box->Click_OK();  // the purchase sells nothing
  EXPECT_TRUE(Sent().empty());
  // Close has to lift the stop that Open set, or the game would stay halted after the window is
  // gone.
  buy.Close();
  EXPECT_FALSE(ZRGlobal::g_GameStop);
}

}  // namespace
