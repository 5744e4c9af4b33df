// The starter ship offer on the server link's test transport: the rows' used marks from the
// stored preferences and the block row's mark once no stronger block is held, a ship granted only
// on "ok" (loaded, the war stage started, the ship sent) and repaired in any case, and the lost
// stage's beginner help ending in the offer.
#include "dialogs/ships/BeginerAirDlg.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/FailStageDlg.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/grid_layout.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GamePlay.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/world/ShipFixture.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using shiptest::HULL;
using shiptest::HULL2;

constexpr int kPlayer = 77;
// Used twice in the constructor, as the name the sheet is stored under and as the list's
// m_szValues; the two must agree for the list to find its rows.
constexpr const char* kSheet = "비행기 리스트 - 초보";
// Row 0 improves the ship by blocks, rows 1 and 2 sell ships.
const char* const kRows =
    "key\tType\tPrice\tFile\n"
    "1\t1\t0\t\n"
    "2\t0\t30\tchobo_1\n"
    "3\t0\t50\tfighter_1\n";

engine::Bytes HullDoc(std::initializer_list<int> xs, int item = HULL) {
  // Keyed by x with y and z at 0, so the number of cells equals the number of different values
  // passed.
  std::map<int, ZRStruct::BlockData> map;
  for (int x : xs) map[x] = {static_cast<std::uint16_t>(item), 0, 0};
  return *ZRShipDocument::Make(map, 32, 0.0f, {}, std::nullopt, {}).ToArray();
}

// Like the base fixture it extends, this one is built member by member in the order written: ui
// precedes the pages hung under it, and savedID is copied before the constructor body replaces the
// static function.
struct StarterOffer : shiptest::Ship {
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  const std::function<int()> savedID = ZRSocketManager::g_GetMyID;
  ZRHeroManager* profile = &Add<ZRHeroManager>("ZRHeroManager");
  ZRSocketManager* link = &Add<ZRSocketManager>("ZRSocketManager");
  ZRCoinManager* wallet = &Add<ZRCoinManager>("ZRCoinManager");
  ZRInvenManager* inven = &Add<ZRInvenManager>("ZRInvenManager");
  // Stays null until the constructor body builds the ship.
  ZRHero* hero = nullptr;
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);
  GamePlay* play = &Window<GamePlay>("GamePlay");
  FailStageDlg* fail = &Window<FailStageDlg>("FailStageDlg");
  BeginerAirDlg* dlg = &Window<BeginerAirDlg>("BeginerAirDlg");
  ScrollListUI* list = nullptr;

  StarterOffer() {
    dialogtest::Connect(*link, wire);
    ZRSocketManager::g_GetMyID = [] { return kPlayer; };
    hero = &Make<ZRHero>("MyShip");
    hero->SELLWIDTH = 32;
    hero->CreatePower();
    hero->BodyCreate();
    hero->m_nID = kPlayer;
    profile->m_gHero = hero;
    // The player's ship has three cells and the starter file two, so the cell count alone tells
    // whether a ship was granted.
    hero->CopyBuffer(HullDoc({1, 2, 3}));
    EXPECT_TRUE(h.content.writeBytes("AirCraft/chobo_1.bytes", HullDoc({5, 6}, HULL2)));
    Put(kSheet, kRows);
    // BeginerAirDlg::kRows is the number of stored marks, not the sheet text named kRows above.
    // The marks are removed here and again in the destructor, so one written by a test does not
    // show up in another.
    for (int i = 0; i < BeginerAirDlg::kRows; ++i) Prefs().remove(Pref(i));

    dlg->m_visible = {SceneObject::create("Group", &dlg->object(), true)};
    Ref<SceneObject> lo = SceneObject::create("List", dlg->m_visible[0].get(), true);
    list = &lo->addComponent<ScrollListUI>();
    list->m_Type = ScrollListUI::TYPE::TABLE;
    list->m_szValues = kSheet;
    list->m_bStartClick = false;
    Ref<SceneObject> grid = SceneObject::create("Grid", lo.get(), true);
    grid->addComponent<engine::ui::GridLayout>();
    // One row view per sheet row, each with its own mark.
    for (int i = 0; i < 3; ++i) {
      Ref<SceneObject> row = SceneObject::create("Row" + std::to_string(i), grid.get(), true);
      BeginerSlot& view = row->addComponent<BeginerSlot>();
      view.m_gUse = SceneObject::create("Use", row.get(), true);
      // The first row view also serves as the list's template; the other two are only placed
      // beside it in the grid.
      if (i == 0) list->m_kSlotTemplate = Ref<SlotItemUI>(&view);
    }
    dlg->m_gScrollList = Ref<ScrollListUI>(list);
    Gems(100);
    h.step();
  }
  ~StarterOffer() override {
    for (int i = 0; i < BeginerAirDlg::kRows; ++i) Prefs().remove(Pref(i));
    ZRSocketManager::g_GetMyID = savedID;
    BaseUI::g_kOpenList.clear();
  }

  template <class T>
  T& Add(const char* n) {
    return SceneObject::create(n, root.get())->addComponent<T>();
  }
  template <class T>
  T& Window(const char* n) {
    return SceneObject::create(n, ui.get(), true)->addComponent<T>();
  }
  engine::platform::Preferences& Prefs() { return h.rt.preferences(); }
  // The index is the row counted from 0, not the sheet's key column: Pref(2) belongs to the row
  // with key 3.
  static std::string Pref(int i) { return BeginerAirDlg::kUsePref + std::to_string(i); }
  void Gems(int n) {
    // Gems are the third number of the array. The spend reply below has the same layout, where {0,
    // 0, 70, 0} means 70 gems.
    const Json coins = Json::array({0, 0, n, 0});
    wallet->SetData(&coins);
  }
  // The inventory holds one stronger hull block (or none).
  void Stronger(bool bHeld) {
    // Cleared first in both cases, so repeated calls do not pile up blocks and Stronger(false)
    // leaves an empty inventory.
    inven->m_nInvenDB.clear();
    if (!bHeld) return;
    auto slot = std::make_shared<ZRStruct::SLOTITEM>();
    slot->SetItem(0, HULL2, 1);
    inven->m_nInvenDB = {slot};
  }
  std::vector<bool> Marks() const {
    std::vector<bool> out;
    // Runs until the list has no further slot, so the result's length is the number of rows and
    // comparing it also checks that count.
    for (int i = 0; list->GetSlot(i) != nullptr; ++i) {
      out.push_back(dynamic_cast<const BeginerSlot&>(*list->GetSlot(i)).m_gUse->activeSelf());
    }
    return out;
  }
  std::vector<Json> Sent(const char* file) { return dialogtest::SentAfter(h, *wire, file, 5); }
  void Reply(const Json& request, Json doc) { dialogtest::Reply(h, *link, request, std::move(doc)); }
};

