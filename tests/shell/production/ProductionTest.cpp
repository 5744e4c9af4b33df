// The production player on tiny templates: page order and results, the pose of the moved
// target, pausing and resuming of stacked productions, the skip switch, the tap pointer, what a
// page opens and closes, and what a production's end clears.

#include <string>
#include <vector>

#include "dialogs/CoininfoDlg.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "tests/shell/production/ProductionFixture.hpp"
#include "ui/framework/MainUI.hpp"
#include "ui/popups/ClickHelpDlg.hpp"
#include "ui/widgets/UIOverlayPos.hpp"
#include "world/structures/ZRStageBuild.hpp"

namespace prodtest {
namespace {

using Calls = std::vector<std::string>;

// A page moving "Cam" from "Start" to `end` over `lifetime`, recording its start as `name`.
Json Move(const std::string& end, double lifetime, const std::string& name) {
  // These are bare fields: Page() adds the type and the visual object. A test can still replace
  // single keys first, as the tap pointer test does with the target name.
  return {{"m_fLifetime", lifetime},
          {"m_szTargetObject", "Cam"},
          {"m_szStartObj", "Start"},
          {"m_szEndObj", end},
          {"EventFunction", Json::array({Hit(name)})}};
}

TEST_F(Production, AFirstPageOfLifetimeZeroRunsBothCallbacksAndEndsInItsEndPose) {
  Write("Quick", {Page("P", Move("End", 0.0, "P"))});
  int closed = 0;
  int started = 0;
  Ref<ZRProductionRoot> root = Play("Quick", &closed, &started);
  // No frame has been stepped yet, so the start callback must have run inside Begin(), while the
  // close callback waits for the stepped frames below.
  EXPECT_EQ(started, 1);
  ASSERT_TRUE(h.stepUntil([&] { return closed == 1; }, 4));
  EXPECT_TRUE(At("Cam", "End"));
  EXPECT_EQ(Tally::g_kCalls, Calls{"P"});
  EXPECT_FALSE(root) << "the production's object goes with its close";
  EXPECT_TRUE(ZRProductionRoot::g_kLists.empty());
  // Extra frames after the close would reveal a callback that runs a second time.
  h.step(3);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(started, 1);
}

TEST_F(Production, ALaterProductionPausesTheEarlierOneWhoseTimeKeepsCounting) {
  Write("A", {Page("PA", Move("End", 1.0, "A"))});
  Write("B", {Page("PB", {{"m_fLifetime", 2.0}, {"m_szTargetObject", ""}})});
  int closedA = 0;
  int closedB = 0;
  Ref<ZRProductionRoot> a = Play("A", &closedA);
  h.stepSeconds(0.25f);
  const float x = Find("Cam")->transform().position().x;
  EXPECT_GT(x, 0.0f);
  EXPECT_LT(x, 10.0f);

  Ref<ZRProductionRoot> b = Play("B", &closedB);
  EXPECT_TRUE(a->m_bPause);
  EXPECT_FALSE(b->m_bPause);
  // A has played 0.25 s of its 1.0 s, so after this step its clock stands at about 1.75 s, while B
  // still has 0.5 s of its 2.0 s left.
  h.stepSeconds(1.5f);  // A's lifetime passes while B plays
  // Exact equality is intended: a paused page must not write the position, not even with a tiny
  // change.
  EXPECT_EQ(Find("Cam")->transform().position().x, x) << "a paused page does not advance";
  EXPECT_EQ(closedA, 0);

  ASSERT_TRUE(h.stepUntil([&] { return closedB == 1; }, 60));
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->m_bPause);
  // Two frames are too few for A to play the 0.75 s it had left at the pause. Cam can be at End
  // this soon because the time spent paused counted and the resumed page jumps straight to its end
  // pose.
  EXPECT_TRUE(h.stepUntil([&] { return At("Cam", "End"); }, 2)) << "A's time ran out while paused";
  EXPECT_TRUE(h.stepUntil([&] { return closedA == 1; }, 4));
}

TEST_F(Production, OnCloseOnTheRootSnapsThePageAndEndsEveryFollowingPageAtOnce) {
  // P2 and P3 sit inside P1's visual object, so they are its children and siblings of one another,
  // and they run one after the other once P1 ends.
  Write("Skip", {Page("P1", Move("End", 5.0, "P1"),
                      {Page("P2", Move("End2", 5.0, "P2")), Page("P3", Move("End3", 5.0, "P3"))})});
  int closed = 0;
  Ref<ZRProductionRoot> root = Play("Skip", &closed);
  h.stepSeconds(0.5f);
  EXPECT_EQ(Tally::g_kCalls, Calls{"P1"});
  EXPECT_FALSE(At("Cam", "End"));

  root->object().sendMessage("OnClose");
  EXPECT_TRUE(h.stepUntil([&] { return At("Cam", "End"); }, 2)) << "the running page snaps to its end";
  // Played in full the three pages take 15 s, or 900 frames. Closing within 12 shows that the skip
  // carries over to the pages that had not begun.
  ASSERT_TRUE(h.stepUntil([&] { return closed == 1; }, 12));
  // Skipped pages still run their start calls and still apply their end poses, which is why Cam
  // finishes at End3 and not at End.
  EXPECT_EQ(Tally::g_kCalls, (Calls{"P1", "P2", "P3"}));
  EXPECT_TRUE(At("Cam", "End3"));
}

TEST_F(Production, ATapPointerPageHoldsItsTargetUntilTheTapOrItsLifetime) {
  uiRoot->addComponent<MainUI>();
  SceneObject::create("Cursor", uiRoot.get());
  Ref<SceneObject> pointer = SceneObject::create("ClickHelpDlg", uiRoot.get());
  ClickHelpDlg& help = pointer->addComponent<ClickHelpDlg>();
  SceneObject::create("Overlay", pointer.get())->addComponent<UIOverlayPos>();
  struct Case {
    const char* szTarget;  // a world object (pointed at through the overlay) or a UI one
    bool bTap;
  };
  for (const Case& c : {Case{"Cam", true}, Case{"Cursor", false}}) {
    SCOPED_TRACE(c.szTarget);
    // Both cases share the static call list, so it has to be emptied or the second would also see
    // the first one's "start" and "tap".
    Tally::g_kCalls.clear();
    SceneObject* target = Find(c.szTarget);
    target->transform().setPosition({});
    target->transform().setRotation({});
    Json fields = Move("End", 2.0, "start");
    fields["m_szTargetObject"] = c.szTarget;
    fields["m_bClickHelp"] = true;
    fields["ClickEventFunction"] = Json::array({Hit("tap")});
    const std::string name = std::string("Tap") + c.szTarget;
    Write(name, {Page("P", fields)});
    int closed = 0;
    Play(name, &closed);
    // This stops 0.5 s short of the 2.0 s lifetime, at a point where a moving page would have
    // carried its target well away from the origin.
    h.stepSeconds(1.5f);
    EXPECT_EQ(target->transform().position(), engine::Vec3::zero()) << "a tap pointer page does not move its target";
    EXPECT_TRUE(help.IsShow());
    EXPECT_EQ(help.m_gTarget.get(), target);
    EXPECT_EQ(closed, 0);
    if (c.bTap) {
      help.OnClickBtn();
      // About 30 frames of the lifetime remain, so a close within 4 can come from the tap alone.
      EXPECT_TRUE(h.stepUntil([&] { return closed == 1; }, 4));
      EXPECT_EQ(Tally::g_kCalls, (Calls{"start", "tap"}));
    } else {
      // Without a tap the remaining 0.5 s, about 30 frames, has to run out, so the limit is 40.
      // ClickEventFunction belongs to the tap, hence no "tap" entry here.
      EXPECT_TRUE(h.stepUntil([&] { return closed == 1; }, 40));
      EXPECT_EQ(Tally::g_kCalls, Calls{"start"});
    }
    EXPECT_TRUE(At(c.szTarget, "End")) << "the page still ends in its end pose";
    EXPECT_FALSE(help.IsShow()) << "the pointer goes with its page";
  }
}

TEST_F(Production, AFailedPageSkipsItsChildrenButNotItsSiblings) {
  Write("Fail", {Page("P1", Move("End", 0.0, "P1"),
                      {Page("P2", Move("End2", 5.0, "P2"), {Page("P2a", Move("End", 0.0, "P2a"))}),
                       Page("P3", Move("End3", 0.0, "P3"))})});
  int closed = 0;
  Ref<ZRProductionRoot> root = Play("Fail", &closed);
  // P1 has lifetime zero and is over at once. Two recorded calls mean P2 has begun, and its 5 s
  // lifetime keeps it playing long enough to be failed by hand.
  ASSERT_TRUE(h.stepUntil([] { return Tally::g_kCalls.size() == 2; }, 10));
  ZRProductionPage* p2 = PageNamed(*root, "P2");
  ASSERT_NE(p2, nullptr);
  EXPECT_TRUE(p2->IsPlay());
  p2->OnFail();
  ASSERT_TRUE(h.stepUntil([&] { return closed == 1; }, 12));
  // P2a would have recorded its name between P2 and P3. Its absence shows the failure cut off P2's
  // branch, while P1's next child still ran and the production closed normally.
  EXPECT_EQ(Tally::g_kCalls, (Calls{"P1", "P2", "P3"}));
  EXPECT_TRUE(At("Cam", "End3"));
}

TEST_F(Production, APageUndoesWhatItOpenedAndClosedWhenItCloses) {
  // Different template arguments give each window a class of its own.
  Probe<1>& opened = SceneObject::create("WinA", uiRoot.get())->addComponent<Probe<1>>();
  Probe<2>& closedWindow = SceneObject::create("WinB", uiRoot.get())->addComponent<Probe<2>>();
  Probe<3>& alreadyOpen = SceneObject::create("WinC", uiRoot.get())->addComponent<Probe<3>>();
  closedWindow.Open();
  alreadyOpen.Open();
  SceneObject* shown = Find("ObjA");
  shown->setActive(false);
  Ref<SceneObject> hidden = SceneObject::create("Panel", uiRoot.get());
  // The lists name windows and plain objects alike. WinA and ObjA start hidden and WinC is open
  // already, while WinB and Panel start shown. "Nowhere" matches no object and must not stop the
  // names around it from being handled.
  Write("Lists", {Page("P", {{"m_fLifetime", 0.5},
                             {"m_szTargetObject", ""},
                             {"m_szOpenList", Json::array({"WinA", "WinC", "ObjA", "Nowhere"})},
                             {"m_szCloseList", Json::array({"WinB", "Panel", "Nowhere"})}})});
  int closed = 0;
  Play("Lists", &closed);
  h.step(2);
  EXPECT_TRUE(opened.IsShow());
  EXPECT_TRUE(alreadyOpen.IsShow());
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(closedWindow.IsShow());
  EXPECT_FALSE(hidden->activeSelf());

  // Undoing means putting back what the page itself changed. Closing the whole open list would
  // wrongly shut WinC, which was open before the page began.
  ASSERT_TRUE(h.stepUntil([&] { return closed == 1; }, 60));
  EXPECT_FALSE(opened.IsShow()) << "a window it opened closes again";
  EXPECT_TRUE(alreadyOpen.IsShow()) << "one that was open stays open";
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(closedWindow.IsShow()) << "a window it closed opens again";
  EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(Production, ItsEndClearsTheFourFlagsAndPutsTheCurrencyBarBack) {
  CoininfoDlg& bar = SceneObject::create("CoininfoDlg", uiRoot.get())->addComponent<CoininfoDlg>();
  struct Case {
    bool bShownBefore;
    bool bCoinView;
  };
  // The bar's earlier state is the opposite of m_bCoinView in both cases, so it has to change at
  // the start and change back at the end. A bar left untouched would fail either way.
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.bShownBefore);
    if (c.bShownBefore) {
      bar.Open();
    } else {
      bar.Close();
    }
    // The fixture leaves this flag true between tests, so it is lowered first. Otherwise the check
    // for true below would pass without the page's call.
    ZRGlobal::g_bStopHeroCamera = false;
    const std::string name = c.bCoinView ? "FlagsView" : "Flags";
    Write(name,
          {Page("P", {{"m_fLifetime", 0.5},
                      {"m_szTargetObject", ""},
                      {"EventFunction", Json::array({Call("OnStopHeroCameraON"), Call("OnStopAIAttackON"),
                                                     Call("OnDontSave"), Call("OnDontChangeMap")})}})},
          {{"m_bCoinView", c.bCoinView}});
    int closed = 0;
    Play(name, &closed);
    // Checked before the first frame, so the bar has to be switched inside Begin().
    EXPECT_EQ(bar.IsShow(), c.bCoinView);
    h.step(2);
    EXPECT_TRUE(ZRGlobal::g_bStopHeroCamera);
    EXPECT_TRUE(ZRGlobal::g_bStopAIAttack);
    EXPECT_TRUE(ZRGlobal::g_bDontSave);
    EXPECT_TRUE(ZRMapManager::m_bMapDontChange);
    ASSERT_TRUE(h.stepUntil([&] { return closed == 1; }, 60));
    EXPECT_FALSE(ZRGlobal::g_bStopHeroCamera);
    EXPECT_FALSE(ZRGlobal::g_bStopAIAttack);
    EXPECT_FALSE(ZRGlobal::g_bDontSave);
    EXPECT_FALSE(ZRMapManager::m_bMapDontChange);
    EXPECT_EQ(bar.IsShow(), c.bShownBefore);
  }
}

