// The ship editor's palette: taking the inventory with the spare weapons and boosters, taking and
// giving back units, the next item once one runs out, merging and sorting, the write-back to the
// inventory and the server, undo snapshots, the revert, and the list and selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "blockworld/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/register_types.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/GameEdit.hpp"
#include "shell/edit/EditInvenDlg.hpp"
#include "shell/register_types.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "ui/register_types.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

// Items of the test's item table.
constexpr int kCheapHull = 3;                        // "shipblock", price 10
constexpr int kDearHull = 12;                        // "shipblock", price 50
// Shares the type "weapon" with kWeapon, as kBoost shares "Buster" with kBuster. Having two ids
// for each type lets the tests tell a rule that goes by type from one that goes by id.
constexpr int kBlaster = 20;                         // "weapon", price 300: mounted on the ship
constexpr int kBoost = 30;                           // "Buster", price 250: mounted on the ship
constexpr int kRed = 70;                             // "color", price 7
constexpr int kBlue = 71;                            // "color", price 5
constexpr int kBomb = 63;                            // "폭탄", price 9
constexpr int kWeapon = EditInvenDlg::kSpareWeapon;  // "weapon", price 300
constexpr int kBuster = EditInvenDlg::kSpareBuster;  // "Buster", price 200

using Units = std::vector<std::pair<int, int>>;  // (item, count) per slot, in order