TEST_F(StarterOffer, TheMarksStartFromTheStoredPreferencesReadOnce) {
  // With no stronger block held, row 0 would be marked for that reason alone, and the expected
  // false would not hold.
  Stronger(true);
  Prefs().setInt(Pref(2), 1);
  // Index 9 has no row in this three-row sheet, yet its value is loaded, and as the stored 4
  // rather than as a plain 1.
  Prefs().setInt(Pref(9), 4);
  dlg->Open();
  h.step();
  EXPECT_EQ(dlg->m_kUseData, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 4}));
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
  // Beyond the ten rows and before the first row there is no mark.
  for (int num : {-1, 10, 11}) EXPECT_EQ(dlg->GetUseData(num), 0) << num;

  // Changed after the first Open. If reopening read the preferences again, row 1 would now be
  // marked.
  Prefs().setInt(Pref(1), 1);
  dlg->Close();
  dlg->Open();
  h.step();
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true})) << "the preferences are read once";
}

TEST_F(StarterOffer, TheBlockRowIsMarkedOnceNoStrongerBlockIsHeldAndStaysMarked) {
  struct Step {
    const char* name;
    bool stronger;
    std::vector<bool> marks;
  };
  // The order matters. The first and last steps hold the same inventory but expect different marks
  // for row 0, because the middle step has set a mark that does not go away again.
  const Step steps[] = {
      {"a stronger block held", true, {false, false, false}},
      {"none held", false, {true, false, false}},
      {"one held again", true, {true, false, false}},
  };
  Stronger(true);
  dlg->Open();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Stronger(s.stronger);
    // Confirms that the inventory set up by Stronger() really gives the state the step is about,
    // before the marks are judged.
    ASSERT_EQ(inven->IsChangeBlock(), s.stronger);
    dlg->UpdateData();
    h.step();
    EXPECT_EQ(Marks(), s.marks);
  }
}

