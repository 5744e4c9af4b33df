// The mining bag: blocks handed over by the face, one slot per kind found through the index, the
// gain and the share of the face in its titles, the ticket hand-out, the exchange format and the
// pushed bag of a defeated player, the move into the inventory with its quest counts, the
// ship's death, and a row's sale through the item information.
#include <gtest/gtest.h>

#include "shell/GamePlay.hpp"
#include "tests/dialogs/MiningFixture.hpp"
#include "world/effects/ZRBombManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using namespace miningtest;

using Bag = Mining;

TEST_F(Bag, BlocksFromTheFaceFillOneSlotPerKindAndTheTitleShowsTheGain) {
  // The face knows nothing of the bag and hands its blocks over through this hook, so an unset
  // hook would make the calls below meaningless.
  ASSERT_TRUE(ZRFaceMap::g_kServices.AddItemByBlock);
  for (int b : {3, 5, 3, 5, 3}) ZRFaceMap::g_kServices.AddItemByBlock(b);
  // Block 200 is an item past the index; items 0 and 4096 never enter.
  ZRFaceMap::g_kServices.AddItemByBlock(200);
  // These are the two values just outside the index, which covers items 1 to kItems - 1. Neither
  // may change a slot or the total, so the total stays at the five blocks 3, 5, 3, 5, 3.
  bag->AddItem(0);
  bag->AddItem(TempInvenDlg::kItems);
  EXPECT_TRUE(bag->IsAddBlock());
  EXPECT_EQ(Held(), (std::vector<std::pair<int, int>>{{3, 3}, {5, 2}}));
  EXPECT_EQ(bag->m_nTotalCount, 5);

  bag->Open();
  EXPECT_FALSE(bag->IsAddBlock()) << "opening clears the mined-block mark";
  bag->UpdateData();
  EXPECT_EQ(TextOf(bag->m_kTitle), "5");
  EXPECT_EQ(TextOf(bag->m_kTotalTitle), "남은블록 100%") << "no face loaded";
  EXPECT_EQ(bagList->GetCount(), TempInvenDlg::kSlots);
  EXPECT_EQ(bagList->GetString(0, "ItemID"), "3");
  EXPECT_EQ(bagList->GetString(1, "Count"), "2");
  EXPECT_EQ(bagList->GetString(2, "ItemID"), "") << "an empty row shows only its slot";
  EXPECT_EQ(bagList->GetString(2, "Slot"), "0");
}