// Each test gets a fresh scene with real managers, an empty ship and the dialog; the transport is
// the one fake. Members initialise in the order they are declared, so the harness with its type
// registrations must stay ahead of the first component, and root ahead of the managers created
// under it. The raw pointers own nothing.
struct Palette : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                            opponents::registerTypes, net::registerTypes, ui::registerTypes, shell::registerTypes}}};
  // The fixture keeps its own pointer so that Uploads can read what the link has sent through it.
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRArrayManager* data = &SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRSocketManager* link = &SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  ZRHeroManager* profile = &SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRInvenManager* inven = &SceneObject::create("ZRInvenManager", root.get())->addComponent<ZRInvenManager>();
  ZRAirObject* ship = &SceneObject::create("Hero")->addComponent<ZRAirObject>();
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);
  EditInvenDlg* dlg = nullptr;
  ScrollListUI* list = nullptr;
  GameEdit* edit = nullptr;
  TipMessageDlg* tip = nullptr;

  Palette() {
    link->SetTransport(wire);
    // The session is marked as logged in directly, so no test has to play a login exchange first.
    link->m_bLogined = true;
    ship->SELLWIDTH = 32;
    // The count of spare weapons and boosters depends on the cells of the profile's ship, so the
    // profile must point at the ship that Mount fills.
    profile->m_gHero = ship;
    Item(kCheapHull, "shipblock", 10);
    Item(kDearHull, "shipblock", 50);
    Item(kBlaster, "weapon", 300);
    Item(kBoost, "Buster", 250);
    Item(kRed, "color", 7);
    Item(kBlue, "color", 5);
    Item(kBomb, "폭탄", 9);
    Item(kWeapon, "weapon", 300);
    Item(kBuster, "Buster", 200);

    dlg = &SceneObject::create("EditInvenDlg", ui.get(), true)->addComponent<EditInvenDlg>();
    dlg->m_visible = {SceneObject::create("Content", &dlg->object(), true)};
    list = List(*dlg->m_visible[0]);
    list->m_bStartClick = false;  // selections in these tests are explicit
    dlg->m_gScrollList = Ref<ScrollListUI>(list);
    // The dialog is handed no pointer to the editor or to the tip box below, yet OnSelect changes
    // both, so both have to exist in the scene.
    edit = &SceneObject::create("GameEdit", ui.get(), true)->addComponent<GameEdit>();
    tip = &SceneObject::create("TipMessageDlg", ui.get(), true)->addComponent<TipMessageDlg>();
    tip->m_Message =
        Ref<engine::ui::Text>(&SceneObject::create("Message", &tip->object(), true)->addComponent<engine::ui::Text>());
    h.step();
  }

  void Item(int id, const char* type, int price) {
    // The item id is the index into the table. After id 70 the table has at least 71 entries and
    // after 71 at least 72, so the later ids 63, 62 and 61 fit without growing it.
    if (data->m_kGItemdata.size() <= static_cast<std::size_t>(id))
      data->m_kGItemdata.resize(static_cast<std::size_t>(id) + 1);
    // The reference is taken after the resize, which may move the entries.
    ZRStruct::GITEMDATA& item = data->m_kGItemdata[static_cast<std::size_t>(id)];
    item.nID = id;
    item.type = type;
    item.price = price;
  }
  // A list with a grid and one row template.
  static ScrollListUI* List(SceneObject& parent) {
    Ref<SceneObject> lo = SceneObject::create("List", &parent, true);
    ScrollListUI* l = &lo->addComponent<ScrollListUI>();
    Ref<SceneObject> grid = SceneObject::create("Grid", lo.get(), true);
    grid->addComponent<engine::ui::GridLayout>();
    SlotItemUI& row = SceneObject::create("Row", grid.get(), true)->addComponent<SlotItemUI>();
    l->m_kSlotTemplate = Ref<SlotItemUI>(&row);
    return l;
  }
  // Builds slots whose slot number equals their position. A unit pair of {0, 0} gives an empty
  // slot, the form a slot takes once its last unit is gone.
  static EditInvenDlg::Slots SlotsOf(const Units& units) {
    EditInvenDlg::Slots slots;
    for (const auto& [item, count] : units) {
      auto slot = std::make_shared<ZRStruct::SLOTITEM>();
      // The size is read before the push, so the first slot gets number 0.
      slot->SetItem(static_cast<int>(slots.size()), item, count);
      slots.push_back(std::move(slot));
    }
    return slots;
  }
  // Drops the slot number and the upload mark, so a comparison through it covers items, counts and
  // order. Empty slots stay in the result as {0, 0}.
  static Units UnitsOf(const EditInvenDlg::Slots& slots) {
    Units out;
    for (const auto& s : slots) out.emplace_back(s->NItem(), s->NCount());
    return out;
  }
  void Inven(const Units& units) { inven->m_nInvenDB = SlotsOf(units); }
  // Weapon and booster cells on the player's ship.
  void Mount(int weapons, int boosters) {
    // One running x serves both loops, so cells do not overwrite each other: Mount(2, 1) puts
    // weapons at x 0 and 1 and the booster at x 2.
    int x = 0;
    for (int i = 0; i < weapons; ++i) ship->SetBlock(x++, 0, 0, kBlaster, 0, 0);
    for (int i = 0; i < boosters; ++i) ship->SetBlock(x++, 0, 0, kBoost, 0, 0);
  }
  // The list's rows as (ItemID, Count) texts.
  std::vector<std::pair<std::string, std::string>> Rows() const {
    std::vector<std::pair<std::string, std::string>> out;
    // Counts the rows that pass the list's filter, so r is a shown row and not a slot number of
    // the palette.
    for (int r = 0; r < list->GetCount(); ++r)
      out.emplace_back(list->GetString(r, "ItemID"), list->GetString(r, "Count"));
    return out;
  }
  std::vector<engine::Json> Uploads() {
    h.step(20);  // the link sends one request a frame
    return SentTo(*wire, "./file/UpdateInvenAll");
  }
};