TEST_F(StarterOffer, TheShipIsGrantedOnlyOnOkAndTheShipIsRepairedInAnyCase) {
  struct Case {
    const char* name;
    int gems;
    const char* result;  // null: nothing is sent
    bool granted;
  };
  // The tapped ship costs 30, so 29 gems are one short and no spend goes out. The accepted spend
  // has to come last: it replaces the hero's ship, and the loop does not load the three-cell one
  // again.
  const Case cases[] = {
      {"gems short", 29, nullptr, false},
      {"a failed spend", 100, "fail", false},
      {"an accepted spend", 100, "ok", true},
  };
  const Cells own = CellsOf(*hero);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gems(c.gems);
    wire->sent.clear();
    // Set anew for each case, so that WAR afterwards can only come from this case's grant.
    play->m_nWType = GamePlay::WTYPE::PARMING;
    dlg->Open();
    h.step();
    // Set before the tap so the repair can be seen; it is expected even when the gems are short
    // and nothing is bought.
    hero->m_bDieFlag = true;
    ASSERT_NE(list->GetSlot(1), nullptr);
    // Slot 1 is the sheet's second row, with key 2, price 30 and file chobo_1.
    list->GetSlot(1)->OnClick();
    EXPECT_FALSE(hero->m_bDieFlag) << "repaired at the button";
    const std::vector<Json> spends = Sent("./file/UseCoin");
    ASSERT_EQ(spends.size(), c.result != nullptr ? 1u : 0u);
    if (c.result != nullptr) {
      EXPECT_EQ(spends[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GEM));
      EXPECT_EQ(spends[0]["Coin1"], -30);
      // rfind with position 0 finds the text only at the very start, so this asks whether "Func"
      // begins with kSpendName and allows more to follow.
      EXPECT_EQ(spends[0]["Func"].get<std::string>().rfind(BeginerAirDlg::kSpendName, 0), 0u);
      wire->sent.clear();
      // The refused reply carries 70 gems too. The wallet must still show 100 after it, so the
      // coins of a failed spend are not taken over.
      Reply(spends[0], Json{{"Result", c.result}, {"Coins", Json::array({0, 0, 70, 0})}});
    }
    EXPECT_EQ(dlg->IsShow(), !c.granted);
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), c.granted ? 70 : c.gems);
    // Two cells are the starter file's 5 and 6; otherwise the ship keeps its own three.
    EXPECT_EQ(CellsOf(*hero).size(), c.granted ? 2u : own.size());
    EXPECT_EQ(hero->object().name(), "MyShip");
    EXPECT_EQ(play->m_nWType, c.granted ? GamePlay::WTYPE::WAR : GamePlay::WTYPE::PARMING) << "the war stage starts";
    const std::vector<Json> ships = Sent("./file/UpdateAirObject");
    ASSERT_EQ(ships.size(), c.granted ? 1u : 0u);
    // The ship sent must be the one just loaded, so its bytes are compared with the hero's buffer
    // after the grant.
    if (c.granted) {
      EXPECT_EQ(engine::Bytes(ships[0]["BlockData"].get_binary().begin(), ships[0]["BlockData"].get_binary().end()),
                hero->GetBuffer());
    }
    // A grant closes the page by itself. After the other cases it is still open and is closed
    // here, so that the next case starts with a fresh Open.
    if (dlg->IsShow()) dlg->Close();
  }
}

TEST_F(StarterOffer, TheLostStagesBeginnerHelpEndsInTheOffer) {
  int leaves = 0;
  // Counts runs of the action handed to Show, which must not happen when the help leads on to the
  // offer.
  fail->Show([&leaves] { ++leaves; });
  ASSERT_TRUE(fail->IsShow());
  // Without its production the help's sequence ends at once.
  fail->BeginerFunc();
  h.step();
  EXPECT_FALSE(fail->IsShow());
  EXPECT_TRUE(dlg->IsShow());
  EXPECT_EQ(leaves, 0) << "the lost stage's way back is dropped";
}

TEST_F(StarterOffer, CloseLeavesTheStagePage) {
  play->Open();
  dlg->Open();
  // ClickClose does more than hide the offer: the stage page opened beneath it has to go as well.
  dlg->ClickClose();
  EXPECT_FALSE(dlg->IsShow());
  EXPECT_FALSE(play->IsShow());
}

}  // namespace
