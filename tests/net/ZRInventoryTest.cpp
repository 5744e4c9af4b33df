// The inventory's operations, its block check and bomb selection, and its upload step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "WireLink.hpp"
#include "blockworld/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using ZRVexalLib::ZRLib;

// The managers hang under the link's root, and the constructor gives them a ship and an item table
// whose ids equal their indices. A test fills the inventory through Load or the add calls, changes
// it through the manager, then reads it back as Slots or as the frames taken from the wire by
// Sent. The editor state and the notices reach the tests through static hooks that point at this
// fixture.
struct Inven : WireLink {
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRInvenManager& inven = SceneObject::create("ZRInvenManager", root.get())->addComponent<ZRInvenManager>();
  ZRBuildObject& ship = SceneObject::create("Hero")->addComponent<ZRBuildObject>();
  bool editShown = false;
  std::vector<std::string> toasts;

  // These ids are used as indices into the 40-entry item table, so a new one has to stay below 40
  // or the resize in the constructor has to grow with it.
  static constexpr int WEAPON = 20, A = 10, B = 11, BOMB = 12, BOMB2 = 13;
  static constexpr int WEAK = 30, STRONG = 31, ITEM15 = 15, ITEM21 = 21;

  Inven() {
    // The upload checks expect this id back as "IDX".
    ship.m_nID = 7;
    profile.m_gHero = &ship;
    profile.m_nInvenCount = 99;
    // The resize has to come first, because the lines below index straight into the table.
    data.m_kGItemdata.resize(40);
    data.m_kGItemdata[WEAPON].type = "weapon";
    data.m_kGItemdata[A].type = "shipblock";
    data.m_kGItemdata[B].type = "shipblock";
    data.m_kGItemdata[BOMB].type = "폭탄";
    data.m_kGItemdata[BOMB2].type = "폭탄";
    // The hp values decide the block check. Items 15 and 21 get 90, more than STRONG's 50, so a
    // false result for them comes from their exclusion and not from being weak.
    for (auto [id, hp] : {std::pair{WEAK, 10}, std::pair{STRONG, 50}, std::pair{ITEM15, 90}, std::pair{ITEM21, 90}}) {
      data.m_kGItemdata[static_cast<std::size_t>(id)].type = "shipblock";
      data.m_kGItemdata[static_cast<std::size_t>(id)].hp = hp;
    }
    // Each entry, including the untyped ones, learns its own index. That lets the bomb tests
    // compare nID with an item id, and entry 0 reads as "no item".
    for (std::size_t i = 0; i < data.m_kGItemdata.size(); ++i) data.m_kGItemdata[i].nID = static_cast<int>(i);
    // The hook reads editShown at each call, so a test can flip the flag between frames without
    // setting the hook again.
    ZRInvenManager::g_kServices.IsEditShow = [this] { return editShown; };
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& t) { toasts.push_back(t); };
  }
  ~Inven() override {
    // The hooks are static and their lambdas hold this fixture's address. Left in place, they
    // would point at a destroyed object during the next test.
    ZRInvenManager::g_kServices.IsEditShow = nullptr;
    ZRGlobal::g_kServices.ShowNotice = nullptr;
  }

  // The pointer is good only for the duration of the statement, since the tests pass temporaries.
  void Load(const Json& record) { inven.AddJObject(&record); }
  // (item, count) of every slot in list order.
  std::vector<std::array<int, 2>> Slots() const {
    std::vector<std::array<int, 2>> out;
    // Emptied slots come out as {0, 0} instead of being skipped, so an index in the result equals
    // the position in the list.
    for (const auto& s : inven.m_nInvenDB) out.push_back({s->NItem(), s->NCount()});
    return out;
  }
  std::vector<Json> Sent() {
    std::vector<Json> got;
    // The first four bytes of a frame are skipped and the rest is parsed as JSON. A body that does
    // not parse becomes a null value, so the number of entries still equals the number of frames.
    for (const engine::Bytes& f : wire->sent) got.push_back(ZRLib::ConvertJSon(engine::ByteView(f).subspan(4)).value_or(Json()));
    // Clearing the wire makes each call report just what was sent since the previous one.
    wire->sent.clear();
    return got;
  }
};

