// The editor's block upgrade swap: the plan (weakest hull blocks first, each taking the first
// strongest free unit that beats it, items 15 and 21 left out), its two lists and lines, the
// confirm that changes the ship, the inventory and the palette and reports the progress, the
// empty plan, and the editor's slots that open the window and set its close action.
#include "dialogs/edit/ChangeBlockDlg.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/register_parts.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/text.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/edit/EditInvenDlg.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/world/ShipFixture.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Hull items of the test, by hit points; the grade level rises with the id.
constexpr int kHp10 = 111, kHp20 = 112, kHp30 = 113;  // grades 1, 2, 3
// Grade and strength disagree on purpose: kHp15 has a higher grade than kHp25 but fewer hit
// points, so a plan that chose by grade would fail.
constexpr int kHp25 = 121, kHp15 = 122, kHp40 = 123;  // grades 4, 5, 6
// Ties with kHp40 on hit points, so only the order in the inventory can decide between the two.
constexpr int kHp40b = 124;                           // grade 7, as strong as kHp40
// Given 1 and 100 hit points below, these would be the first block to replace and the first unit
// to take if the plan did not leave them out.
constexpr int kKept15 = 15, kKept21 = 21;             // hull items that never swap

using Units = std::vector<std::pair<int, int>>;  // (item, count) per slot
// One planned change in comparable form: the cell key, the item taken out and the item put in.
struct Swap {
  int key, from, to;
  bool operator==(const Swap&) const = default;
};

