// The outcome, mining, inventory and multiplayer popup windows on their shipped templates
// (content/ui), placed under a UI canvas as the game scene places them: each wakes as the one
// instance of its class with its content hidden and the objects its code reaches in place, and a
// few are driven through their buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dialogs/AskAutoParmingDlg.hpp"
#include "dialogs/DieMessageDlg.hpp"
#include "dialogs/EmoticonDlg.hpp"
#include "dialogs/FailStageDlg.hpp"
#include "dialogs/GardDlg.hpp"
#include "dialogs/MultiRewardDlg.hpp"
#include "dialogs/MultiWinDlg.hpp"
#include "dialogs/ParmingStartDlg.hpp"
#include "dialogs/RewardItemDlg.hpp"
#include "dialogs/RewardKillDlg.hpp"
#include "dialogs/StageResultDlg.hpp"
#include "dialogs/TempInvenDlg.hpp"
#include "dialogs/UserAppearDlg.hpp"
#include "dialogs/inventory/InventoryDlg.hpp"
#include "dialogs/inventory/ItemHelpDlg.hpp"
#include "dialogs/inventory/ItemInfoDlg.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_router.hpp"
#include "engine/ui/ui_system.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/spacemap/PlanetWidgets.hpp"
#include "tests/dialogs/ShippedWindows.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"