TEST_F(Inven, AddingGoesToTheSlotOfTheItemBeyondTheStackAndReArrangeMergesAndSorts) {
  Load(Json::array({Json{{"Item", A}, {"Count", 99}}}));
  // The slot already holds 99, and the add still lands in it: 99 + 5 = 104. ReArrange then leaves
  // the 104 whole.
  EXPECT_TRUE(inven.AddItem(A, 5, 1));
  inven.ReArrange();
  EXPECT_EQ(Slots(), (std::vector<std::array<int, 2>>{{A, 104}}));

  // The two stacks of A add up to 110 and come back as 99 and 11, next to each other and ahead of
  // B. The 104 from the first load is gone, so a load replaces the list.
  Load(Json::array({Json{{"Item", A}, {"Count", 60}}, Json{{"Item", B}, {"Count", 10}}, Json{{"Item", A}, {"Count", 50}}}));
  EXPECT_EQ(Slots(), (std::vector<std::array<int, 2>>{{A, 99}, {A, 11}, {B, 10}}));
  EXPECT_EQ(inven.GetItemTotalCount(A), 110);
}

TEST_F(Inven, AddAndDeleteEdgesAndTheEvent) {
  int events = 0;
  inven.CBUpdateEvent = [&] { ++events; };
  // Item 0 and count 0 are both refused with false, yet each call still runs the event.
  EXPECT_FALSE(inven.AddItem(0, 3, 1));
  EXPECT_FALSE(inven.AddItem(A, 0, 1));
  EXPECT_EQ(events, 2) << "the event runs also when nothing was added";
  EXPECT_TRUE(inven.AddItem_ByShop(A, 3, 1));
  // B is not held yet, so it opens a second slot, whose m_nSlot matches its position 1.
  EXPECT_TRUE(inven.AddItem(B, 2, 0));
  EXPECT_EQ(inven.m_nInvenDB[0]->NShop, 1);
  EXPECT_EQ(inven.m_nInvenDB[1]->m_nSlot, 1);
  // One more A joins the 3 bought above, giving 4, while the event count stays at the 4 reached by
  // the four earlier adds.
  EXPECT_TRUE(inven.AddItemOnce(A));
  EXPECT_EQ(events, 4) << "AddItemOnce calls no event";
  EXPECT_EQ(Slots(), (std::vector<std::array<int, 2>>{{A, 4}, {B, 2}}));

  // More than held: every slot of the item empties; the rest is ignored.
  inven.AddItem(A, 1, 0);
  // The second slot of A is pushed by hand because AddItem would join the existing one. A is now
  // held as 5 in slot 0 and 3 in slot 2, so deleting 50 has to empty both.
  inven.m_nInvenDB.push_back(std::make_shared<ZRStruct::SLOTITEM>());
  inven.m_nInvenDB.back()->SetItem(2, A, 3);
  inven.DelItem(A, 50);
  EXPECT_EQ(Slots(), (std::vector<std::array<int, 2>>{{0, 0}, {B, 2}, {0, 0}}));
  // A zeroed slot is reused by the next add of any item.
  inven.AddItem(BOMB, 1, 0);
  EXPECT_EQ(Slots(), (std::vector<std::array<int, 2>>{{BOMB, 1}, {B, 2}, {0, 0}}));

  // Asking for 3 of the 2 held is refused with a notice and takes nothing, which is why the use of
  // 2 just below still succeeds.
  EXPECT_FALSE(inven.UseItem(B, 3));
  EXPECT_EQ(toasts, std::vector<std::string>{"블록이 부족합니다!"});
  EXPECT_TRUE(inven.UseItem(B, 2));
  EXPECT_EQ(inven.GetItemTotalCount(B), 0);
}

