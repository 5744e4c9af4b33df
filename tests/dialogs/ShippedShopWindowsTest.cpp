// The shop, upgrade, quest, advert and currency windows and the common pointer, help, tap-ring
// and loading popups on their shipped templates (content/ui), placed under a UI root as the game
// scene places them: each wakes as its class's instance with its references set and its content
// hidden, and its buttons reach their handlers through the event router.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/ADShowDlg.hpp"
#include "dialogs/AirShopDlg.hpp"
#include "dialogs/BuyMessageDlg.hpp"
#include "dialogs/CoinMessageDlg.hpp"
#include "dialogs/CoininfoDlg.hpp"
#include "dialogs/DayMissionDlg.hpp"
#include "dialogs/EventADDELDlg.hpp"
#include "dialogs/NewShopDlg.hpp"
#include "dialogs/PVPDlg.hpp"
#include "dialogs/QuestDlg.hpp"
#include "dialogs/TakeItemDlg.hpp"
#include "dialogs/UpgradeDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "engine/core/text.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/dialogs/ShippedWindows.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "ui/covers/LoadingDlg.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/ClickEventDlg.hpp"
#include "ui/popups/ClickHelpDlg.hpp"
#include "ui/popups/HelpDlg.hpp"
#include "ui/widgets/MoveCoinUI.hpp"
#include "ui/widgets/UIOverlayPos.hpp"

namespace {

using dialogtest::AllSet;
using dialogtest::Find;
using dialogtest::Of;
using dialogtest::Window;
using engine::Ref;
using engine::SceneObject;

// Both numbers serve as the index into m_kGItemdata and as the entry's nID, so they must stay
// below the 100 entries the fixture makes. The quest test's sheet writes 63 out as an ItemID;
// change kBomb and that row no longer pays the item titled Bomb.
constexpr int kBomb = 63;
constexpr int kHull = 5;

// The table shared by the tests: the name doubles as the template's file name in Place, and the
// optional check is a predicate on the woken instance. It is a function static, built on the first
// call and kept, so the reference handed out stays valid. A window added here is placed by the
// fixture, checked both there and in the game scene, and has its captions looked up without
// further code.
const std::vector<Window>& Windows() {
  static const std::vector<Window> kWindows = {
      Of<AirShopDlg>("AirShopDlg", [](const AirShopDlg& d) { return d.m_bCoinInfo; }),
      Of<UpgradeDlg>("UpgradeDlg", [](const UpgradeDlg& d) { return d.m_bCoinInfo; }),
      Of<PVPDlg>("PVPDlg"),
      Of<NewShopDlg>("NewShopDlg", [](const NewShopDlg& d) { return d.m_bCoinInfo; }),
      Of<DayMissionDlg>("DayMissionDlg",
                        [](const DayMissionDlg& d) {
                          const auto rows = d.object().getComponentsInChildren<DayMissionSlot>(true);
                          if (rows.size() != 2) return false;
                          // m_nNumber has to equal the row's place in the search result: the daily
                          // mission test takes rows[n] and compares it with mission text n, so
                          // swapped rows would be compared with each other's mission.
                          for (std::size_t i = 0; i < rows.size(); ++i) {
                            const DayMissionSlot& r = *rows[i];
                            if (r.m_nNumber != static_cast<int>(i) || !r.m_kTitle || !r.m_kSubTitle ||
                                r.m_gType.size() != 3 || !AllSet(r.m_gType))
                              return false;
                          }
                          return true;
                        }),
      Of<QuestDlg>("QuestDlg",
                   [](const QuestDlg& d) {
                     const ScrollListUI* list = d.m_gScrollList.get();
                     // A missing list gives a null row, and dynamic_cast of null is null, so the
                     // && chain below stops before row is read and an unwired list reports false
                     // instead of crashing.
                     const SlotItemUI* row = list != nullptr ? list->m_kSlotTemplate.get() : nullptr;
                     return dynamic_cast<const QuestSlot*>(row) != nullptr && row->m_gGroupType.size() == 3 &&
                            AllSet(row->m_gGroupType);
                   }),
      Of<CoininfoDlg>("CoininfoDlg", [](const CoininfoDlg& d) { return AllSet(d.GetCoinIcons()); }),
      Of<ADShowDlg>("ADShowDlg"),
      Of<ADTicketDlg>("ADTicketDlg"),
      Of<EventADDELDlg>("EventADDELDlg", [](const EventADDELDlg& d) { return static_cast<bool>(d.m_kPrice); }),
      Of<CoinMessageDlg>("CoinMessageDlg",
                         [](const CoinMessageDlg& d) { return d.m_kMessage && d.m_kPrice && d.m_kCoin; }),
      Of<BuyMessageDlg>("BuyMessageDlg", [](const BuyMessageDlg& d) { return d.m_kImage && d.m_kSprite; }),
      Of<TakeItemDlg>("TakeItemDlg",
                      [](const TakeItemDlg& d) {
                        // The effect must be wired and switched off at this point; the reward test
                        // later sees it on after Show and off after the OK press.
                        return d.m_gEffectDir && !d.m_gEffectDir->activeSelf() && d.m_kSelectBlock && d.m_kTitle &&
                               d.m_kImage && d.m_kDescription;
                      }),
      Of<ClickHelpDlg>(
          "ClickHelpDlg",
          [](const ClickHelpDlg& d) { return d.object().getComponentInChildren<UIOverlayPos>(true) != nullptr; }),
      Of<HelpDlg>("HelpDlg",
                  [](const HelpDlg& d) {
                    return d.m_gScrollList && d.m_kWindow && !d.m_kWindow->activeSelf() && d.m_kBkImage && d.m_kText;
                  }),
      Of<ClickEventDlg>("ClickEventDlg", [](const ClickEventDlg& d) { return d.m_gRing && !d.m_gRing->activeSelf(); }),
      Of<LoadingDlg>("LoadingDlg", [](const LoadingDlg& d) { return static_cast<bool>(d.m_kFadeImage); }),
  };
  return kWindows;
}

// Members are built in the order written, so the harness with its registered types exists before
// the first scene object. The plain pointers own nothing: the managers are components of objects
// under game, which the fixture holds for the length of the test.
struct ShippedShopWindows : ::testing::Test {
  engine::test::Harness h{shelltest::AllTypes()};
  Ref<SceneObject> game = SceneObject::create("ZRMainGame");
  ZRTableManager* tables = &SceneObject::create("ZRTableManager", game.get())->addComponent<ZRTableManager>();
  ZRArrayManager* data = &SceneObject::create("ZRArrayManager", game.get())->addComponent<ZRArrayManager>();
  ZRQuestManager* quests = &SceneObject::create("ZRQuestManager", game.get())->addComponent<ZRQuestManager>();
  Ref<SceneObject> root = SceneObject::create("UI Root", nullptr, true);