namespace {

namespace fs = std::filesystem;
using dialogtest::Find;
using dialogtest::Of;
using dialogtest::Window;
using engine::Ref;
using engine::SceneObject;

// n references, every one set.
template <class T>
bool All(const std::vector<Ref<T>>& refs, std::size_t n) {
  // The size is compared as well as the references, because AllSet alone would pass a list that
  // had lost an entry: with n at 6, five set references fail here.
  return refs.size() == n && dialogtest::AllSet(refs);
}

// The table is built once, on the first call, and shared by the tests. That works although every
// test has its own harness and windows, because Of stores functions that ask for T::Instance()
// when they are run, not when the row is made. The name in a row serves twice: the fixture loads
// the template of that name, and the placed object must carry it.
const std::vector<Window>& Windows() {
  static const std::vector<Window> kWindows = {
      Of<StageResultDlg>("StageResultDlg",
                         [](StageResultDlg& w) {
                           int faces = 0;
                           // An unset m_gPlnet ends the loop before its first pass and leaves the
                           // count at 0, so the null reference is not followed.
                           for (int i = 0; w.m_gPlnet && i < w.m_gPlnet->childCount(); ++i) {
                             const PlanetCheckslot* slot = w.m_gPlnet->child(i)->getComponent<PlanetCheckslot>();
                             // A child counts only if it has a PlanetCheckslot whose m_fEffect is
                             // set. Other children add 0, so the planet group may hold further
                             // objects as long as exactly kFaces children qualify.
                             faces += slot != nullptr && slot->m_fEffect ? 1 : 0;
                           }
                           return faces == StageResultDlg::kFaces && All(w.m_gImage1, 6) && All(w.m_gImage2, 6) &&
                                  w.m_tVictoryText && w.m_tParming && w.m_kBomb && w.m_kGift && w.m_kGold &&
                                  w.m_kRewordTicket && w.m_kTicketCount;
                         }),
      Of<VictoryPlanetDlg>("VictoryPlanetDlg", [](VictoryPlanetDlg&) { return true; }),
      Of<FailStageDlg>("FailStageDlg", [](FailStageDlg& w) { return static_cast<bool>(w.m_gImage); }),
      Of<ContinueDlg>("ContinueDlg", [](ContinueDlg&) { return true; }),
      Of<DieMessageDlg>("DieMessageDlg", [](DieMessageDlg& w) { return static_cast<bool>(w.m_kName); }),
      Of<GradeUpDlg>("GradeUpDlg", [](GradeUpDlg&) { return true; }),
      Of<ItemHelpDlg>("ItemHelpDlg",
                      [](ItemHelpDlg& w) { return w.m_kImage && w.m_kItemname && w.m_kText1 && w.m_kText2; }),
      Of<InventoryDlg>("InventoryDlg",
                       [](InventoryDlg& w) {
                         const SlotItemUI* row = w.m_gScrollList ? w.m_gScrollList->m_kSlotTemplate.get() : nullptr;
                         // A dynamic_cast of null gives null, so the one test of inven below
                         // covers a missing list, a missing row template and a template of another
                         // row class.
                         const auto* inven = dynamic_cast<const InvenItemSlot*>(row);
                         return All(w.m_kCheck, 2) && inven != nullptr && inven->m_gCheck;
                       }),
      Of<ItemInfoDlg>("ItemInfoDlg",
                      [](ItemInfoDlg& w) {
                        return w.m_kItem && w.m_kCount && w.m_kGrade && w.m_kPower1 && w.m_kPower2 && w.m_kPower3 &&
                               w.m_kPrice && w.m_kTitlePower1 && w.m_kTitlePower2 && w.m_kTitlePower3 && w.m_kTip &&
                               w.m_kTitle && w.m_kbtntext;
                      }),
      Of<TempInvenDlg>("TempInvenDlg",
                       [](TempInvenDlg& w) {
                         return w.m_kTitle && w.m_kTotalTitle && w.m_gScrollList && w.m_gScrollList->m_kSlotTemplate;
                       }),
      Of<ParmingStartDlg>("ParmingStartDlg",
                          [](ParmingStartDlg& w) { return All(w.m_gHide, 2) && w.m_tTarget && w.m_tPos; }),
      Of<ParmingEndDlg>("ParmingEndDlg",
                        [](ParmingEndDlg& w) {
                          return w.m_kCount && w.m_kTicketCount && All(w.m_kCheck, 2) && w.m_gScrollList &&
                                 w.m_gScrollList->m_kSlotTemplate;
                        }),
      Of<AskAutoParmingDlg>("AskAutoParmingDlg", [](AskAutoParmingDlg&) { return true; }),
      Of<AutoParmingDlg>("AutoParmingDlg", [](AutoParmingDlg&) { return true; }),
      Of<GardDlg>("GardDlg",
                  [](GardDlg& w) {
                    int cameras = 0;
                    // Each entry adds 1 or 0, as the && yields a bool. A reference that is set but
                    // points to an object without a Camera adds nothing, so the total of 4 checks
                    // the component and not just the reference.
                    for (const auto& v : w.m_gCameras) cameras += v && v->getComponent<engine::render::Camera>();
                    return w.m_gAutoCamera && cameras == 4 && All(w.m_gBombview, 7) && All(w.m_gTimeview, 7) &&
                           w.m_kTicketCount && w.m_kNowBombText && w.m_kNexBombtext && w.m_kNowTimeText &&
                           w.m_kNexTimetext;
                  }),
      Of<RewardKillDlg>("RewardKillDlg", [](RewardKillDlg& w) { return w.m_kInfoSlot && w.m_gTicket && w.m_kCount; }),
      Of<EmoticonDlg>("EmoticonDlg",
                      [](EmoticonDlg& w) { return w.m_gScrollList && w.m_gScrollList->m_kSlotTemplate; }),
      Of<MultiRewardDlg>("MultiRewardDlg",
                         [](MultiRewardDlg& w) {
                           int particles = 0;
                           for (const auto& s : w.m_gStar) {
                             // As with the cameras, a star that is set but has no emitter adds 0,
                             // so four stars must each bring one. The start positions are compared
                             // by number only, while the end positions must also be set
                             // references.
                             particles += s && s->getComponentInChildren<engine::render::ParticleEmitter>(true);
                           }
                           return particles == 4 && All(w.m_gStarEndPos, 4) && w.m_vStartPos.size() == 4 && w.m_kItem &&
                                  w.m_gStarImage && w.m_bkImage && w.m_kResultText && w.m_kResultText2;
                         }),
      Of<RewardItemDlg>("RewardItemDlg", [](RewardItemDlg& w) { return w.m_kImage && w.m_kName; }),
      Of<MultiWinDlg>("MultiWinDlg", [](MultiWinDlg& w) { return static_cast<bool>(w.m_kItem); }),
      Of<UserAppearDlg>("UserAppearDlg", [](UserAppearDlg& w) { return static_cast<bool>(w.m_kText); }),
  };
  return kWindows;
}

// Builds the windows anew for each test. The harness is declared before the root, so it exists
// when the root is created and outlives the fixture's reference to it: members are initialised in
// order of declaration and destroyed in reverse.
struct ShippedPlayWindows : ::testing::Test {
  engine::test::Harness h{shelltest::AllTypes()};
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);