TEST_F(Inven, LookUpsBySlotAndType) {
  // The loaded order is kept here, so WEAK is slot 0, the bomb slot 1 and STRONG slot 2. The
  // position checks below depend on it.
  Load(Json::array({Json{{"Item", WEAK}, {"Count", 5}}, Json{{"Item", BOMB}, {"Count", 3}},
                    Json{{"Item", STRONG}, {"Count", 1}}}));
  EXPECT_TRUE(inven.IsHaveItem("폭탄"));
  EXPECT_FALSE(inven.IsHaveItem("Ticket"));
  EXPECT_EQ(inven.FindHaveItem("폭탄"), 1);
  EXPECT_EQ(inven.FindHaveItem("Ticket"), 0);
  // The result is an item id, 31, and not its slot 2. STRONG qualifies with hp 50 against WEAK's
  // 10.
  EXPECT_EQ(inven.FindUplevelItem(WEAK), STRONG);
  EXPECT_EQ(inven.GetItemSlot(0), WEAK);
  EXPECT_EQ(inven.GetItemSlotCount(1), 3);
  // One unit is taken from the slot, 3 to 2, not the whole stack.
  inven.DelItemSlot(1);
  EXPECT_EQ(inven.GetItemSlotCount(1), 2);
  // ChangeSlot overwrites item and count in place, and DelSlot zeroes a slot without removing it,
  // so the positions behind it do not move.
  inven.ChangeSlot(2, A, 9);
  inven.DelSlot(0);
  EXPECT_EQ(Slots(), (std::vector<std::array<int, 2>>{{0, 0}, {BOMB, 2}, {A, 9}}));
  // A position outside the list is refused with a log line.
  EXPECT_EQ(inven.GetItemSlot(3), 0);
  // Together with the read of slot 3, one past the end, this makes the two warnings counted below.
  inven.DelSlot(-1);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "outside the 3 slots"), 2);
}

TEST_F(Inven, AWeaponInTheRecordIsDroppedAndTheOtherSlotUploadsAsSlot1) {
  link.m_bLogined = true;
  // The weapon at record index 0 is dropped, but B keeps its record index 1 as m_nSlot while
  // sitting at list position 0. The upload has to name the slot by m_nSlot, not by position.
  Load(Json::array({Json{{"Item", WEAPON}, {"Count", 1}}, Json{{"Item", B}, {"Count", 3}}}));
  ASSERT_EQ(inven.m_nInvenDB.size(), 1u);
  EXPECT_EQ(inven.m_nInvenDB[0]->m_nSlot, 1);
  // The load alone leaves nothing to send; this add marks the slot and raises its count from 3 to
  // 4.
  inven.AddItem(B, 1, 0);
  inven.Create();
  h.stepSeconds(1.05f);
  std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (Json{{"File", "./file/UpdateInven"}, {"IDX", 7},
                          {"inven", Json::array({Json{{"Slot", 1}, {"Item", B}, {"Count", 4}}})}}));
}

TEST_F(Inven, TheUploadSendsOnlyMarkedSlotsOncePausedWhileTheEditorIsShown) {
  link.m_bLogined = true;
  Load(Json::array({Json{{"Item", A}, {"Count", 3}}, Json{{"Item", B}, {"Count", 2}}}));
  inven.Create();
  h.stepSeconds(2.05f);
  EXPECT_TRUE(Sent().empty()) << "no slot is marked";

  inven.AddItem(B, 1, 0);
  editShown = true;
  h.stepSeconds(2.0f);
  EXPECT_TRUE(Sent().empty()) << "the editor is shown";
  // The mark outlives the pause, so the change made while the editor was shown goes out
  // afterwards.
  EXPECT_TRUE(inven.m_nInvenDB[1]->m_bUpdated);
  editShown = false;
  h.stepSeconds(1.0f);
  std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 1u);
  // Slot 0 holds A but is unmarked, so the message lists slot 1 alone.
  EXPECT_EQ(got[0]["inven"], Json::array({Json{{"Slot", 1}, {"Item", B}, {"Count", 3}}}));
  EXPECT_FALSE(inven.m_nInvenDB[1]->m_bUpdated);
  h.stepSeconds(2.0f);
  EXPECT_TRUE(Sent().empty()) << "each mark is cleared as it is sent";

  // The whole list, every mark cleared.
  inven.AddItem(A, 1, 0);
  // Unlike the timed step, this sends slot 1 too, although its mark was cleared by the earlier
  // upload.
  EXPECT_TRUE(link.UpdateInvenAll());
  h.step(3);
  got = Sent();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (Json{{"File", "./file/UpdateInvenAll"}, {"IDX", 7},
                          {"inven", Json::array({Json{{"Slot", 0}, {"Item", A}, {"Count", 4}},
                                                 Json{{"Slot", 1}, {"Item", B}, {"Count", 3}}})}}));
  EXPECT_FALSE(inven.m_nInvenDB[0]->m_bUpdated);
}

