// The older window kit: the pooled list, the data-bound list's condition and batches, the game
// stop, the popup's lists and the open/close effect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../UiTestWorld.hpp"
#include "engine/ui/kit2/clip_panel.hpp"
#include "engine/ui/kit2/label.hpp"
#include "engine/ui/kit2/scroll_view.hpp"
#include "engine/ui/kit2/sprite.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "ui/legacy/ZRWindow.hpp"
#include "world/weapons/ZRMissile.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// These window types stay empty because the behaviour under test sits in their base templates,
// which take the derived type as their argument.
class StopWindow : public BaseWindow<StopWindow> {};
class EffectWindow : public WindowSingleton<EffectWindow> {};
class ListPopup : public ScrollPopup<ListPopup> {};

// Each test builds its objects and calls w.Wake() before it opens or fills anything. Lists made by
// AddList take their items from templates kept under the shelf.
struct KitWorld : ::testing::Test {
  uitest::World w;
  Ref<SceneObject> shelf;  // inactive holder of the item template

  KitWorld() {
    shelf = SceneObject::create("Shelf", w.root.get(), true);
    // The parent is switched off, and AddList leaves the template's own active flag alone.
    shelf->setActive(false);
  }
  ~KitWorld() override {
    // Both values are static and outlive the fixture, so a test that ends with the game stopped or
    // an item selected would pass that state on to the next one.
    ZRGlobal::g_GameStop = false;
    ZRSlotItem::g_SelectBox = {};
  }

  // A list object with a clip panel, a scroll view, a grid child and an item template named
  // "Item" holding a "NAME" label.
  ZRBridgeList& AddList(const std::string& name, SceneObject* parent = nullptr) {
    // A null parent puts the list straight under the root. The popup tests pass the popup's object
    // instead, so the list sits inside the window.
    auto o = SceneObject::create(name, parent != nullptr ? parent : w.root.get(), true);
    o->addComponent<engine::ui::kit2::ClipPanel>();
    auto& view = o->addComponent<engine::ui::kit2::ScrollView>();
    view.horizontal = false;
    auto grid = SceneObject::create("Grid", o.get(), true);
    grid->addComponent<engine::ui::kit2::Grid>().cellSize = {200.0f, 50.0f};
    auto templ = SceneObject::create("Item", shelf.get(), true);
    templ->addComponent<ZRSlotItem>();
    SceneObject::create("NAME", templ.get(), true)->addComponent<engine::ui::kit2::Label>();
    SceneObject::create("SelectBox", templ.get(), true)->setActive(false);
    auto& list = o->addComponent<ZRBridgeList>();
    list.m_SlotPreb = templ;
    // NONE is the starting point; tests that show rows switch to DB or TABLE before they wake the
    // world.
    list.m_Type = ZRBridgeList::TYPE::NONE;
    return list;
  }

  // Counts by each item's own active flag, so an item switched on under a hidden list still
  // counts. Empty pool entries are skipped.
  static int Shown(const ZRBridgeList& list) {
    int n = 0;
    for (const auto& item : list._ItemPool) n += item && item->object().activeSelf() ? 1 : 0;
    return n;
  }
};

// _ItemPool holds the copies made so far and _ItemList those in use. Going from 3 items to 2
// leaves 3 in the pool, 2 in the list and one copy hidden.
TEST_F(KitWorld, DynamicScrollPoolsItsCopiesNamedByIndexAndShowsExactlyTheCount) {
  ZRBridgeList& list = AddList("List");
  w.Wake();
  list.SetScroll(3);
  ASSERT_EQ(list._ItemPool.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list._ItemPool[static_cast<std::size_t>(i)]->object().name(), "Item" + std::to_string(i));
    EXPECT_EQ(list._ItemPool[static_cast<std::size_t>(i)]->m_Num, i);
  }
  EXPECT_EQ(Shown(list), 3);

  list.SetScroll(2);
  EXPECT_EQ(list._ItemPool.size(), 3u) << "fewer items reuse the pool";
  EXPECT_EQ(Shown(list), 2);
  EXPECT_EQ(list.GetCnt(), 2);
  EXPECT_EQ(list._ItemList.size(), 2u);

  // Closing resets the count and the list of used items and hides the list object itself, not just
  // its items.
  list.Close();
  EXPECT_EQ(list.GetCnt(), 0);
  EXPECT_TRUE(list._ItemList.empty());
  EXPECT_FALSE(list.object().activeSelf());
}

