// The window framework's order, as one table of scenarios over one scene: pages A (scale
// opening), B (with the currency bar) and C (closes to the space map), dialogs D and E with
// lists LA and LB, dialogs F and G with the background opening (F has no background), the
// message window M, and the game's own MessageBoxDlg, CoininfoDlg, TempInvenDlg, ClickHelpDlg,
// Space_Map and ZRMainGame. Every scenario ends with a check of the current page, the current
// window, the codes the usage log gained and the order of the windows' steps and callbacks.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../UiTestWorld.hpp"
#include "dialogs/CoininfoDlg.hpp"
#include "dialogs/TempInvenDlg.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/key.hpp"
#include "engine/render/material.hpp"
#include "engine/render/scene_look.hpp"
#include "shell/Space_Map.hpp"
#include "shell/ZRMainGame.hpp"
#include "ui/popups/ClickHelpDlg.hpp"
#include "ui/popups/MessageBoxDlg.hpp"

namespace {

using engine::SceneObject;
using uitest::Rec;
using uitest::RecFn;

using PageA = uitest::TestPage<'A'>;
using PageB = uitest::TestPage<'B'>;
using PageC = uitest::TestPage<'C'>;
using DlgD = uitest::TestDlg<'D'>;
using DlgE = uitest::TestDlg<'E'>;
using DlgF = uitest::TestDlg<'F'>;
using DlgG = uitest::TestDlg<'G'>;
using DlgH = uitest::TestDlg<'H'>;
using MsgM = uitest::TestMsg<'M'>;

// Every scenario gets its own copy of this scene, so windows can be left open at the end. F, G and
// M are given no code here, and the scenarios expect no usage log entry from them.
struct Scene : uitest::World {
  PageA* A;
  PageB* B;
  PageC* C;
  DlgD* D;
  DlgE* E;
  DlgF* F;
  DlgG* G;
  DlgH* H;
  MsgM* M;
  uitest::TestList* LA;
  uitest::TestList* LB;
  MessageBoxDlg* box;
  ZRMainGame* game;