TEST_F(Production, TheProductionBelowResumesWhenTheOneAboveEndsWithoutItsOwnClose) {
  Write("Below", {Page("P", Move("End", 1.0, "below"))});
  Write("Above", {Page("P", {{"m_fLifetime", 10.0},
                             {"m_szTargetObject", ""},
                             {"EventFunction", Json::array({Call("OnStopAIAttackON")})}})});
  Ref<SceneObject> station = SceneObject::create("Station");
  ZRStageBuild& build = station->addComponent<ZRStageBuild>();
  struct Case {
    const char* szHow;
    std::function<void(SceneObject&)> end;
  };
  // Both ways of ending bypass the upper production's own close: one destroys its object directly,
  // the other hands it to the station and lets CloseProduction() remove it.
  const Case cases[] = {
      {"destroyed", [](SceneObject& o) { engine::destroy(&o); }},
      {"closed by the station",
       [&build](SceneObject& o) {
         build.m_kProduction = Ref<SceneObject>(&o);
         build.CloseProduction();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szHow);
    // The first case leaves Cam at End, so it is moved back to make the final pose check depend on
    // this case's run.
    Find("Cam")->transform().setPosition({});
    int closed = 0;
    Ref<ZRProductionRoot> below = Play("Below", &closed);
    Ref<SceneObject> above = resources->GetProduction("Above");
    ASSERT_TRUE(above);
    // Begun through the resource manager's service hook and not with Play(), so the test passes no
    // callbacks of its own for the upper production.
    ZRResourceManager::g_kServices.BeginProduction(*above);
    h.stepSeconds(0.3f);
    ASSERT_TRUE(below);
    EXPECT_TRUE(below->m_bPause);
    EXPECT_TRUE(ZRGlobal::g_bStopAIAttack);

    c.end(*above);
    // One frame is allowed for the object to go away. By then the lower production must be running
    // again and the flag raised by the upper page must be down.
    h.step();
    EXPECT_FALSE(above);
    EXPECT_FALSE(below->m_bPause);
    EXPECT_FALSE(ZRGlobal::g_bStopAIAttack);
    ASSERT_EQ(ZRProductionRoot::g_kLists.size(), 1u);
    EXPECT_EQ(ZRProductionRoot::g_kLists.back().get(), below.get());
    // The lower page had played no more than a few frames before the pause, and its clock ran on
    // for the 0.3 s, so about 0.7 s, some 42 frames, remain of its 1.0 s.
    EXPECT_TRUE(h.stepUntil([&] { return closed == 1; }, 90));
    EXPECT_TRUE(At("Cam", "End"));
  }
}

TEST_F(Production, TheWavesProductionRunsItsCloseActionPlayedOrMissing) {
  Write("TargetView", {Page("P", Move("End", 0.2, "view"))});
  for (const char* name : {"TargetView", "NoSuchProduction"}) {
    SCOPED_TRACE(name);
    int closed = 0;
    ZRMobManager::g_kServices.PlayProduction(name, [&closed] { ++closed; });
    // TargetView lasts 0.2 s, or 12 frames, so 30 is enough. The missing name has no page to wait
    // for, yet its action must still run or the caller would wait forever.
    EXPECT_TRUE(h.stepUntil([&] { return closed == 1; }, 30));
    h.step(2);
    EXPECT_EQ(closed, 1);
  }
  // The list is not cleared between the two names, so a single "view" covers both: the real
  // production played once and the missing one played nothing.
  EXPECT_EQ(Tally::g_kCalls, Calls{"view"});
}

}  // namespace
}  // namespace prodtest