// The share is what is left of the face in whole percent, cut and not rounded: 1 of 3 removed
// leaves 2 * 100 / 3 = 66. A total of 0 has no share to compute and reads 100.
TEST_F(Bag, TheShareOfTheFaceLeftIsTruncatedAndAFaceWithoutBlocksIsWhole) {
  ZRMapManager& maps = SceneObject::create("Map", root.get())->addComponent<ZRMapManager>();
  ZRFaceMap& face = SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  maps.m_kSelectMap = &face;
  bag->Open();
  struct Case {
    int total, removed;
    const char* text;
  };
  const Case cases[] = {
      {200, 50, "남은블록 75%"}, {3, 1, "남은블록 66%"}, {0, 0, "남은블록 100%"}, {10, 10, "남은블록 0%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    face.m_nTotalCount = c.total;
    face.m_nAddCount = c.removed;
    bag->AddItem(kHull);
    h.stepSeconds(1.0f);  // any shake has ended
    bag->UpdateData();
    EXPECT_EQ(TextOf(bag->m_kTotalTitle), c.text);
  }
}

// The bag finds a kind's slot through an index, so emptying a slot must also drop the kind's entry
// there. If hull still pointed at slot 0 after it was emptied, the two new hull units would be
// added to the colour that has since moved in, giving 3 colours. As it should be, colour holds
// slot 0 with 1 and hull opens slot 1 with 2.
TEST_F(Bag, AnEmptiedSlotNeverShowsAnotherKindsCount) {
  // A slot empties by a sale (DelSlot) or by taking its last unit (DelItemSlot).
  for (bool bSale : {true, false}) {
    SCOPED_TRACE(bSale ? "sold" : "last unit taken");
    bag->ClearInven();
    Add(kHull, bSale ? 3 : 1);
    if (bSale) {
      bag->DelSlot(0);
    } else {
      bag->DelItemSlot(0);
    }
    Add(kColor, 1);  // kind B
    Add(kHull, 2);   // kind A again
    EXPECT_EQ(Held(), (std::vector<std::pair<int, int>>{{kColor, 1}, {kHull, 2}}));
    EXPECT_EQ(bag->GetItemSlot(0), kColor);
    EXPECT_EQ(bag->GetItemSlotCount(0), 1);
  }
}

// Items 1 to 100 take slots 0 to 99. Item 101 finds no free slot and must leave the total alone as
// well, or the total would no longer match the slots. Item 7 lies in slot 6, so a further unit
// raises that slot to 2 and the total to 101.
TEST_F(Bag, AHundredKindsFillTheBagAndANewKindIsDroppedWithoutCounting) {
  for (int item = 1; item <= TempInvenDlg::kSlots; ++item) bag->AddItem(item);
  ASSERT_EQ(Held().size(), 100u);
  bag->AddItem(TempInvenDlg::kSlots + 1);
  EXPECT_EQ(bag->m_nTotalCount, 100);
  EXPECT_EQ(Held().size(), 100u);
  bag->AddItem(7);  // a kind it holds still counts
  EXPECT_EQ(bag->m_nTotalCount, 101);
  EXPECT_EQ(bag->GetItemSlotCount(6), 2);
}

// WorkTicket returns the count of the ticket slot and empties it in the same call, so a second
// call gives 0 and the tickets cannot be paid twice.
TEST_F(Bag, TicketsAreHandedOutOnceFromTheFirstTicketSlot) {
  Add(kHull, 2);
  Add(kTicket, 4);
  EXPECT_EQ(bag->WorkTicket(), 4);
  EXPECT_EQ(bag->WorkTicket(), 0);
  EXPECT_EQ(Held(), (std::vector<std::pair<int, int>>{{kHull, 2}}));
  // New tickets take a slot of their own again.
  Add(kTicket, 1);
  EXPECT_EQ(bag->WorkTicket(), 1);
}

TEST_F(Bag, TheExchangeFormatListsHeldSlotsInOrderAndIsEmptyForAnEmptyBag) {
  ASSERT_TRUE(ZRSocketManager::g_kWorldServices.ExportTempInven);
  EXPECT_EQ(ZRSocketManager::g_kWorldServices.ExportTempInven(), Json::array());
  Add(kColor, 2);
  Add(kHull, 1);
  bag->DelItemSlot(1);  // a slot at count 0 is not listed
  Add(kJewel, 3);
  EXPECT_EQ(ZRSocketManager::g_kWorldServices.ExportTempInven(),
            (Json::array({Json{{"Item", kColor}, {"Count", 2}}, Json{{"Item", kJewel}, {"Count", 3}}})));
}

// Entries with a count of 0 or less or with item 0 are skipped one by one, without rejecting the
// rest of the push. Of the five entries, 2 hulls and 3 tickets count, which with the hull already
// held gives 3 hulls, 3 tickets and a total of 6.
TEST_F(Bag, APushedBagAddsItsItemsThroughTheLinkWithItsToast) {
  bag->Open();
  link->OnReceive(Frame(Json{{"Msg", "RvTempInven"}, {"Tempinven", Json::array()}}));
  h.step();
  EXPECT_TRUE(toasts.empty()) << "an empty array does nothing at all";
  Add(kHull, 1);
  link->OnReceive(
      Frame(Json{{"Msg", "RvTempInven"},
                 {"Tempinven", Json::array({Json{{"Item", kHull}, {"Count", 2}}, Json{{"Item", kColor}, {"Count", 0}},
                                            Json{{"Item", kJewel}, {"Count", -3}}, Json{{"Item", 0}, {"Count", 5}},
                                            Json{{"Item", kTicket}, {"Count", 3}}})}}));
  h.step();
  EXPECT_EQ(Held(), (std::vector<std::pair<int, int>>{{kHull, 3}, {kTicket, 3}}));
  EXPECT_EQ(bag->m_nTotalCount, 6);
  EXPECT_EQ(toasts, (std::vector<std::string>{"상대 아이템을 획득했습니다!"}));
  EXPECT_EQ(TextOf(bag->m_kTitle), "6") << "the push refreshes the bag";
}

// The move has to take the mineral counts from the bag before it is emptied, since the quest
// reports depend on them. In the order of the reports, minerals 37, 16, 18, 24 and 22 give 3, 1,
// 0, 2 and 0.
TEST_F(Bag, TheMoveFillsTheInventoryReportsTheMineralQuestsAndClosesBothWindows) {
  Add(kMineral37, 3);
  Add(kMineral16, 1);
  Add(kMineral24, 2);
  Add(kHull, 4);
  bag->Open();
  end->Show(nullptr);
  ASSERT_TRUE(end->IsShow());
  // Showing the end window closes the bag, so the bag is opened again to have both windows up when
  // the move closes them.
  bag->Open();
  wire->sent.clear();
  bag->OnMoveInven();
  EXPECT_EQ(inven->GetItemTotalCount(kMineral37), 3);
  EXPECT_EQ(inven->GetItemTotalCount(kHull), 4);
  EXPECT_EQ(inven->GetItemTotalCount(kMineral24), 2);
  EXPECT_EQ(toasts, (std::vector<std::string>{"모두 인벤으로 옮겼습니다"}));
  EXPECT_FALSE(bag->IsShow());
  EXPECT_FALSE(end->IsShow());
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(bag->m_nTotalCount, 0);
  // Quests 4 and 11 to 14 in that order, zero counts too.
  std::vector<std::pair<int, int>> reported;
  for (const Json& q : Sent("./file/Quest")) reported.emplace_back(q["Select"].get<int>(), q["Count"].get<int>());
  EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{4, 3}, {11, 1}, {12, 0}, {13, 2}, {14, 0}}));
  EXPECT_EQ(quests->GetQuestByID(13)->m_nCount, 2);
}