  // The order matters: the quest manager is created and the item data filled while no window
  // exists yet, then the templates go in under the inactive root, and switching it on wakes them
  // with the managers ready. The checks use EXPECT because ASSERT cannot return from a
  // constructor.
  ShippedShopWindows() {
    quests->Create();
    // Sized before the references bomb and hull are taken, as a later resize could move the
    // entries and leave those references dangling. 100 covers the higher index, 63.
    data->m_kGItemdata.resize(100);
    auto& bomb = data->m_kGItemdata[kBomb];
    bomb.nID = kBomb;
    bomb.type = "폭탄";
    bomb.m_szTitle = "Bomb";
    bomb.szInfo = "bomb info";
    auto& hull = data->m_kGItemdata[kHull];
    hull.nID = kHull;
    // The type decides how the reward popup presents an item: this one goes to the block preview,
    // while the bomb's type gets the icon image.
    hull.type = "shipblock";
    hull.m_szTitle = "Hull";
    root->addComponent<engine::ui::Canvas>();
    root->setActive(false);  // the windows wake together, as the scene file wakes them
    for (const Window& w : Windows()) EXPECT_NE(Place(w.name), nullptr) << w.name;
    root->setActive(true);
    // Runs a frame with the windows awake before the test body starts; the warning count in the
    // first test covers it as well.
    h.step();
  }

  // Copies the shipped template into the harness's own content, loads it from there through the
  // resource system and instantiates it under root. Null means the copy could not be written or
  // the template did not load; the constructor reports that with the window's name and goes on to
  // the next.
  SceneObject* Place(const std::string& name) {
    std::ifstream in(std::string(ZR_CONTENT_UI) + "/" + name + ".template.json");
    std::stringstream text;
    text << in.rdbuf();
    if (!h.content.writeText("UI/" + name + ".template.json", text.str())) return nullptr;
    // The resource name drops the ending the file was written with: UI/PVPDlg stands for
    // UI/PVPDlg.template.json.
    auto templ = h.rt.resources().templ("UI/" + name);
    if (!templ) return nullptr;
    return engine::instantiate(*templ, root.get()).get();
  }