// Spare units are owned minus mounted, with nothing below zero: 4 boosters owned and 1 mounted
// give 3, while 1 weapon owned and 2 mounted give no slot at all rather than a negative count.
TEST_F(Palette, SpareWeaponsAndBoostersAreTheOwnedSlotsBeyondTheMountedOnes) {
  struct Case {
    int ownedWeapons, mountedWeapons, ownedBoosters, mountedBoosters;
    Units palette;
  };
  const Case cases[] = {
      {3, 2, 0, 0, {{kWeapon, 1}}},
      {1, 2, 0, 0, {}},
      {2, 2, 1, 1, {}},
      {0, 0, 4, 1, {{kBuster, 3}}},
      {2, 0, 1, 0, {{kWeapon, 2}, {kBuster, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ownedWeapons << "/" << c.mountedWeapons << " " << c.ownedBoosters << "/"
                                    << c.mountedBoosters);
    // The ship is shared by the cases. Without this the booster at x 2 of the third case would
    // still be mounted in the fourth, which would then find 4 - 2 = 2 spares instead of 3.
    ship->ClearBlock();
    Mount(c.mountedWeapons, c.mountedBoosters);
    profile->m_nWeaponCount = c.ownedWeapons;
    profile->m_nBusterCount = c.ownedBoosters;
    // Replaces the palette rather than adding to it, so no units carry over from the case before.
    // The inventory is empty here, which leaves the spares alone in the result.
    dlg->TakeInven();
    EXPECT_EQ(UnitsOf(dlg->m_nInvenDB), c.palette);
  }
}

TEST_F(Palette, TheInventoryEntersWithoutItsWeaponAndBoosterSlotsAndKeepsItsUploadMarks) {
  // The stack size of 5 does not bind the palette when it is filled: the two hull stacks of 4 and
  // 3 become one slot of 7.
  profile->m_nInvenCount = 5;
  Inven({{kCheapHull, 4}, {kWeapon, 5}, {kBuster, 2}, {kCheapHull, 3}, {0, 0}, {kRed, 1}});
  // Marks the first and the last slot, so a pass over the inventory that clears or sets marks
  // would show up at either end.
  inven->m_nInvenDB[0]->m_bUpdated = true;
  inven->m_nInvenDB[5]->m_bUpdated = true;
  dlg->TakeInven();
  // One slot per item however many units, then highest price first.
  EXPECT_EQ(UnitsOf(dlg->m_nInvenDB), (Units{{kCheapHull, 7}, {kRed, 1}}));
  std::vector<bool> marks;
  for (const auto& s : inven->m_nInvenDB) marks.push_back(s->m_bUpdated);
  EXPECT_EQ(marks, (std::vector<bool>{true, false, false, false, false, true})) << "pending uploads survive";

  // The palette is a copy: taking units leaves the inventory alone.
  EXPECT_TRUE(dlg->DelItem(kCheapHull));
  EXPECT_EQ(inven->m_nInvenDB[0]->NCount(), 4);
}

TEST_F(Palette, TheLastUnitLeavesAnEmptySlotInItsRowThatTheListHides) {
  Inven({{kDearHull, 1}, {kCheapHull, 2}, {kRed, 1}});
  // Takes the inventory and fills the list under the block filter, which is why the paint is in
  // the palette but not among the rows.
  dlg->Open();
  ASSERT_EQ(UnitsOf(dlg->m_nInvenDB), (Units{{kDearHull, 1}, {kCheapHull, 2}, {kRed, 1}}));
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{{"12", "1"}, {"3", "2"}}));

  // The result tells whether units are left, not whether one was taken: the unit is gone although
  // this returns false. An item that no slot holds gives false as well, so a caller cannot use it
  // as a success flag.
  EXPECT_FALSE(dlg->DelItem(kDearHull)) << "none left";
  // The slot stays in place as {0, 0}, so the positions of the slots after it do not shift.
  EXPECT_EQ(UnitsOf(dlg->m_nInvenDB), (Units{{0, 0}, {kCheapHull, 2}, {kRed, 1}}));
  EXPECT_TRUE(dlg->m_nInvenDB[0]->m_bUpdated);
  // The list still holds data for the emptied slot, with id 0 and blank texts; the filter is what
  // keeps it from being shown.
  EXPECT_EQ(list->GetListValue(0, 0), "0");
  EXPECT_EQ(list->GetListValue(0, 1), "");
  EXPECT_EQ(list->GetListValue(0, 2), "");
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{{"3", "2"}}));

  EXPECT_TRUE(dlg->DelItem(kCheapHull));
  EXPECT_FALSE(dlg->DelItem(kBomb)) << "no slot holds it";
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{{"3", "1"}}));

  // A unit given back goes to a new slot at the end; the emptied slot is not reused.
  dlg->AddItem(kDearHull, 1);
  // Adding does not sort: the hull block at price 50 ends up behind the paint at price 7.
  EXPECT_EQ(UnitsOf(dlg->m_nInvenDB), (Units{{0, 0}, {kCheapHull, 1}, {kRed, 1}, {kDearHull, 1}}));
  EXPECT_EQ(dlg->m_nInvenDB[3]->m_nSlot, 3);
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{{"3", "1"}, {"12", "1"}}));
}