TEST_F(Bag, AMoveOfOnlyEmptiedSlotsMovesNothingToastsNothingAndStillCloses) {
  Add(kHull, 2);
  // Each call takes one unit, so the second brings the slot to 0 and the bag has had content but
  // holds nothing to move.
  bag->DelItemSlot(0);
  bag->DelItemSlot(0);
  end->Show(nullptr);
  bag->Open();
  EXPECT_FALSE(bag->ExportInven());
  bag->Open();
  bag->OnMoveInven();
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(inven->GetItemTotalCount(kHull), 0);
  EXPECT_FALSE(bag->IsShow());
  EXPECT_FALSE(end->IsShow());
}

// The title shows the units gained since it was last written, not the bag's total: after 2 and
// then 3 units it reads 3 while the bag holds 5. A refresh during the shake neither writes the
// title nor uses up the gain, so the 3 still appear on the first refresh after it.
TEST_F(Bag, ATitleUpdateDuringTheShakeWaitsForTheNextRefreshAfterIt) {
  bag->Open();
  Add(kHull, 2);
  bag->UpdateData();
  EXPECT_EQ(TextOf(bag->m_kTitle), "2");
  EXPECT_TRUE(bag->m_btitlemove);
  Add(kHull, 3);
  bag->UpdateData();
  EXPECT_EQ(TextOf(bag->m_kTitle), "2") << "the shake still runs";
  h.stepSeconds(1.0f);
  EXPECT_FALSE(bag->m_btitlemove);
  bag->UpdateData();
  EXPECT_EQ(TextOf(bag->m_kTitle), "3");
  // Through the debris' refresh too.
  Add(kHull, 1);
  h.stepSeconds(1.0f);
  // The debris refreshes the bag through this hook and must reach the same title update as a
  // direct UpdateData.
  ASSERT_TRUE(ZRBombManager::g_kServices.UpdateData);
  ZRBombManager::g_kServices.UpdateData();
  EXPECT_EQ(TextOf(bag->m_kTitle), "1");
}

// The opening is delayed by a second, so it can still be pending when the stage ends. Close has to
// cancel it even though the bag is not visible yet; otherwise the bag would pop up over whatever
// follows.
TEST_F(Bag, TheStageShowsTheBagASecondLaterAndAnEarlyCloseDropsTheOpening) {
  ASSERT_TRUE(GamePlay::g_kServices.ShowTempInven);
  GamePlay::g_kServices.ShowTempInven();
  h.step();
  EXPECT_FALSE(bag->IsShow());
  EXPECT_FALSE(ZRBombManager::g_kServices.IsShow());
  h.stepSeconds(1.1f);
  EXPECT_TRUE(bag->IsShow());
  EXPECT_TRUE(ZRBombManager::g_kServices.IsShow());

  bag->Close();
  GamePlay::g_kServices.ShowTempInven();
  h.step();
  bag->Close();  // the stage ended first
  // One and a half seconds pass the point at which the dropped opening would have shown the bag.
  h.stepSeconds(1.5f);
  EXPECT_FALSE(bag->IsShow());
}