  Scene() {
    A = &Add<PageA>("A");
    A->m_nCode = 11;
    // A scaled opening delays the repaint to the animation's end, so tests wait before they expect
    // A.UpdateData.
    A->m_ShowType = BaseUI::SHOWTYPE::SCALE;
    B = &Add<PageB>("B");
    B->m_nCode = 13;
    B->m_bCoinInfo = true;
    C = &Add<PageC>("C");
    C->m_nCode = 8;
    C->m_bCloseMainPage = true;
    D = &Add<DlgD>("D");
    D->m_nCode = 14;
    // The list sits inside the dialog's content group and is also assigned to the dialog, which
    // hands it the list focus when it opens.
    LA = &SceneObject::create("LA", D->m_visible[0].get(), true)->addComponent<uitest::TestList>();
    D->m_gScrollList = LA;
    E = &Add<DlgE>("E");
    E->m_nCode = 15;
    LB = &SceneObject::create("LB", E->m_visible[0].get(), true)->addComponent<uitest::TestList>();
    E->m_gScrollList = LB;
    F = &Add<DlgF>("F");
    F->m_ShowType = BaseUI::SHOWTYPE::BKIMAGE;
    // F gets content but no bkimage child, which is what its error scenario needs.
    SceneObject::create("Text", F->m_visible[0].get(), true);
    G = &Add<DlgG>("G");
    G->m_ShowType = BaseUI::SHOWTYPE::BKIMAGE;
    // The text is child 0 and the background child 1. The scenario reads them by index, so this
    // order matters.
    SceneObject::create("Text", G->m_visible[0].get(), true);
    SceneObject::create("bkimage", G->m_visible[0].get(), true);
    H = &Add<DlgH>("H");
    H->m_nCode = 12;
    H->m_ShowType = BaseUI::SHOWTYPE::SCALE;
    M = &Add<MsgM>("M");
    box = &Add<MessageBoxDlg>("MessageBoxDlg");
    Add<CoininfoDlg>("CoininfoDlg");
    Add<TempInvenDlg>("TempInvenDlg");
    Add<ClickHelpDlg>("ClickHelpDlg");
    Add<Space_Map>("Space_Map");
    game = &SceneObject::create("ZRMainGame")->addComponent<ZRMainGame>();
    // Everything is wired up before the windows wake.
    Wake();
  }
};

// One row of the table: run performs the steps and makes the checks along the way, and the other
// fields describe the state it must leave behind.
struct Scenario {
  const char* name;
  std::function<void(Scene&)> run;
  const char* page;    // m_gPrevPage's object, "" for none
  const char* window;  // m_gWindow's object
  // Counts only codes added during the run, not what the log held before.
  std::vector<int> log;  // what the usage log gained
  std::vector<std::string> events;
  // Error lines the run is expected to log. The default of 0 lets most rows leave it out.
  int errors = 0;
};

// An event is a window's letter and the step it ran, such as A.Close, or a name given to RecFn.
// The lists are compared whole and in order, so a step that should not happen is caught as surely
// as a missing one.
const Scenario kScenarios[] = {
    {"PageToPageRunsTheOldPagesBaseCloseNotItsClose",
     [](Scene& s) {
       // A's callback runs when B replaces it, but A.Close is absent from the events: the switch
       // uses the base close, so what a page adds to its own Close does not run.
       s.A->CloseFuction = RecFn("A.cb");
       s.A->Open();
       // The scaled opening ends within 0.2 s, so this wait completes it and A.UpdateData comes
       // first.
       s.h.stepSeconds(0.25f);
       EXPECT_FALSE(CoininfoDlg::Instance()->IsShow());
       ClickHelpDlg::Instance()->Open();
       s.B->Open();
       EXPECT_FALSE(ClickHelpDlg::Instance()->IsShow()) << "a page's opening closes the pointer";
       EXPECT_FALSE(s.A->IsShow());
       EXPECT_TRUE(s.B->IsShow());
       EXPECT_TRUE(CoininfoDlg::Instance()->IsShow()) << "B's currency bar";
     },
     "B", "B", {11, 13}, {"A.UpdateData", "A.cb", "B.UpdateData"}},

    {"ReopeningTheCurrentPageClosesAndOpensItAgain",
     [](Scene& s) {
       s.A->Open();
       s.h.stepSeconds(0.25f);
       // Set between the two openings, so it can only be run by the close inside the second one.
       // The code 11 is logged twice.
       s.A->CloseFuction = RecFn("A.cb");
       s.A->Open();
       EXPECT_TRUE(s.A->IsShow());
       EXPECT_FLOAT_EQ(s.A->transform().localScale().y, 0.0f) << "a second animation";
       s.h.stepSeconds(0.25f);
       EXPECT_FLOAT_EQ(s.A->transform().localScale().y, 1.0f);
     },
     "A", "A", {11, 11}, {"A.UpdateData", "A.cb", "A.UpdateData"}},

    {"ADialogOverAPageIsTheWindowUntilItCloses",
     [](Scene& s) {
       // The dialog takes over the current window but not the current page, so B gets the window
       // back when D closes.
       s.B->Open();
       s.D->CloseFuction = RecFn("D.cb");
       s.D->Open();
       EXPECT_EQ(uitest::NameOf(BaseUI::m_gWindow.get()), "D");
       s.D->Close();
     },
     "B", "B", {13, 14}, {"B.UpdateData", "D.UpdateData", "D.cb"}},

    {"RefreshClosesAndOpensTheWindowAgain",
     [](Scene& s) {
       s.D->CloseFuction = RecFn("D.cb");
       s.D->Open();
       // Hiding touches only the content group. The dialog still counts as open, so Refresh has
       // something to close: the callback runs, then the dialog opens with a second log entry and
       // repaint.
       s.D->SetVisible(false);
       EXPECT_FALSE(s.D->m_visible[0]->activeSelf());
       EXPECT_TRUE(s.D->IsShow()) << "hidden, not closed";
       s.D->Refresh();
       EXPECT_TRUE(s.D->m_visible[0]->activeSelf());
     },
     "", "D", {14, 14}, {"D.UpdateData", "D.cb", "D.UpdateData"}},

    {"AMessageWindowOverADialogLeavesTheWindowAtTheDialog",
     [](Scene& s) {
       s.B->Open();
       s.D->Open();
       // A message window doesn't become the current window, which stays D.
       s.M->Open();
       EXPECT_TRUE(s.M->IsShow());
     },
     "B", "D", {13, 14}, {"B.UpdateData", "D.UpdateData", "M.UpdateData"}},

    {"ClosingAPopupGivesTheWindowToThePageEvenOverAnOpenDialog",
     [](Scene& s) {
       s.B->Open();
       s.D->Open();
       s.M->Open();
       // Closing hands the window to the current page, not to the dialog beneath. D is still
       // showing, yet the window ends as B.
       s.M->Close();
       EXPECT_TRUE(s.D->IsShow());
     },
     "B", "B", {13, 14}, {"B.UpdateData", "D.UpdateData", "M.UpdateData"}},

    {"TheExitQuestionOnAPageThatClosesToTheMainPageOpensTheSpaceMap",
     [](Scene& s) {
       s.C->CloseFuction = RecFn("C.cb");
       s.C->Open();
       // Opened just so that the page's close has a mining bag to close.
       TempInvenDlg::Instance()->Open();
       // The back key only asks. The page closes when the question is confirmed, this time through
       // its own Close, which is recorded before the callback. The space map then opens as the new
       // page and logs code 1.
       s.C->OnEscKey();
       ASSERT_TRUE(s.box->IsShow());
       s.box->Click_OK();
       EXPECT_FALSE(s.box->IsShow());
       EXPECT_FALSE(s.C->IsShow());
       EXPECT_TRUE(Space_Map::Instance()->IsShow());
       EXPECT_FALSE(TempInvenDlg::Instance()->IsShow()) << "a page's close closes the mining bag";
     },
     "Space_Map", "Space_Map", {8, 1}, {"C.UpdateData", "C.Esc", "C.Close", "C.cb"}},

    {"ListFocusGoesToTheNewDialogsListAndBack",
     [](Scene& s) {
       s.B->Open();
       s.D->Open();
       EXPECT_EQ(ScrollListUI::g_kSelectScrol.get(), s.LA);
       // E remembers the list that had the focus, LA, and gives it back on closing. D is not
       // repainted for this: each list is filled once.
       s.E->Open();
       EXPECT_EQ(ScrollListUI::g_kSelectScrol.get(), s.LB);
       EXPECT_EQ(s.E->m_gPrevScrollList.get(), s.LA);
       s.E->Close();
       EXPECT_EQ(ScrollListUI::g_kSelectScrol.get(), s.LA);
       EXPECT_EQ(s.LA->object().name(), "D") << "a window's list takes the window's name";
       EXPECT_EQ(s.LA->m_nFills, 1);
       EXPECT_EQ(s.LB->m_nFills, 1);
       EXPECT_EQ(s.LA->m_kParentUI.get(), s.D);
     },
     "B", "B", {13, 14, 15}, {"B.UpdateData", "D.UpdateData", "E.UpdateData"}},

    {"OpeningTwiceLogsOnceAndScalesInOnce",
     [](Scene& s) {
       s.H->Open();
       EXPECT_FLOAT_EQ(s.H->transform().localScale().y, 0.0f);
       // A dialog that is already open ignores a second Open, unlike a page, which closes and
       // opens again.
       s.H->Open();
       s.h.step();  // the frame the opening begins in: its elapsed 0
       EXPECT_FLOAT_EQ(s.H->transform().localScale().y, 0.0f);
       s.h.stepSeconds(0.1f);
       const float y = s.H->transform().localScale().y;
       EXPECT_GT(y, 0.0f);
       EXPECT_LT(y, 1.0f);
       EXPECT_TRUE(uitest::g_events.empty()) << "no repaint before the opening ends";
       s.h.stepSeconds(0.1f);
       EXPECT_FLOAT_EQ(s.H->transform().localScale().y, 1.0f);
       // Extra time in which a second animation or repaint would show up. The events end with a
       // single one.
       s.h.stepSeconds(0.5f);
     },
     "", "H", {12}, {"H.UpdateData"}},

    {"ClosingDuringTheScaleOpeningRepaintsNothing",
     [](Scene& s) {
       s.A->Open();
       s.h.stepSeconds(0.1f);
       // At 0.1 s the opening is still under way. Its repaint must be dropped with it, or it would
       // run on a closed page. After the close A is still the current page and window.
       s.A->Close();
       s.h.stepSeconds(0.5f);
       EXPECT_FALSE(s.A->m_visible[0]->activeSelf());
     },
     "A", "A", {11}, {"A.Close"}},

    {"TheBackgroundOpeningWithoutABackgroundShowsNothing",
     [](Scene& s) {
       // Without a background the opening can't go on: the group is switched on, its content stays
       // off, one error is logged and no repaint follows.
       s.F->Open();
       s.h.stepSeconds(0.5f);
       SceneObject& group = *s.F->m_visible[0];
       EXPECT_TRUE(group.activeSelf());
       EXPECT_FALSE(group.child(0)->activeSelf()) << "the content stays hidden";
       EXPECT_EQ(s.h.log().countContaining(engine::log::Level::Error, "배경그림이 없단다! F"), 1);
     },
     "", "F", {}, {}, 1},

    {"TheBackgroundOpeningGrowsTheBackgroundThenShowsTheContent",
     [](Scene& s) {
       s.G->Open();
       SceneObject& group = *s.G->m_visible[0];
       SceneObject& text = *group.child(0);
       SceneObject& bk = *group.child(1);
       EXPECT_FALSE(text.activeSelf());
       EXPECT_TRUE(bk.activeSelf());
       EXPECT_FLOAT_EQ(bk.transform().localScale().x, 0.0f);
       // Two steps of 0.2 s: the text is still hidden after the first and shown after the second,
       // once the background has its full size.
       s.h.stepSeconds(0.2f);
       EXPECT_FALSE(text.activeSelf());
       s.h.stepSeconds(0.2f);
       EXPECT_TRUE(text.activeSelf());
       EXPECT_FLOAT_EQ(bk.transform().localScale().x, 1.0f);
     },
     "", "G", {}, {"G.UpdateData"}},

    {"InvokeFuncRunsItsCallbackOnceAfterItsDelay",
     [](Scene& s) {
       s.D->Open();
       s.D->InvokeFunc(0.5f, RecFn("invoke"));
       s.h.stepSeconds(0.4f);
       // The one event so far is D's repaint from the opening, so the callback has not run at 0.4
       // s. It runs by 0.6 s, and the further second proves it doesn't repeat.
       EXPECT_EQ(uitest::g_events.size(), 1u);
       s.h.stepSeconds(0.2f);
       s.h.stepSeconds(1.0f);
     },
     "", "D", {14}, {"D.UpdateData", "invoke"}},

    {"InvokeFuncIsStoppedByTheWindowsClose",
     [](Scene& s) {
       s.D->Open();
       s.D->InvokeFunc(0.5f, RecFn("invoke"));
       s.h.stepSeconds(0.2f);
       // Closed 0.2 s into the 0.5 s delay. The second that follows goes well past the due time,
       // and no event comes.
       s.D->Close();
       s.h.stepSeconds(1.0f);
     },
     "", "", {14}, {"D.UpdateData"}},

    {"TheBackKeyHeldAsksEachFrameAndConfirmingExitsThePage",
     [](Scene& s) {
       s.A->CloseFuction = RecFn("A.cb");
       s.A->Open();
       s.h.stepSeconds(0.25f);
       auto& keys = s.h.rt.input().injector();
       keys.keyDown(engine::input::Key::Escape);
       // Three frames with the key down give three A.Esc events, while the two frames after its
       // release give none. One confirmation is enough to close the page, however often the
       // question was asked.
       s.h.step(3);
       keys.keyUp(engine::input::Key::Escape);
       s.h.step(2);
       ASSERT_TRUE(s.box->IsShow());
       s.box->Click_OK();
       EXPECT_FALSE(s.A->IsShow());
     },
     "A", "A", {11}, {"A.UpdateData", "A.Esc", "A.Esc", "A.Esc", "A.Close", "A.cb"}},
};

// The test framework finds this by its name and prints the scenario's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const Scenario& sc, std::ostream* os) { *os << sc.name; }

class WindowScenario : public testing::TestWithParam<Scenario> {};

// The scene must come first, since its windows are what run acts on, and the expected error count
// is set before anything can log.
TEST_P(WindowScenario, EndsWithItsPageWindowLogAndSteps) {
  const Scenario& sc = GetParam();
  Scene s;
  s.h.expectErrors(sc.errors);
  // The usage log is static and keeps growing from test to test, so only the part past this size
  // is compared. If it holds 40 codes here, the check starts at entry 40.
  const std::size_t before = BaseUI::g_kOpenList.size();
  sc.run(s);
  EXPECT_EQ(uitest::NameOf(BaseUI::m_gPrevPage.get()), sc.page);
  EXPECT_EQ(uitest::NameOf(BaseUI::m_gWindow.get()), sc.window);
  const std::vector<int> gained(BaseUI::g_kOpenList.begin() + static_cast<std::ptrdiff_t>(before),
                                BaseUI::g_kOpenList.end());
  EXPECT_EQ(gained, sc.log);
  EXPECT_EQ(uitest::g_events, sc.events);
}

// Turns each row into a test of its own, named after the row. The names must therefore be unique
// and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, WindowScenario, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// Opening sets the open mark and nothing else: no log entry, no current window, no content.
// Closing still clears the mark and runs the callback, so code waiting for that callback isn't
// left hanging.
TEST(WindowFramework, AWindowWhoseObjectIsInactiveIsMarkedOpenAndShowsNothing) {
  Scene s;
  s.D->object().setActive(false);
  const std::size_t before = BaseUI::g_kOpenList.size();
  s.D->Open();
  EXPECT_TRUE(s.D->IsShow());
  EXPECT_EQ(BaseUI::g_kOpenList.size(), before);
  EXPECT_EQ(BaseUI::m_gWindow.get(), nullptr);
  EXPECT_FALSE(s.D->m_visible[0]->activeSelf());
  s.D->CloseFuction = RecFn("D.cb");
  s.D->Close();
  EXPECT_FALSE(s.D->IsShow());
  EXPECT_EQ(uitest::g_events, (std::vector<std::string>{"D.cb"}));
}

// A page needs none of these three windows to open and close. Each one missing costs a warning,
// and the rest of the step goes on.
TEST(WindowFramework, WindowsTheSceneLacksAreSkippedWithAWarning) {
  // A dialog's scene without the currency bar, the mining bag or the space map.
  uitest::World w;
  PageC& page = w.Add<PageC>("C");
  page.m_bCloseMainPage = true;
  w.Wake();
  page.Open();
  page.Close();
  EXPECT_FALSE(page.IsShow());
  EXPECT_EQ(w.h.log().countContaining(engine::log::Level::Warning, "BaseUI: no "), 3) << "the bar at the opening; the bag and the space map at the close";
}

// The close has to take the callback out before running it. If it cleared the field afterwards, it
// would erase the second callback, which the first has just set.
TEST(WindowFramework, ACloseCallbackThatOpensTheWindowAgainKeepsTheNewCallback) {
  Scene s;
  s.D->CloseFuction = [&s] {
    Rec("first");
    s.D->CloseFuction = RecFn("second");
    s.D->Open();
  };
  s.D->Open();
  s.D->Close();
  EXPECT_TRUE(s.D->IsShow());
  s.D->Close();
  // The dialog is already closed here, and the callback was used up by the close before, so this
  // call records nothing.
  s.D->Close();
  EXPECT_EQ(uitest::g_events,
            (std::vector<std::string>{"D.UpdateData", "first", "D.UpdateData", "second"}));
}

TEST(WindowFramework, EffectWindowsShowEveryGroupAtOnceWithoutARepaint) {
  struct Effect : uitest::Logged<EffectUIDlg<Effect>> {};
  uitest::World w;
  Effect& fx = w.Add<Effect>("FX", 2);
  // The scale type is set to prove that it has no influence: both groups are on right after Open,
  // and no repaint comes in the half second after.
  fx.m_ShowType = BaseUI::SHOWTYPE::SCALE;
  w.Wake();
  EXPECT_FALSE(fx.m_visible[0]->activeSelf());
  fx.Open();
  EXPECT_TRUE(fx.m_visible[0]->activeSelf());
  EXPECT_TRUE(fx.m_visible[1]->activeSelf());
  w.h.stepSeconds(0.5f);
  EXPECT_TRUE(uitest::g_events.empty());
  fx.Close();
  EXPECT_FALSE(fx.m_visible[1]->activeSelf());
}

}  // namespace