TEST_F(KitWorld, TheConditionComparesCellsAsFloatsAndTheBlankAndCommaPassNothing) {
  ZRBridgeList& list = AddList("List");
  w.Wake();
  struct Case {
    const char* cond;
    Json row;
    bool pass;
  };
  // Cells and values compare as floats: 2.5 fails "LEVEL<=2", though cut to an integer it would
  // pass, and "2.0" equals 2, though the texts differ. The column name ignores case: "level>=3"
  // passes on 3, which it could not do if the cell were not found and read as 0.
  const std::vector<Case> cases = {
      {"", Json{{"LEVEL", 1}}, true},
      {"L", Json{{"LEVEL", 1}}, true},
      {"level>=3", Json{{"LEVEL", "3"}}, true},
      {"LEVEL>3", Json{{"LEVEL", "3"}}, false},
      {"LEVEL<3.5", Json{{"LEVEL", 3}}, true},
      {"LEVEL<=2", Json{{"LEVEL", "2.5"}}, false},
      {"LEVEL==2", Json{{"LEVEL", "2.0"}}, true},
      {"NAME==ABC", Json{{"NAME", "XYZ"}}, true},  // both texts read as 0
      {"LEVEL>=", Json{{"LEVEL", 1}}, true},       // no value
      {"LEVEL 3", Json{{"LEVEL", 3}}, false},
      {"LEVEL,3", Json{{"LEVEL", 3}}, false},
      {"LEVEL>0", Json{{"OTHER", 3}}, false},  // a missing cell reads as 0
  };
  for (const Case& c : cases) {
    list.m_szCondition = c.cond;
    EXPECT_EQ(list.Check(c.row), c.pass) << "\"" << c.cond << "\" on " << c.row.dump();
  }
}

TEST_F(KitWorld, AnAddedBatchKeepsTheScrollPositionAndAShortOneIsTheLastPage) {
  ZRBridgeList& list = AddList("List");
  list.m_Type = ZRBridgeList::TYPE::DB;  // rows shown through the labels
  w.Wake();
  // A batch is measured against this page size: 3 rows of 3 leave more to come, while 2 of 3 mark
  // the last page.
  list.m_nPageCount = 3;
  // Builds an accepted reply of n rows. The NAME key matches the label child of the template,
  // which is how "row1" reaches the label of the second item.
  auto batch = [](int n) {
    Json rows = Json::array();
    for (int i = 0; i < n; ++i) rows.push_back(Json{{"NAME", "row" + std::to_string(i)}});
    return Json{{"Result", "ok"}, {"List", rows}};
  };
  list.DlgReceive(batch(3));
  EXPECT_EQ(list.NListCount(), 3);
  EXPECT_EQ(list._ItemPool[1]->object().getComponentInChildren<engine::ui::kit2::Label>(true)->text(), "row1");

  auto* panel = list.object().getComponent<engine::ui::kit2::ClipPanel>();
  // The clip offset and the panel position are a mirrored pair, 120 against -120, and both are
  // checked after the batch. Restoring one without the other would shift the visible rows.
  panel->clipOffset = {0.0f, 120.0f};
  panel->transform().setLocalPosition({0.0f, -120.0f, 0.0f});
  // The checks below hold only if the list puts the position back after this callback, not before
  // it. The callback stays set for the later batches too.
  list.CBReceivfunc = [&list] { list.PositionReset(); };  // the owner scrolls back during the fill
  list.DlgAddReceive(batch(3));
  EXPECT_EQ(list.NListCount(), 6) << "rows are added to the ones held";
  EXPECT_FALSE(list.m_bLastPage);
  EXPECT_FLOAT_EQ(panel->clipOffset.y, 120.0f);
  EXPECT_FLOAT_EQ(panel->transform().localPosition().y, -120.0f);

  list.DlgAddReceive(batch(2));
  // The three batches add up: 3 + 3 + 2 = 8 rows, with one shown item for each.
  EXPECT_EQ(list.NListCount(), 8);
  EXPECT_TRUE(list.m_bLastPage);
  EXPECT_EQ(Shown(list), 8);

  // A refused reply carries no "List" at all, so the result has to be judged before any rows are
  // read.
  list.DlgReceive(Json{{"Result", "fail"}});
  EXPECT_TRUE(list.m_bDbError);
  EXPECT_EQ(list.NListCount(), 8) << "a refused reply keeps the rows";
}