  // Both overloads just add the harness. The path is relative to the given object or window, so
  // Group/Close means that window's own button although several templates use the same path.
  bool Press(SceneObject& from, const std::string& path) { return dialogtest::Press(h, from, path); }
  bool Press(BaseUI& w, const std::string& path) { return dialogtest::Press(h, w, path); }
};

TEST_F(ShippedShopWindows, EachWindowWakesAsItsInstanceWithItsReferencesAndItsContentHidden) {
  // Counted before the test touches the windows, so a warning here comes from the fixture:
  // placing, waking or the first frame.
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0) << "the templates load and wake quietly";
  for (const Window& w : Windows()) {
    // Ties the singleton to the object the fixture placed; an instance from elsewhere would have
    // another parent.
    EXPECT_EQ(w.instance()->object().parent(), root.get()) << w.name;
    EXPECT_FALSE(w.instance()->IsShow()) << w.name;
  }
  dialogtest::ExpectWindowsInPlace(Windows());
}

// A plain TEST, because the fixture would build its own managers and windows beside those of the
// scene. The same predicates run on the composed scene, so a reference lost there but present in
// the bare template shows up here.
TEST(ShippedShopWindowsInTheGame, TheGameScenePlacesEachWindowWithItsReferencesAndItsContentHidden) {
  engine::test::Harness h{shelltest::AllTypes()};
  shelltest::RegisterGameScene(h);
  ASSERT_TRUE(h.rt.scenes().loadImmediately(ZRGameScene::kGameScene));
  h.step(2);
  dialogtest::ExpectWindowsInPlace(Windows());
}

TEST_F(ShippedShopWindows, EveryFixedCaptionIsAKeyOfTheLanguageSheet) {
  const std::set<std::string> names = dialogtest::LanguageKeys();
  ASSERT_GT(names.size(), 100u);
  // The lower bound keeps the test from passing on windows in which no caption was found at all.
  EXPECT_GT(dialogtest::ExpectCaptionsAreKeys(Windows(), names), 30);
}

TEST_F(ShippedShopWindows, TheCurrencyBarsIconsOpenTheShopTabsAndTheTicketAdvertAndReceiveTheCoinFlights) {
  CoininfoDlg& bar = *CoininfoDlg::Instance();
  NewShopDlg& shop = *NewShopDlg::Instance();
  ADTicketDlg& ad = *ADTicketDlg::Instance();
  bar.Open();
  ASSERT_TRUE(bar.m_visible[0]->activeSelf());
  struct Case {
    const char* icon;
    bool shop;
    int tab;
  };
  for (const Case c : {Case{"Group/Gold", true, 4}, Case{"Group/Gem", true, 3}, Case{"Group/Ticket", false, 1}}) {
    SCOPED_TRACE(c.icon);
    // Set to a tab that neither shop icon leads to, so the value read after the press was put
    // there by the press: 1 becomes 4 for gold and 3 for gem, and stays 1 for the ticket, which
    // leaves the shop shut.
    shop.m_nSelect = 1;
    EXPECT_TRUE(Press(bar, c.icon));
    EXPECT_EQ(shop.IsShow(), c.shop);
    EXPECT_EQ(shop.m_nSelect, c.tab);
    EXPECT_EQ(ad.IsShow(), !c.shop);
    EXPECT_TRUE(bar.IsShow()) << "the shop keeps the bar open";
    if (ad.IsShow()) {
      EXPECT_TRUE(ad.m_visible[0]->activeSelf());
      EXPECT_TRUE(Press(ad, "Group/Close"));
      EXPECT_FALSE(ad.IsShow());
    }
    // Makes IsShow in the next round reflect that round's press; left open after the gem, the shop
    // would fail the ticket case.
    shop.BaseClose();
  }
  // A coin flight of kind n lands on icon n: ticket, gold, gem.
  ASSERT_TRUE(MoveCoinUI::g_kServices.GetCoinIcon);
  const char* icons[] = {"Group/Ticket", "Group/Gold", "Group/Gem"};
  for (int n = 0; n < 3; ++n) EXPECT_EQ(MoveCoinUI::g_kServices.GetCoinIcon(n), Find(bar.object(), icons[n])) << n;
  // 3 is one past the last kind and must give null.
  EXPECT_EQ(MoveCoinUI::g_kServices.GetCoinIcon(3), nullptr);
}