namespace {

// The page starts with its environment off and a sibling's on. Opening swaps them and makes the
// page's sky material the scene's current sky.
TEST(WindowFramework, APageShowsItsEnvironmentAloneUnderItsSkyAndTheSkyDriftHoldsAtItsEnd) {
  uitest::World w;
  PageA& page = w.Add<PageA>("A");
  auto envs = SceneObject::create("Environments");
  // Both share one parent, because the opening switches off the other environments beside the
  // page's own.
  auto other = SceneObject::create("Other", envs.get());
  auto mine = SceneObject::create("Mine", envs.get());
  mine->setActive(false);
  page.m_gEnvironment = mine;
  page.m_kSkyMat = std::make_shared<engine::render::Material>(nullptr, "Sky");
  w.Wake();
  page.Open();
  EXPECT_FALSE(other->activeSelf());
  EXPECT_TRUE(mine->activeSelf());
  EXPECT_EQ(engine::render::SceneLook::current().sky, page.m_kSkyMat);

  page.startRoutine(page.IEnvRun(), "IEnvRun");
  // After 7 s the tint is about 0.25, half of the 0.5 it holds at the end. The next 10 s bring the
  // total to 17 s, well past that end, so the value must have stopped rising.
  w.h.stepSeconds(7.0f);
  const engine::Color half = page.m_kSkyMat->getColor("_Tint");
  EXPECT_NEAR(half.r, 0.25f, 0.01f);
  w.h.stepSeconds(10.0f);
  EXPECT_FLOAT_EQ(page.m_kSkyMat->color().r, 0.5f);
  EXPECT_FLOAT_EQ(page.m_kSkyMat->getColor("_Tint").g, 0.5f);
  // The routine keeps running after the tint has arrived, so the page's close is what has to stop
  // it.
  EXPECT_EQ(page.runningRoutineCount(), 1) << "it never ends by itself";
  page.Close();
  EXPECT_EQ(page.runningRoutineCount(), 0) << "the close stops it";
}

}  // namespace