TEST_F(KitWorld, AGameStopWindowStopsTheGameWhileOpenAndDeactivatesMissiles) {
  auto o = SceneObject::create("Stop", w.root.get(), true);
  StopWindow& win = o->addComponent<StopWindow>();
  // The flag is set before Open, since opening is what stops the game and deactivates the missile.
  win.bGameStop = true;
  // The missile has no parent, so it is reached although it lies outside the window's own tree.
  auto missile = SceneObject::create("Missile", nullptr);
  missile->addComponent<ZRMissile>();
  w.Wake();
  int closed = 0;
  win.CloseFuction = [&] { ++closed; };
  win.Open(nullptr);
  EXPECT_TRUE(ZRGlobal::g_GameStop);
  EXPECT_FALSE(missile->activeSelf());
  win.Close();
  EXPECT_FALSE(ZRGlobal::g_GameStop);
  // The second Close meets a window that is already closed and must not run the callback again, so
  // the counter stays at 1.
  win.Close();
  EXPECT_EQ(closed, 1) << "the close callback runs once";
}

TEST_F(KitWorld, AScrollPopupOpensItsListsForItselfAndClosesThem) {
  auto o = SceneObject::create("Popup", w.root.get(), true);
  ListPopup& popup = o->addComponent<ListPopup>();
  ZRBridgeList& a = AddList("A", o.get());
  ZRBridgeList& b = AddList("B", o.get());
  // The popup opens its lists without being given counts; these fields decide that 2 and 3 items
  // appear.
  a.m_nListCount = 2;
  b.m_nListCount = 3;
  popup.m_DynamicScroll = {Ref<ZRBridgeList>(&a), Ref<ZRBridgeList>(&b)};
  w.Wake();
  // Hidden by hand after waking, so the active check below proves that Open switches the list back
  // on.
  a.object().setActive(false);
  std::vector<int> chosen;
  popup.Open([&](int num) { chosen.push_back(num); });
  EXPECT_EQ(popup.NWinType, ZRWindow::WINDOWTYPE::POPUP);
  EXPECT_TRUE(a.object().activeSelf());
  EXPECT_EQ(Shown(a), 2);
  EXPECT_EQ(Shown(b), 3);
  // SelectList takes the index in m_DynamicScroll, so 1 is the second list.
  EXPECT_EQ(popup.SelectList(1), &b);

  // The text is set before the click because the popup's object takes the label of the chosen item
  // as its name.
  b._ItemPool[2]->object().getComponentInChildren<engine::ui::kit2::Label>(true)->setText("셋째");
  b._ItemPool[2]->OnClick();
  // The callback gets the index within the clicked list: 2 for the third item of B, not 4 as it
  // would be if A's two items were counted first.
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_EQ(b.NCursor(), 2);
  EXPECT_EQ(o->name(), "셋째");
  EXPECT_FALSE(popup.IsShow()) << "a chosen item closes the popup";
  EXPECT_EQ(popup.m_nSelect, 2);
  // A was not the list clicked, yet it is emptied and hidden along with B.
  EXPECT_EQ(a.GetCnt(), 0);
  EXPECT_FALSE(a.object().activeSelf());
  EXPECT_FALSE(b.object().activeSelf());
}