TEST_F(ShippedShopWindows, ThePopupsButtonsRunTheirStepAndClose) {
  int runs = 0;
  const auto counted = [&runs] { ++runs; };
  // Held here for the whole test, since the pointer case hands its raw pointer to Show3D.
  Ref<SceneObject> target = SceneObject::create("Target");
  struct Case {
    const char* name;
    std::function<void()> open;
    BaseUI* window;
    const char* button;
    int runs;  // the step or close action ran this often
  };
  // A cancelled question must leave the count at 0, while the ad removal and advert windows take a
  // close action, so their Close button counts 1. The duel search is given no function; its 0 goes
  // with a check that the cancel closes the window.
  const Case cases[] = {
      {"purchase OK", [&] { BuyMessageDlg::Instance()->Show("", counted); }, BuyMessageDlg::Instance(), "Group/OK", 1},
      {"purchase cancel", [&] { BuyMessageDlg::Instance()->Show("", counted); }, BuyMessageDlg::Instance(),
       "Group/Cancel", 0},
      {"coin question cancel", [&] { CoinMessageDlg::Instance()->Show(2, 10, "reset?", counted); },
       CoinMessageDlg::Instance(), "Group/Cancel", 0},
      {"ad removal close", [&] { EventADDELDlg::Instance()->Show(counted); }, EventADDELDlg::Instance(), "Group/Close",
       1},
      {"advert close", [&] { ADShowDlg::Instance()->Show(counted); }, ADShowDlg::Instance(), "Group/Close", 1},
      {"reward OK", [&] { TakeItemDlg::Instance()->ShowImage("", "Title", "desc", counted); }, TakeItemDlg::Instance(),
       "Group/OK", 1},
      {"pointer tap", [&] { ClickHelpDlg::Instance()->Show3D(target.get(), counted); }, ClickHelpDlg::Instance(),
       "Group", 1},
      {"duel search cancel", [&] { PVPDlg::Instance()->Open(); }, PVPDlg::Instance(), "Group/Search/Cancel", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs = 0;
    c.open();
    h.stepSeconds(0.5f);  // past the opening animation
    ASSERT_TRUE(c.window->IsShow());
    EXPECT_TRUE(Press(*c.window, c.button));
    EXPECT_FALSE(c.window->IsShow());
    EXPECT_EQ(runs, c.runs);
  }
  // Read after the loop, when the windows are closed again: the labels keep what the last Show
  // wrote.
  EXPECT_EQ(CoinMessageDlg::Instance()->m_kMessage->text(), "reset?");
  EXPECT_EQ(CoinMessageDlg::Instance()->m_kPrice->text(), "10");
  EXPECT_EQ(TakeItemDlg::Instance()->m_kTitle->text(), "Title");
}

TEST_F(ShippedShopWindows, TheRewardPopupShowsAnIconOrTurnsAShipBlockInItsPreview) {
  TakeItemDlg& reward = *TakeItemDlg::Instance();
  // The hull runs first, so the bomb's round also proves that the same popup switches back from
  // the block preview to the icon. The null passed below shows that OK works without a step.
  for (const int item : {kHull, kBomb}) {
    SCOPED_TRACE(item);
    reward.Show(item, nullptr);
    const bool block = item == kHull;
    EXPECT_EQ(reward.m_kSelectBlock->object().activeSelf(), block);
    EXPECT_EQ(reward.m_kImage->object().activeSelf(), !block);
    if (block) {
      EXPECT_EQ(reward.m_kSelectBlock->GetBlockCount(), 1) << "one block only";
    }
    EXPECT_TRUE(reward.m_gEffectDir->activeSelf());
    EXPECT_TRUE(Press(reward, "Group/OK"));
    EXPECT_FALSE(reward.m_gEffectDir->activeSelf());
  }
}

TEST_F(ShippedShopWindows, TheDailyMissionRowsShowTheirMissionAndItsState) {
  DayMissionDlg& page = *DayMissionDlg::Instance();
  // The entries pick the missions of the rows: row 0 shows mission 0 and row 1 mission 4, which is
  // why the counts below are set at those indices.
  page.m_nNowMission = {0, 4};
  page.m_kMission[0].m_nMaxCount = 10000;
  page.m_kMission[0].m_nCount = 1200;
  page.m_kMission[4].m_nMaxCount = 3;
  page.m_kMission[4].m_nCount = 3;
  page.MakeTitles();  // as the day start makes them
  page.Open();
  h.step();
  const auto rows = page.object().getComponentsInChildren<DayMissionSlot>(true);
  ASSERT_EQ(rows.size(), 2u);
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    const DayMissionSlot& row = *rows[static_cast<std::size_t>(n)];
    EXPECT_EQ(row.m_kTitle->text(), page.GetMissionTitle(n));
    // Two empty texts would be equal too, so the comparison above needs this line to mean
    // something.
    EXPECT_FALSE(row.m_kTitle->text().empty());
    EXPECT_EQ(row.m_kSubTitle->text(), page.GetMissionSubTitle(n));
    // The state serves as an index into m_gType, so one of the three is on: for row 1, state 1
    // switches on m_gType[1] and leaves 0 and 2 off.
    for (int state = 0; state < 3; ++state)
      EXPECT_EQ(row.m_gType[static_cast<std::size_t>(state)]->activeSelf(), state == page.GetState(n)) << state;
  }
  EXPECT_EQ(rows[0]->m_kSubTitle->text(), "1,200/10,000");
  // Row 1 is mission 4 with 3 of 3, a full count not yet claimed, which gives state 1.
  EXPECT_EQ(page.GetState(1), 1) << "the second row's claim button shows";
  EXPECT_TRUE(Find(rows[1]->object(), "Complete/Claim")->activeInHierarchy());
}