// Sets up the editor, its palette, the swap window and both message windows around a ship, an
// inventory and one quest, with a fake transport that keeps what is sent.
struct ChangeBlock : shiptest::Ship {
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  // Taken before the constructor body registers the window and sets the close action, so the
  // destructor can undo both.
  const GameEdit::Services savedEdit = GameEdit::g_kServices;
  ZRHeroManager* profile = &Add<ZRHeroManager>("ZRHeroManager");
  ZRSocketManager* link = &Add<ZRSocketManager>("ZRSocketManager");
  ZRInvenManager* inven = &Add<ZRInvenManager>("ZRInvenManager");
  ZRQuestManager* quests = &Add<ZRQuestManager>("ZRQuestManager");
  ZRAirObject* ship = &NewShip("Hero");
  // Has to be declared before the windows: members are initialised in declaration order, and
  // Window() uses this object as the parent.
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);
  NoticeMessage* toast = &Window<NoticeMessage>("NoticeMessage");
  MessageOneBoxDlg* box = &Window<MessageOneBoxDlg>("MessageOneBoxDlg");
  EditInvenDlg* palette = &Window<EditInvenDlg>("EditInvenDlg");
  GameEdit* edit = &Window<GameEdit>("GameEdit");
  ChangeBlockDlg* dlg = &Window<ChangeBlockDlg>("ChangeBlockDlg");
  ScrollListUI* oldList = nullptr;
  ScrollListUI* newList = nullptr;
  // Counts runs of the editor's close action, which must happen once per closed window.
  int closes = 0;

  ChangeBlock() {
    dialogs::registerChangeBlock(h.rt.registry());
    link->SetTransport(wire);
    link->m_bLogined = true;
    profile->m_gHero = ship;
    profile->m_nInvenCount = 99;
    // Each triple is item id, hit points and grade level.
    const std::vector<std::array<int, 3>> items = {{kHp10, 10, 1},  {kHp20, 20, 2},  {kHp30, 30, 3},
                                                   {kHp25, 25, 4},  {kHp15, 15, 5},  {kHp40, 40, 6},
                                                   {kHp40b, 40, 7}, {kKept15, 1, 8}, {kKept21, 100, 9}};
    for (const auto& [id, hp, level] : items) {
      // The id is the index into the table, so the table grows until the id fits.
      if (data->m_kGItemdata.size() <= static_cast<std::size_t>(id)) data->m_kGItemdata.resize(id + 1);
      ZRStruct::GITEMDATA& item = data->m_kGItemdata[static_cast<std::size_t>(id)];
      item.nID = id;
      item.type = "shipblock";
      item.hp = hp;
      item.level = level;
      item.price = 0;  // the palette keeps the inventory's order
    }
    quests->m_kQuestData[0] = std::make_shared<ZRStruct::QUESTDATA>();
    quests->m_kQuestData[0]->m_nID = ChangeBlockDlg::kQuest;
    // Far above one, so a single confirm shows as progress without finishing the quest.
    quests->m_kQuestData[0]->m_nMaxCount = 100;
    quests->m_nCount = 1;
    // The flags are static; they are cleared before and after each test so that only a confirm in
    // this test can set one.
    ZRShowUI::g_bValueList = {};

    toast->m_Message = Ref<engine::ui::Text>(&Child<engine::ui::Text>(toast->object(), "Message"));
    box->m_Title = Ref<engine::ui::Text>(&Child<engine::ui::Text>(box->object(), "Title"));
    box->m_Message = Ref<engine::ui::Text>(&Child<engine::ui::Text>(box->object(), "Message"));
    palette->m_gScrollList = Ref<ScrollListUI>(List(palette->object()));
    Ref<SceneObject> content = SceneObject::create("Content", &dlg->object(), true);
    dlg->m_visible = {content};
    // The first list holds the blocks to be replaced, the second the units that take their places;
    // row r of one belongs to row r of the other.
    oldList = List(*content);
    newList = List(*content);
    dlg->m_gScrollList = Ref<ScrollListUI>(oldList);
    dlg->m_gScrollList2 = Ref<ScrollListUI>(newList);
    dlg->m_kIncText1 = Ref<engine::ui::Text>(&Child<engine::ui::Text>(*content, "Count"));
    dlg->m_kIncText2 = Ref<engine::ui::Text>(&Child<engine::ui::Text>(*content, "Gain"));
    h.step();
    // The action captures this fixture, so it must be gone from the static services before the
    // fixture is.
    GameEdit::g_kServices.SetChangeBlockClose([this] { ++closes; });
  }
  ~ChangeBlock() override {
    GameEdit::g_kServices = savedEdit;
    ZRShowUI::g_bValueList = {};
    // Some tests end with windows still open, and the opening test expects the list to hold
    // exactly one entry.
    BaseUI::g_kOpenList.clear();
  }

  template <class T>
  T& Add(const char* name) {
    return SceneObject::create(name, root.get())->addComponent<T>();
  }
  template <class T>
  T& Window(const char* name) {
    return SceneObject::create(name, ui.get(), true)->addComponent<T>();
  }
  template <class T>
  static T& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::create(name, &parent, true)->addComponent<T>();
  }
  // A list with a grid and one row template.
  static ScrollListUI* List(SceneObject& parent) {
    Ref<SceneObject> lo = SceneObject::create("List", &parent, true);
    ScrollListUI* l = &lo->addComponent<ScrollListUI>();
    l->m_bStartClick = false;
    Ref<SceneObject> grid = SceneObject::create("Grid", lo.get(), true);
    grid->addComponent<engine::ui::GridLayout>();
    SlotItemUI& row = SceneObject::create("Row", grid.get(), true)->addComponent<SlotItemUI>();
    l->m_kSlotTemplate = Ref<SlotItemUI>(&row);
    return l;
  }
  // Hull cells (x, 0, 0) with item, shape x % 4 and colour x % 3; the key is x.
  void Hull(const std::vector<int>& items) {
    ship->ClearBlock();
    // The cases share one ship, so cells of an earlier, longer hull have to go first.
    for (std::size_t x = 0; x < items.size(); ++x) {
      ship->SetBlock(static_cast<int>(x), 0, 0, items[x], static_cast<int>(x % 4), static_cast<int>(x % 3));
    }
  }
  // The inventory, as the editor's palette holds it while the editor is open.
  void Inven(const Units& units) {
    inven->m_nInvenDB.clear();
    for (const auto& [item, count] : units) {
      auto slot = std::make_shared<ZRStruct::SLOTITEM>();
      // The size is read before the push, so the slots are numbered from 0 in the order given.
      slot->SetItem(static_cast<int>(inven->m_nInvenDB.size()), item, count);
      inven->m_nInvenDB.push_back(std::move(slot));
    }
    // Reopening makes the palette load the units just written; without it the palette would still
    // hold the previous set.
    palette->Close();
    palette->Open();
  }
  // Keeps the order of the change list, so comparing plans also checks which block was served
  // first.
  std::vector<Swap> Plan() const {
    std::vector<Swap> out;
    for (const auto& c : dlg->m_kChangeList) out.push_back({c.nKey, c.nItem, c.nItem2});
    return out;
  }
  std::vector<std::vector<std::string>> Rows(const ScrollListUI& list) const {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < list.GetCount(); ++r) {
      out.push_back({list.GetString(r, "Slot"), list.GetString(r, "ItemID"), list.GetString(r, "Grade")});
    }
    return out;
  }
  // Leaves the recorded frames on the wire, so a test that counts from a certain point clears them
  // itself.
  std::vector<Json> Sent(const char* file) {
    h.step(5);  // the link sends one request a frame
    return SentTo(*wire, file);
  }
};