  ShippedPlayWindows() {
    fs::create_directories(h.contentRoot() / "UI");
    // The copy must come before the first Place, which looks templates up under "UI/". Without
    // overwrite_existing, a file already present in the target would make the copy throw.
    fs::copy(ZR_CONTENT_UI, h.contentRoot() / "UI", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ui->addComponent<engine::ui::Canvas>();
    // The root is switched off while the windows are placed and on again after the last one, so
    // that they become active together, when all their neighbours already exist.
    ui->setActive(false);
    // EXPECT is used because a googletest ASSERT cannot return out of a constructor. It also lets
    // the loop go on, so one run names every template that failed to load.
    for (const Window& w : Windows()) EXPECT_NE(Place(w.name), nullptr) << w.name;
    // The message box is not a row of the table, so the table checks do not cover it. It is placed
    // because the mining overlay's exit button asks its question through it.
    EXPECT_NE(Place("MessageBoxDlg"), nullptr);
    ui->setActive(true);
    h.step();
  }

  SceneObject* Place(const std::string& name) {
    auto templ = h.rt.resources().templ("UI/" + name);
    // A template that cannot be loaded gives null instead of an instance, and the constructor
    // reports it by name.
    return templ ? engine::instantiate(*templ, ui.get()).get() : nullptr;
  }
  bool Press(BaseUI& window, const std::string& path) { return dialogtest::Press(h, window, path); }
  // The row views of a list, in row order.
  static std::vector<SlotItemUI*> Rows(ScrollListUI& list) {
    std::vector<SlotItemUI*> rows;
    SceneObject* grid = list.m_kList.get();
    for (int i = 0; grid != nullptr && i < grid->childCount(); ++i) {
      // Inactive children and children without a SlotItemUI are skipped, so a position in the
      // result can differ from the child index. A list without a grid gives an empty result, which
      // the callers' size checks turn into a failure before a row is read.
      if (SlotItemUI* row = grid->child(i)->getComponent<SlotItemUI>(); row != nullptr && row->object().activeSelf())
        rows.push_back(row);
    }
    return rows;
  }
};

// Each window of the table woke in place and closed, so all its content waits hidden.
void ExpectWindowsInPlaceAndClosed() {
  dialogtest::ExpectWindowsInPlace(Windows());
  for (const Window& w : Windows()) {
    // A missing instance makes the ASSERT in ExpectWindowsInPlace leave that function only, and
    // control still arrives here, so null has to be tested again. The IsShow check is needed too:
    // the earlier call skips its hidden-content check for a window that is open, and would let it
    // pass.
    if (w.instance() != nullptr) {
      EXPECT_FALSE(w.instance()->IsShow()) << w.name;
    }
  }
}

TEST_F(ShippedPlayWindows, EachWindowWakesAsItsClassesInstanceWithItsContentHiddenAndItsObjectsInPlace) {
  ExpectWindowsInPlaceAndClosed();
  // Loading and waking must also leave no warning in the log, so a problem that is only logged
  // still fails the test.
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0);
}

TEST_F(ShippedPlayWindows, EveryFixedCaptionIsAKeyOfTheLanguageSheet) {
  const std::set<std::string> names = dialogtest::LanguageKeys();
  // A sheet that cannot be opened gives an empty set. Stopping here reports that once, instead of
  // once for each caption.
  ASSERT_GT(names.size(), 100u);
  // The lower bound keeps the test from passing idly: if no captions were found, no key would be
  // compared and nothing else would fail.
  EXPECT_GT(dialogtest::ExpectCaptionsAreKeys(Windows(), names), 40);
}

// A plain TEST with its own harness, since the fixture would place a second set of windows beside
// those of the scene. The suite name differs from the fixture's because googletest does not allow
// TEST and TEST_F in one suite.
TEST(ShippedPlayWindowsInTheGame, TheGameScenePlacesEachWindowWithItsContentHidden) {
  engine::test::Harness h{shelltest::AllTypes()};
  shelltest::RegisterGameScene(h);
  ASSERT_TRUE(h.rt.scenes().loadImmediately(ZRGameScene::kGameScene));
  h.step(2);
  ExpectWindowsInPlaceAndClosed();
}

TEST_F(ShippedPlayWindows, TheFailedStagesCloseButtonRunsTheCloseActionOnce) {
  FailStageDlg& fail = *FailStageDlg::Instance();
  int closes = 0;
  fail.Show([&closes] { ++closes; });
  h.step();
  ASSERT_TRUE(fail.m_visible[0]->activeSelf());
  EXPECT_TRUE(Press(fail, "Group/Close"));
  // The exact count matters: an action run by the button and again by the closing of the window
  // would give 2.
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(fail.IsShow());
  EXPECT_FALSE(fail.m_visible[0]->activeSelf());
}