TEST_F(ShippedShopWindows, AQuestClaimedFromItsRowShowsTheRewardThenThePageRefreshed) {
  ZRTableManager::ZRLoadCSV& sheet = tables->m_mkTable[engine::text::toUpperAscii("퀘스트 - 업적")];
  // Quest 5 pays item 63, the fixture's bomb. Quest 9 gets no progress below, so the two rows
  // differ in state.
  sheet.Load(
      "key\tID\ttitle\tsubtitle\treward\tItemID\tCount\tIcon\n"
      "1\t5\tUpgrade\thelp5\t2\t63\t1\ticon5\n"
      "2\t9\tMulti\thelp9\t30\t106\t10\ticon9");
  // Must run before the next line, which dereferences quest 5 at once; that quest comes from the
  // sheet just loaded.
  quests->LoadCSV();
  quests->GetQuestByID(5)->m_nCount = 1;
  QuestDlg& page = *QuestDlg::Instance();
  page.Open();
  h.step();
  ScrollListUI& list = *page.m_gScrollList;
  ASSERT_EQ(list.GetCount(), 2);
  // Kept across the claim: the last checks read this same row object, so the refresh has to update
  // the slot in place.
  SlotItemUI* row = list.GetSlot(0);
  ASSERT_NE(row, nullptr);
  // Falls back to a marker text when the object or its Text is missing, so a comparison fails with
  // a readable message instead of reading through null.
  const auto textOf = [](SceneObject& r, const char* name) {
    SceneObject* o = Find(r, name);
    const engine::ui::Text* t = o != nullptr ? o->getComponent<engine::ui::Text>() : nullptr;
    return t != nullptr ? t->text() : std::string("<none>");
  };
  EXPECT_EQ(textOf(row->object(), "title"), "Upgrade");
  EXPECT_EQ(textOf(row->object(), "RateString"), "1/1");
  EXPECT_TRUE(Find(row->object(), "Claimable")->activeSelf());
  EXPECT_FALSE(Find(list.GetSlot(1)->object(), "Claimable")->activeSelf());
  EXPECT_TRUE(Find(list.GetSlot(1)->object(), "Running")->activeSelf());

  // The claim is booked by this press: state 2 is reached while the reward popup is still open,
  // and the page shows it after OK.
  EXPECT_TRUE(Press(row->object(), "Claimable/Reward"));
  EXPECT_EQ(quests->GetState(5), 2);
  TakeItemDlg& reward = *TakeItemDlg::Instance();
  ASSERT_TRUE(reward.IsShow());
  EXPECT_EQ(reward.m_kTitle->text(), "Bomb");
  EXPECT_FALSE(page.m_visible[0]->activeSelf()) << "the page hides behind the reward";
  EXPECT_TRUE(Press(reward, "Group/OK"));
  EXPECT_TRUE(page.m_visible[0]->activeSelf());
  // Read from the list's data and then from the row's objects, so a refresh that reached just one
  // of them is caught.
  EXPECT_EQ(list.GetString(0, "State"), "2") << "refreshed";
  EXPECT_TRUE(Find(row->object(), "Claimed")->activeSelf());
  EXPECT_FALSE(Find(row->object(), "Claimable")->activeSelf());
}

}  // namespace