TEST_F(ChangeBlock, TheWeakestBlocksTakeTheStrongestUnitsThatBeatThem) {
  struct Case {
    const char* what;
    std::vector<int> hull;  // the item of cell x
    Units inventory;
    // In the order of serving, weakest block first; the key is the cell's x.
    std::vector<Swap> plan;
    // The sum of the hit points gained over the swaps.
    int gain;
  };
  // In the first case the 10 takes the 40 (+30) and the 20 takes the 25 (+5), 35 in all. The 30 is
  // left facing the 15, which does not beat it, and stays.
  const Case cases[] = {
      {"10 -> 40, 20 -> 25, 30 kept",
       {kHp30, kHp10, kHp20},
       {{kHp25, 1}, {kHp15, 1}, {kHp40, 1}},
       {{1, kHp10, kHp40}, {2, kHp20, kHp25}},
       35},
      {"each unit once", {kHp10, kHp20, kHp30}, {{kHp40, 2}, {kHp25, 1}}, {{0, kHp10, kHp40}, {1, kHp20, kHp40}}, 50},
      {"equal strength swaps nothing", {kHp25, kHp30}, {{kHp25, 3}, {kHp15, 2}}, {}, 0},
      {"equal strongest units in inventory order",
       {kHp10, kHp20},
       {{kHp40b, 1}, {kHp40, 1}},
       {{0, kHp10, kHp40b}, {1, kHp20, kHp40}},
       50},
      {"the same, the other way",
       {kHp10, kHp20},
       {{kHp40, 1}, {kHp40b, 1}},
       {{0, kHp10, kHp40}, {1, kHp20, kHp40b}},
       50},
      {"items 15 and 21 never swap",
       {kKept15, kHp10, shiptest::ENGINE},
       {{kKept21, 5}, {kHp20, 1}},
       {{1, kHp10, kHp20}},
       10},
      {"an empty inventory", {kHp10}, {}, {}, 0},
      {"a huge count", {kHp10, kHp20}, {{kHp40, 100000}}, {{0, kHp10, kHp40}, {1, kHp20, kHp40}}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hull(c.hull);
    Inven(c.inventory);
    // Called directly on the same window for each case, so it has to replace the previous plan and
    // gain and not add to them.
    dlg->FindBlock();
    EXPECT_EQ(Plan(), c.plan);
    EXPECT_EQ(dlg->m_nIncHP, c.gain);
    // For the huge count this allows 2 blocks * 1 slot = 2 entries instead of 100000, so the work
    // follows the ship's size and not the stack's.
    EXPECT_LE(dlg->m_kTempInven.size(), c.hull.size() * c.inventory.size()) << "a slot gives a unit per block at most";
  }
}

TEST_F(ChangeBlock, OpeningWritesThePaletteBackPlansAndFillsBothListsAndLines) {
  Hull({kHp30, kHp10, kHp20});
  Inven({{kHp25, 1}, {kHp15, 1}, {kHp40, 1}});
  // Only the palette has this second unit; the inventory still counts one until the change button
  // writes the palette back.
  palette->AddItem(kHp40, 1);  // a unit put back in the palette: the plan sees it
  // Drops earlier traffic, so the count below covers the opening alone.
  wire->sent.clear();
  edit->OnChange();  // the editor's change button
  ASSERT_TRUE(dlg->IsShow());
  EXPECT_EQ(BaseUI::g_kOpenList, std::vector<int>{14});
  EXPECT_EQ(inven->GetItemTotalCount(kHp40), 2);
  EXPECT_EQ(Sent("./file/UpdateInvenAll").size(), 1u);
  // With two units of 40 the 20 no longer has to make do with the 25, and the gain rises from 35
  // to 30 + 20 = 50.
  EXPECT_EQ(Plan(), (std::vector<Swap>{{1, kHp10, kHp40}, {2, kHp20, kHp40}}));
  EXPECT_EQ(dlg->m_nIncHP, 50);
  EXPECT_EQ(dlg->m_kIncText1->text(), "총 2개 변환");
  EXPECT_EQ(dlg->m_kIncText2->text(), "+50");
  // Grade levels 1 and 2 appear as F and E, and level 6 in the other list as D++.
  EXPECT_EQ(Rows(*oldList), (std::vector<std::vector<std::string>>{{"1", "111", "F등급"}, {"2", "112", "E등급"}}));
  EXPECT_EQ(Rows(*newList), (std::vector<std::vector<std::string>>{{"1", "123", "D++등급"}, {"2", "123", "D++등급"}}));
  EXPECT_EQ(oldList->m_Type, ScrollListUI::TYPE::LIST);
  EXPECT_EQ(newList->m_Type, ScrollListUI::TYPE::LIST);
}

TEST_F(ChangeBlock, ConfirmingSwapsTheCellsAndUnitsReportsAndTheBoxEndsTheWindow) {
  Hull({kHp30, kHp10, kHp20});
  Inven({{kHp25, 1}, {kHp15, 1}, {kHp40, 1}});
  edit->OnChange();
  ASSERT_EQ(dlg->m_nIncHP, 35);
  EXPECT_EQ(Sent("./file/UpdateInvenAll").size(), 1u) << "the opening's write-back";
  // Cleared so that the checks after the confirm see only what the swap itself sends.
  wire->sent.clear();
  dlg->OnChange();

  const Cells cells = CellsOf(*ship);
  // The 30 found nothing stronger, so its cell is as it was built.
  EXPECT_EQ(cells.at({0, 0, 0}), (std::array<int, 3>{kHp30, 0, 0}));
  EXPECT_EQ(cells.at({1, 0, 0}), (std::array<int, 3>{kHp40, 1, 1})) << "shape and colour kept";
  EXPECT_EQ(cells.at({2, 0, 0}), (std::array<int, 3>{kHp25, 2, 2}));
  const auto totals = [this] {
    std::vector<int> out;
    for (int item : {kHp10, kHp20, kHp25, kHp15, kHp40}) out.push_back(inven->GetItemTotalCount(item));
    return out;
  };
  // The replaced 10 and 20 have come back as one unit each, the 25 and the 40 are used up, and the
  // unused 15 remains.
  EXPECT_EQ(totals(), (std::vector<int>{1, 1, 0, 1, 0}));
  int paletteUnits = 0;
  // Adds up the 10s over all palette slots, since the returned unit may be in any of them.
  for (const auto& slot : palette->m_nInvenDB) paletteUnits += slot->NItem() == kHp10 ? slot->NCount() : 0;
  EXPECT_EQ(paletteUnits, 1) << "the palette is rebuilt from the inventory";
  EXPECT_TRUE(edit->m_bUpdated());
  // Counts one per confirm, not per block: two blocks were swapped here.
  EXPECT_EQ(quests->GetQuestByID(ChangeBlockDlg::kQuest)->m_nCount, 1);
  const std::vector<Json> firsts = Sent("./file/FirstDataUpdate");
  ASSERT_EQ(firsts.size(), 1u);
  EXPECT_EQ(firsts[0]["Num"], ChangeBlockDlg::kFirstData);
  // Sent has already run the frames that would have carried such a request, so reading the wire is
  // enough.
  EXPECT_TRUE(SentTo(*wire, "./file/UpdateInvenAll").empty()) << "the swap itself sends no inventory";
  EXPECT_TRUE(SentTo(*wire, "./file/UpdateAirObject").empty()) << "nor the ship";

  ASSERT_TRUE(box->IsShow());
  EXPECT_EQ(box->m_Title->text(), "블록교환");
  EXPECT_EQ(box->m_Message->text(), "블록을 교체하였습니다! HP가 +35 증가 하였습니다");
  EXPECT_TRUE(dlg->IsShow()) << "the window waits for the box";
  // The close action waits too: it must not run before the player has dismissed the box.
  EXPECT_EQ(closes, 0);

  // A second press under the box books nothing again.
  dlg->OnChange();
  // A second booking would take more units and return more blocks, so unchanged totals show that
  // the plan is used once.
  EXPECT_EQ(totals(), (std::vector<int>{1, 1, 0, 1, 0}));

  // Closing the box is what closes the window, runs the close action and sets the tutorial flag.
  box->Click_Close();
  EXPECT_FALSE(dlg->IsShow());
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(ZRShowUI::g_bValueList[ChangeBlockDlg::kTutoFlag]);
}

TEST_F(ChangeBlock, AnEmptyPlanOnlyToastsAndCloses) {
  Hull({kHp30});
  // Four units of 15 against a block of 30: a large stock does not help if no unit is stronger.
  Inven({{kHp15, 4}});
  edit->OnChange();
  // The window opens even without a swap to offer; the toast comes only on confirming.
  ASSERT_TRUE(dlg->IsShow());
  EXPECT_EQ(dlg->m_kIncText1->text(), "총 0개 변환");
  EXPECT_EQ(dlg->m_kIncText2->text(), "+0");
  dlg->OnChange();
  EXPECT_TRUE(toast->IsShow());
  EXPECT_EQ(toast->m_Message->text(), "교체할 블록이 없습니다!");
  EXPECT_FALSE(dlg->IsShow());
  // The close action runs on this path as well, here without a message box in between.
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(box->IsShow());
  EXPECT_EQ(CellsOf(*ship).at({0, 0, 0})[0], kHp30);
  EXPECT_EQ(inven->GetItemTotalCount(kHp15), 4);
  // An empty confirm leaves no trace: no change mark in the editor, no quest progress and no
  // tutorial flag.
  EXPECT_FALSE(edit->m_bUpdated());
  EXPECT_EQ(quests->GetQuestByID(ChangeBlockDlg::kQuest)->m_nCount, 0);
  EXPECT_FALSE(ZRShowUI::g_bValueList[ChangeBlockDlg::kTutoFlag]);
}

}  // namespace