TEST_F(Palette, TheFilterButtonsShowBlocksWeaponsAndBoostersOrPaints) {
  profile->m_nWeaponCount = 1;
  profile->m_nBusterCount = 1;
  Inven({{kCheapHull, 2}, {kBomb, 1}, {kRed, 3}, {kBlue, 1}});
  dlg->Open();
  EXPECT_EQ(list->m_Type, ScrollListUI::TYPE::LIST);
  EXPECT_EQ(list->m_szCondition, "ItemType=1");
  // Spare weapon at 300, spare booster at 200, then the hull block at 10. The bomb's type belongs
  // to neither filter, so it appears in this list no more than among the paints.
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{{"62", "1"}, {"61", "1"}, {"3", "2"}}));
  dlg->OnColor();
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{{"70", "3"}, {"71", "1"}}));
  dlg->OnBlock();
  EXPECT_EQ(list->GetCount(), 3);
}

TEST_F(Palette, TheNextItemIsOfTheSameTypeElseTheFirstHullBlockAndNoneAfterAPaint) {
  struct Case {
    Units palette;
    int ranOut, next;
  };
  // Deliberately not in price order: the cheaper hull block comes first, so a search by palette
  // order and one by price would give different answers. The item that ran out need not be in the
  // palette.
  const Units full = {{0, 0}, {kCheapHull, 2}, {kBlaster, 1}, {kBlue, 1}, {kDearHull, 1}};
  const Units noPaint = {{kCheapHull, 2}, {kBlaster, 1}, {0, 0}};
  // With no hull block to fall back on the answer is 0, even though a weapon and a paint are still
  // there.
  const Units noHull = {{0, 0}, {kBlaster, 1}, {kRed, 1}};
  const Case cases[] = {
      {full, kWeapon, kBlaster},      // same type before the hull blocks
      {full, kDearHull, kCheapHull},  // the first of its type in palette order
      {full, kRed, kBlue},
      {full, kBuster, kCheapHull},  // no booster: the first hull block
      {noPaint, kRed, 0},           // a paint never falls back to blocks
      {noHull, kBuster, 0},
      {noHull, kDearHull, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ranOut << " -> " << c.next);
    dlg->m_nInvenDB = SlotsOf(c.palette);
    EXPECT_EQ(dlg->NextBlock(c.ranOut), c.next);
  }
}