TEST_F(ShippedPlayWindows, TheContinueWindowsGiveUpButtonRunsTheGiveUpAction) {
  ContinueDlg& dlg = *ContinueDlg::Instance();
  int continued = 0, gaveUp = 0;
  // One counter for each action shows which of them ran. If the two were swapped, the counts below
  // would read 1 continued and 0 given up.
  dlg.Show([&continued] { ++continued; }, [&gaveUp] { ++gaveUp; });
  h.stepSeconds(0.3f);
  EXPECT_TRUE(Press(dlg, "Group/Cancel"));
  EXPECT_EQ(gaveUp, 1);
  EXPECT_EQ(continued, 0);
  EXPECT_FALSE(dlg.IsShow());
}

TEST_F(ShippedPlayWindows, TheOverlaysExitAsksFirstAndItsOKEndsTheRunAndPutsTheCamerasAway) {
  GardDlg& gard = *GardDlg::Instance();
  int ends = 0;
  gard.Show("자동 블록 캐기를 종료하시겠습니까?", [&ends] { ++ends; });
  h.step();
  ASSERT_TRUE(gard.m_gAutoCamera->activeSelf());
  EXPECT_TRUE(gard.m_gCameras[0]->activeSelf());
  EXPECT_FALSE(gard.m_gCameras[1]->activeSelf());
  // The exit button only opens the question. The end action passed to Show stays pending, so ends
  // is 0 while the box is up and becomes 1 after its OK.
  EXPECT_TRUE(Press(gard, "Group/Exit"));
  MessageBoxDlg& box = *MessageBoxDlg::Instance();
  ASSERT_TRUE(box.IsShow());
  EXPECT_EQ(ends, 0) << "nothing ends before the answer";
  h.stepSeconds(0.3f);
  EXPECT_TRUE(Press(box, "Group/OK"));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(gard.IsShow());
  // The camera object is checked by itself, because IsShow says nothing about whether it was
  // switched off.
  EXPECT_FALSE(gard.m_gAutoCamera->activeSelf());
}

TEST_F(ShippedPlayWindows, ARowsCheckBoxInTheMiningEndWindowChecksItsOwnBagSlot) {
  TempInvenDlg& bag = *TempInvenDlg::Instance();
  // Item 3 goes in twice, so a press resolved by item number instead of by row could land on slot
  // 0. The count of "3" expected below takes in both copies, not just the two different items.
  for (int item : {3, 3, 5}) bag.AddItem(item);
  ParmingEndDlg& end = *ParmingEndDlg::Instance();
  end.Show(nullptr);
  h.step(2);
  const std::vector<SlotItemUI*> rows = Rows(*end.m_gScrollList);
  // The list has a row for every slot of the bag, not only for the three filled ones.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(ParmingEndDlg::MAXTEMPCOUNT));
  EXPECT_EQ(end.m_kCount->text(), "3");
  // Row 1 is pressed, not row 0, because the rows are copies of one template: a copy whose button
  // still worked for the first slot would check slot 0 and be caught.
  SceneObject* check = Find(rows[1]->object(), "CheckBox");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(h.rt.ui().router().click(*check));
  EXPECT_FALSE(bag.m_kSlotItem[0].m_bCheck);
  EXPECT_TRUE(bag.m_kSlotItem[1].m_bCheck) << "the copied row presses for its own slot";
}

TEST_F(ShippedPlayWindows, TheEmoticonListShowsEveryEmoticonAndARowsButtonClosesThePicker) {
  EmoticonDlg& dlg = *EmoticonDlg::Instance();
  dlg.Open();
  h.step(2);
  ScrollListUI& list = *dlg.m_gScrollList;
  const std::vector<SlotItemUI*> rows = Rows(list);
  // This has to be an ASSERT, since rows[1] is read next. Pressing row 1 also means that a
  // selection left at 0 would not pass.
  ASSERT_EQ(rows.size(), 23u);
  SceneObject* button = Find(rows[1]->object(), "Button");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(h.rt.ui().router().click(*button));
  EXPECT_EQ(list.m_nSelect, 1);
  EXPECT_FALSE(dlg.IsShow());
}

}  // namespace