// Emptying has to reach the slots, the total, both titles and the visible list together, and the
// exchange format must then find nothing to hand over.
TEST_F(Bag, TheShipsDeathEmptiesTheBag) {
  bag->Open();
  Add(kHull, 3);
  bag->UpdateData();
  ASSERT_TRUE(ZRHero::g_kServices.ClearInven);
  ZRHero::g_kServices.ClearInven();
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(bag->m_nTotalCount, 0);
  EXPECT_EQ(TextOf(bag->m_kTitle), "");
  EXPECT_EQ(TextOf(bag->m_kTotalTitle), "");
  EXPECT_EQ(bagList->GetString(0, "ItemID"), "") << "the open bag shows it at once";
  EXPECT_EQ(ZRSocketManager::g_kWorldServices.ExportTempInven(), Json::array());
}

// The slot is emptied by the server's reply and not by the press. Three hulls at 10 each ask for
// 30 gold, and the press repeated before the reply sends no second request.
TEST_F(Bag, ARowsSaleThroughTheItemInformationEmptiesTheSlotOnlyOnOk) {
  Add(kHull, 3);
  Add(kColor, 1);
  bag->Open();
  bag->OnSelect(0);
  ASSERT_TRUE(info->IsShow());
  EXPECT_EQ(info->m_gType, ItemInfoDlg::kBag);
  wire->sent.clear();
  info->OnBuy();
  info->OnBuy();  // a second press before the reply
  std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GOLD));
  EXPECT_EQ(sent[0]["Coin1"], 30);
  Answer(sent[0], "fail", Json::array({0, 0, 0, 0}));
  EXPECT_EQ(bag->GetItemSlotCount(0), 3) << "a refused sale keeps the slot";

  // The refused sale must not leave the item information blocked, so the same row is selected and
  // sold once more.
  bag->OnSelect(0);
  info->OnBuy();
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  Answer(sent[0], "ok", Json::array({0, 30, 0, 0}));
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 30);
  EXPECT_EQ(Held(), (std::vector<std::pair<int, int>>{{kColor, 1}}));
  // Slot 0 is free after the sale and is taken again, which is why hull is listed ahead of the
  // colour in slot 1.
  Add(kHull, 1);  // the sold kind comes back in a slot of its own
  EXPECT_EQ(Held(), (std::vector<std::pair<int, int>>{{kHull, 1}, {kColor, 1}}));
}

// A slot holds at most 5 units here, and the inventory has one slot with 4 hulls and one empty.
// Six hulls fit as 1 + 5, and a seventh is too many. With 2 hulls and 1 colour, the second hull
// takes the empty slot and the colour has nowhere to go.
TEST_F(Bag, TheDryRunTellsWhetherTheBagFitsTheInventorysSlots) {
  profile->m_nInvenCount = 5;
  inven->m_nInvenDB.clear();
  for (int i = 0; i < 2; ++i) {
    auto slot = std::make_shared<ZRStruct::SLOTITEM>();
    slot->SetItem(i, i == 0 ? kHull : 0, i == 0 ? 4 : 0);
    inven->m_nInvenDB.push_back(slot);
  }
  struct Case {
    int hull, color;
    bool fits;
  };
  // One unit tops up the hull slot; the rest needs the empty slot, which one kind only can take.
  const Case cases[] = {{1, 0, true}, {6, 0, true}, {7, 0, false}, {1, 5, true}, {2, 1, false}};
  // The inventory is not rebuilt between cases, so the results also depend on CheckInven leaving
  // its slots alone: had the first case really moved its hull, the 6 hulls of the second would no
  // longer fit.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hull) + " hull, " + std::to_string(c.color) + " colour");
    bag->ClearInven();
    Add(kHull, c.hull);
    Add(kColor, c.color);
    EXPECT_EQ(bag->CheckInven(), c.fits);
  }
}

}  // namespace