// The cap is the profile's m_nInvenCount, here 5. The chosen slot gives units away until the
// others are full or it is empty, and an emptied slot stays as {0, 0}.
TEST_F(Palette, MergingFillsOtherSlotsOfTheItemUpToTheStackSize) {
  profile->m_nInvenCount = 5;
  struct Case {
    Units before;
    int num;
    Units after;
  };
  // In the first case the other slot has room for 5 - 3 = 2, so 2 of the 4 units move. In the
  // last, 3 units split into 2 for the next slot and 1 for the one after. A chosen slot that is
  // already full gives nothing away, even with room elsewhere.
  const Case cases[] = {
      {{{kCheapHull, 4}, {kCheapHull, 3}}, 0, {{kCheapHull, 2}, {kCheapHull, 5}}},  // reaches the cap
      {{{kCheapHull, 2}, {kCheapHull, 2}}, 0, {{0, 0}, {kCheapHull, 4}}},           // all moves
      {{{kCheapHull, 2}, {kCheapHull, 2}}, 1, {{kCheapHull, 4}, {0, 0}}},           // an earlier slot too
      {{{kCheapHull, 5}, {kCheapHull, 1}}, 0, {{kCheapHull, 5}, {kCheapHull, 1}}},  // full already
      {{{kCheapHull, 2}, {kCheapHull, 5}}, 0, {{kCheapHull, 2}, {kCheapHull, 5}}},  // the other is full
      {{{kCheapHull, 2}, {kDearHull, 1}}, 0, {{kCheapHull, 2}, {kDearHull, 1}}},    // another item
      // the rest goes on to the next slot of the item
      {{{kCheapHull, 3}, {kCheapHull, 3}, {kCheapHull, 3}}, 0, {{0, 0}, {kCheapHull, 5}, {kCheapHull, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.num << " of " << c.before.size());
    dlg->m_nInvenDB = SlotsOf(c.before);
    dlg->MergeItem(c.num);
    EXPECT_EQ(UnitsOf(dlg->m_nInvenDB), c.after);
  }
}

TEST_F(Palette, ReArrangeMergesEverySlotThenSortsByPriceHighestFirst) {
  profile->m_nInvenCount = 5;
  dlg->m_nInvenDB = SlotsOf({{kCheapHull, 2}, {kRed, 1}, {kDearHull, 1}, {kCheapHull, 2}, {kBomb, 1}, {kWeapon, 1}});
  // The two hull stacks join to 4, within the cap of 5. The slot this empties sorts behind every
  // item, and the number of slots stays at six.
  dlg->ReArrange();
  EXPECT_EQ(UnitsOf(dlg->m_nInvenDB),
            (Units{{kWeapon, 1}, {kDearHull, 1}, {kCheapHull, 4}, {kBomb, 1}, {kRed, 1}, {0, 0}}));
}

TEST_F(Palette, WritingBackSkipsWeaponsBoostersAndEmptySlotsAndSendsTheInventory) {
  Inven({{kBomb, 9}});
  // Holds both the spare ids and the mounted ones, so skipping has to go by type: kBlaster and
  // kBoost must be left out too.
  dlg->m_nInvenDB =
      SlotsOf({{kWeapon, 1}, {kCheapHull, 2}, {0, 0}, {kBuster, 1}, {kRed, 1}, {kBlaster, 1}, {kBoost, 2}});
  dlg->MoveToInven();
  // The write-back replaces the inventory instead of merging into it, so the nine bombs from
  // before are gone.
  EXPECT_EQ(UnitsOf(inven->m_nInvenDB), (Units{{kCheapHull, 2}, {kRed, 1}}));
  const std::vector<engine::Json> sent = Uploads();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["inven"].size(), 2u);
}

TEST_F(Palette, APaletteWithoutSlotsLeavesTheInventoryAsItWas) {
  Inven({{kBomb, 9}, {kCheapHull, 1}});
  dlg->m_nInvenDB.clear();
  // Having no slots counts as nothing to write, which keeps an unfilled palette from wiping the
  // inventory. No request goes out either.
  dlg->MoveToInven();
  EXPECT_EQ(UnitsOf(inven->m_nInvenDB), (Units{{kBomb, 9}, {kCheapHull, 1}}));
  EXPECT_TRUE(Uploads().empty());
}

TEST_F(Palette, UndoRestoresTheSnapshotsLastFirstAndKeepsTheLatestOnly) {
  dlg->m_nInvenDB = SlotsOf({{kCheapHull, 2}});
  // A snapshot is taken before the change it is meant to undo, so each Undo steps back over one
  // change.
  dlg->AddUndo();
  dlg->DelItem(kCheapHull);
  dlg->AddUndo();
  dlg->AddItem(kRed, 1);
  dlg->Undo();
  EXPECT_EQ(UnitsOf(dlg->m_nInvenDB), (Units{{kCheapHull, 1}}));
  dlg->Undo();
  EXPECT_EQ(UnitsOf(dlg->m_nInvenDB), (Units{{kCheapHull, 2}}));
  dlg->Undo();  // none left: nothing
  EXPECT_EQ(UnitsOf(dlg->m_nInvenDB), (Units{{kCheapHull, 2}}));

  // A snapshot is a copy, not the live slots.
  dlg->AddUndo();
  dlg->DelItem(kCheapHull);
  // Slots are held by shared pointers, so copying the list alone would share them and this would
  // read 1 after the removal. The snapshot needs slots of its own.
  EXPECT_EQ(UnitsOf(dlg->m_kUndo.back()), (Units{{kCheapHull, 2}}));
  dlg->m_kUndo.clear();

  // Takes one snapshot more than the limit, each with its own count. The one with count 1 drops
  // out, leaving 2 at the front and 501 at the back.
  for (int n = 1; n <= static_cast<int>(EditInvenDlg::kMaxUndo) + 1; ++n) {
    dlg->m_nInvenDB = SlotsOf({{kCheapHull, n}});
    dlg->AddUndo();
  }
  ASSERT_EQ(dlg->m_kUndo.size(), EditInvenDlg::kMaxUndo);
  EXPECT_EQ(UnitsOf(dlg->m_kUndo.front()), (Units{{kCheapHull, 2}})) << "the oldest went first";
  EXPECT_EQ(UnitsOf(dlg->m_kUndo.back()), (Units{{kCheapHull, 501}}));
}

TEST_F(Palette, OpeningClearsTheUndoListAndTheRevertWritesTheOpeningCopyBack) {
  profile->m_nWeaponCount = 1;
  Inven({{kCheapHull, 2}, {kRed, 1}});
  // A leftover from an earlier session: undoing into it would bring back units that do not belong
  // to the inventory just opened.
  dlg->m_kUndo.push_back(SlotsOf({{kBomb, 1}}));
  dlg->Open();
  EXPECT_TRUE(dlg->m_kUndo.empty());
  EXPECT_EQ(UnitsOf(dlg->m_nBackupInvenDB), (Units{{kWeapon, 1}, {kCheapHull, 2}, {kRed, 1}}));

  dlg->DelItem(kCheapHull);
  dlg->DelItem(kRed);
  dlg->AddItem(kDearHull, 3);
  // Restores the palette with its spare weapon, then writes it back to the inventory without it,
  // by the same rule as MoveToInven.
  dlg->ReInven();
  EXPECT_EQ(UnitsOf(dlg->m_nInvenDB), (Units{{kWeapon, 1}, {kCheapHull, 2}, {kRed, 1}}));
  EXPECT_EQ(UnitsOf(inven->m_nInvenDB), (Units{{kCheapHull, 2}, {kRed, 1}}));
  // The one upload comes from the revert; opening, taking and adding units send nothing by
  // themselves.
  EXPECT_EQ(Uploads().size(), 1u);
}

TEST_F(Palette, SelectingARowSetsTheEditorsSelectionAndTipsOnANewChoice) {
  Inven({{kCheapHull, 2}, {kRed, 1}});
  dlg->Open();
  // The index counts shown rows. Row 0 is the hull block here and the paint once the colour filter
  // is on, although the paint sits in the second slot.
  dlg->OnSelect(0);
  EXPECT_EQ(edit->NSelectID(), kCheapHull);
  EXPECT_EQ(edit->m_nPreSelect, kCheapHull);
  ASSERT_TRUE(tip->IsShow());
  EXPECT_EQ(tip->m_Message->text(), "원하는 곳에 탭하면 블록이 추가 됩니다.");
  // Closed by hand so that the next check can tell a box that stayed shut from one still open.
  tip->Close();

  dlg->OnSelect(0);  // the same choice: no tip
  EXPECT_FALSE(tip->IsShow());

  dlg->OnColor();
  dlg->OnSelect(0);
  EXPECT_EQ(edit->NSelectID(), kRed);
  EXPECT_EQ(edit->m_nPreSelect, kRed);
  ASSERT_TRUE(tip->IsShow());
  EXPECT_EQ(tip->m_Message->text(), "원하는 블록을 탭하면 색을 칠합니다");
  tip->Close();

  dlg->OnSelect(5);  // no such row: nothing selected
  // A row out of range clears the selection instead of keeping the paint chosen before.
  EXPECT_EQ(edit->NSelectID(), 0);
  EXPECT_FALSE(tip->IsShow());
}

}  // namespace