TEST_F(Inven, IsChangeBlockLooksForAStrongerShipBlockLeavingOut15And21) {
  struct Case {
    const char* name;
    int shipBlock;
    int held;
    bool expected;
  };
  // The comparison is strict on hp: 50 against 10 is a change, while 10 against 50 and 50 against
  // 50 are not.
  for (const Case& c : {Case{"stronger held", WEAK, STRONG, true}, Case{"only weaker held", STRONG, WEAK, false},
                        Case{"same block", STRONG, STRONG, false}, Case{"15 held", WEAK, ITEM15, false},
                        Case{"21 held", WEAK, ITEM21, false}, Case{"15 on the ship", ITEM15, STRONG, false},
                        Case{"not a ship block held", WEAK, BOMB, false}, Case{"nothing held", WEAK, 0, false}}) {
    SCOPED_TRACE(c.name);
    // The ship gets a single block, so the case's shipBlock is the one thing the inventory is
    // compared with.
    ship.m_kData.clear();
    ship.m_kData[5] = ZRStruct::BlockData{static_cast<std::uint16_t>(c.shipBlock), 0, 0};
    inven.Clear();
    // A held value of 0 stands for an empty inventory.
    if (c.held != 0) inven.AddItem(c.held, 1, 0);
    EXPECT_EQ(inven.IsChangeBlock(), c.expected);
  }
  profile.m_gHero = nullptr;
  EXPECT_FALSE(inven.IsChangeBlock());
}

TEST_F(Inven, GetNowBombResetsASelectionWhoseSlotEmptied) {
  // With no bomb held the answer is item entry 0, whose nID is 0, so callers get an entry to read
  // even then.
  EXPECT_EQ(inven.GetNowBomb().nID, 0);
  Load(Json::array({Json{{"Item", BOMB}, {"Count", 5}}, Json{{"Item", BOMB2}, {"Count", 2}}}));
  inven.SetNowBomb(1);
  EXPECT_EQ(inven.GetNowBomb().nID, BOMB2);
  // The selected slot is now empty. The next GetNowBomb falls back to the first bomb and also
  // writes the selection back to 0.
  inven.DelSlot(1);
  EXPECT_EQ(inven.GetNowBomb().nID, BOMB);
  EXPECT_EQ(inven.m_nSelectBomb, 0);
}

TEST_F(Inven, TheShipsFindUpInvenTakesTheFirstHeldItemOfTheTypeThatCostsMore) {
  // Ship blocks priced 10 .. 40 and a dearer bomb.
  constexpr int CHEAP = 32, MID = 33, TWIN = 34, DEAR = 35, DEARER = 36, DEARBOMB = 37;
  for (auto [id, price] : {std::pair{CHEAP, 10}, std::pair{MID, 20}, std::pair{TWIN, 20}, std::pair{DEAR, 30},
                           std::pair{DEARER, 40}}) {
    data.m_kGItemdata[static_cast<std::size_t>(id)].type = "shipblock";
    data.m_kGItemdata[static_cast<std::size_t>(id)].price = price;
  }
  data.m_kGItemdata[DEARBOMB].type = "폭탄";
  // At 90 the bomb is the dearest item in the table, so it can be passed over only because of its
  // type.
  data.m_kGItemdata[DEARBOMB].price = 90;
  ZRHero& hero = SceneObject::create("Ship", root.get())->addComponent<ZRHero>();
  struct Case {
    const char* name;
    std::vector<int> held;  // slot items in inventory order; 0 is an empty slot
    int found;
  };
  // The search is for an upgrade of MID, priced 20. TWIN at 20 is not enough, as the price has to
  // be higher. Of DEARER (40) and DEAR (30) the one earlier in the inventory wins, not the closer
  // price.
  const Case cases[] = {
      {"empty inventory", {}, 0},
      {"only cheaper or equal prices", {CHEAP, TWIN, MID}, 0},
      {"a dearer item of another type", {DEARBOMB}, 0},
      {"the first of two dearer", {CHEAP, DEARER, DEAR}, DEARER},
      {"the first of two dearer, swapped", {DEAR, DEARER}, DEAR},
      {"past an empty slot and another type", {0, DEARBOMB, DEAR}, DEAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inven.Clear();
    for (std::size_t i = 0; i < c.held.size(); ++i) {
      // Slots are pushed directly because AddItem refuses item 0 and refills zeroed slots, so it
      // could not build a list with a gap in it.
      inven.m_nInvenDB.push_back(std::make_shared<ZRStruct::SLOTITEM>());
      inven.m_nInvenDB.back()->SetItem(static_cast<int>(i), c.held[i], c.held[i] != 0 ? 1 : 0);
    }
    EXPECT_EQ(hero.FindUpInven(MID), c.found);
  }
}

}  // namespace