TEST_F(KitWorld, TheEffectMovesFromStartToEndAndFadesOverItsTime) {
  auto o = SceneObject::create("Effect", w.root.get(), true);
  EffectWindow& win = o->addComponent<EffectWindow>();
  auto group = SceneObject::create("Group0", o.get(), true);
  auto& picture = group->addComponent<engine::ui::kit2::Sprite>();
  // Groups listed here are hidden on waking and appear when the window opens.
  win.Visible = {group};
  win.m_bStartEffect = true;
  win.m_fEffectTime = 1.0f;
  win.m_vEffectStart = {0.0f, -100.0f, 0.0f};
  win.m_vEffectEnd = {0.0f, 100.0f, 0.0f};
  w.Wake();
  EXPECT_FALSE(group->activeSelf());

  win.Open(nullptr);
  EXPECT_TRUE(group->activeSelf());
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, -100.0f);
  w.h.stepSeconds(0.5f);
  // The path is 200 units long and takes 1 second, so half a second gives y = 0 and alpha 0.5. The
  // slack of 5 units is 0.025 seconds of movement, and 0.03 of alpha is 0.03 seconds of fading.
  EXPECT_NEAR(o->transform().localPosition().y, 0.0f, 5.0f);
  EXPECT_NEAR(picture.color.a, 0.5f, 0.03f);
  // Now 1.1 seconds have passed, more than the effect's time. The exact values need a stop at the
  // end point; running on would reach about 120.
  w.h.stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, 100.0f);
  EXPECT_FLOAT_EQ(picture.color.a, 1.0f);

  // Closing plays the same path backwards. The group has to stay active until the fade is over, or
  // the closing effect would not be seen.
  win.Close();
  w.h.stepSeconds(0.5f);
  EXPECT_NEAR(o->transform().localPosition().y, 0.0f, 5.0f);
  EXPECT_NEAR(picture.color.a, 0.5f, 0.03f);
  EXPECT_TRUE(group->activeSelf());
  w.h.stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, -100.0f);
  EXPECT_FLOAT_EQ(picture.color.a, 0.0f);
  EXPECT_FALSE(group->activeSelf());
}

TEST_F(KitWorld, ASheetListOpenedAgainShowsTheSheetOnceWithUpperCaseColumns) {
  auto& tables = SceneObject::create("ZRTableManager", w.root.get())->addComponent<ZRTableManager>();
  auto o = SceneObject::create("Popup", w.root.get(), true);
  ListPopup& popup = o->addComponent<ListPopup>();
  ZRBridgeList& list = AddList("List", o.get());
  list.m_Type = ZRBridgeList::TYPE::TABLE;
  list.m_szValues = "상점";
  // The sheet's header says "Level" while the condition says "LEVEL". Of the levels 1, 5 and 7,
  // two pass.
  list.m_szCondition = "LEVEL>1";
  popup.m_DynamicScroll = {Ref<ZRBridgeList>(&list)};
  w.Wake();
  // The file is named with a ".1" suffix, but the list asks for the sheet without it. The first
  // line holds the column names, and cells are split by tabs.
  tables.UpdateFile("상점.1", "ID\tLevel\tName\n1\t1\tA\n2\t5\tB\n3\t7\tC");
  // The second round shows that opening again replaces the rows: adding them would give 4.
  for (int round = 0; round < 2; ++round) {
    popup.Open(nullptr);
    EXPECT_EQ(list.NListCount(), 2) << "round " << round;
    EXPECT_EQ(Shown(list), 2);
    popup.Close();
  }
  popup.Open(nullptr);
  // Row numbers count the rows that passed the condition, so 1 is the sheet's third row. The
  // column is found in any case, and a row past the end reads as empty text.
  EXPECT_EQ(list.GetRecord(1, "name"), "C");
  EXPECT_EQ(list.GetRecordInt(0, "Level"), 5);
  EXPECT_EQ(list.GetRecord(5, "NAME"), "");
}

}  // namespace
