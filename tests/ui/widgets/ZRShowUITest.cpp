// The condition switch: flags, tutorial steps, the named conditions and the tutorial step it
// starts, read through the hooks the shell and the dialogs install.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "dialogs/ParmingStartDlg.hpp"
#include "dialogs/TempInvenDlg.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Game_App.hpp"
#include "shell/tutorial/ShowHelp.hpp"
#include "shell/Space_Map.hpp"
#include "shell/tutorial/TutoWarPlayCount.hpp"
#include "tests/ui/UiTestWorld.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

// Members initialise in declaration order, so the world comes first, then the root, then the
// objects created under it. profile and app refer to components held by that tree. Make hands its
// switches the same yes and no objects, so two active switches in one test would write to the same
// groups.
class Switch : public ::testing::Test {
 protected:
  uitest::World w;
  Ref<SceneObject> root = SceneObject::create("Root");
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  Game_App& app = SceneObject::create("Game_App", root.get())->addComponent<Game_App>();
  Ref<SceneObject> yes = SceneObject::create("True", root.get());
  Ref<SceneObject> no = SceneObject::create("False", root.get());

  // The values set here are statics that outlive a test, so flags or counts left by one test are
  // overwritten before the next. The game counts as started because a switch woken before that
  // does not refresh.
  Switch() {
    ZRShowUI::g_bValueList.fill(false);
    TutoWarPlayCount::g_Count = 0;
    ZRGlobal::g_bGameStart = true;
  }
  ~Switch() override { ZRGlobal::g_bGameStart = false; }

  // A switch on an object that starts inactive, set up by fn, then woken.
  ZRShowUI& Make(const std::function<void(ZRShowUI&)>& fn) {
    // Activation runs the first refresh, so the fields have to be set while the object is
    // inactive; set later, they would show only at the next refresh. fn runs after the default
    // groups are assigned and may replace them.
    auto o = SceneObject::create("Switch", root.get());
    o->setActive(false);
    ZRShowUI& s = o->addComponent<ZRShowUI>();
    s.m_gShowtrue = {yes};
    s.m_gShowfalse = {no};
    fn(s);
    o->setActive(true);
    return s;
  }
  // "T" when the true group shows, "F" for the false group, "-" for neither.
  std::string Shown() const {
    // Both objects are created active, so "both" is what a switch that never touched its groups
    // would leave, distinct from the "-" of a switch that hid them.
    if (yes->activeSelf() && !no->activeSelf()) return "T";
    if (no->activeSelf() && !yes->activeSelf()) return "F";
    return yes->activeSelf() ? "both" : "-";
  }
};

TEST_F(Switch, Flag12ShowsTheTrueGroupButNotWhileTheCameraFlies) {
  Make([](ZRShowUI& s) { s.m_nValueList = 12; });
  EXPECT_EQ(Shown(), "F");
  ZRShowUI::g_bValueList[12] = true;
  w.h.stepSeconds(0.2f);
  EXPECT_EQ(Shown(), "F");  // the next refresh comes 0.3 s after the first
  w.h.stepSeconds(0.15f);
  EXPECT_EQ(Shown(), "T");

  // Neither group while the camera flies: the false group would pass for "flag off".
  app.g_bMoveGalaxy(true);
  w.h.stepSeconds(0.35f);
  EXPECT_EQ(Shown(), "-");
  // Counted from waking, the flight starts at 0.35 s and clears at 1.75 s, and this wait ends at
  // 1.9 s. The refresh due near 1.8 s falls in between, so the group has come back by then; a
  // slightly shorter wait could see the flag cleared but the groups still hidden.
  w.h.stepSeconds(1.2f);  // the flag clears itself 1.4 s after it was set outside the tutorial
  EXPECT_FALSE(app.g_bMoveGalaxy());
  EXPECT_EQ(Shown(), "T");
}

TEST_F(Switch, RefreshesOnlyOnceTheGameHasStartedAndStopsWhenDeactivated) {
  // This has to precede Make, because the constructor has already marked the game as started and
  // waking would refresh at once.
  ZRGlobal::g_bGameStart = false;
  ZRShowUI& s = Make([](ZRShowUI& sw) { sw.m_nValueList = 5; });
  w.h.stepSeconds(1.0f);
  EXPECT_EQ(Shown(), "-");  // woken hidden, never refreshed
  ZRGlobal::g_bGameStart = true;
  w.h.stepSeconds(0.35f);
  EXPECT_EQ(Shown(), "F");
  s.object().setActive(false);
  ZRShowUI::g_bValueList[5] = true;
  w.h.stepSeconds(1.0f);
  EXPECT_EQ(Shown(), "F");
  s.object().setActive(true);  // restarts with a refresh at once
  EXPECT_EQ(Shown(), "T");
}

TEST_F(Switch, TutorialNumberShowsTheFalseGroupOnceTheStepIsRecorded) {
  // The sense is the reverse of a flag: the true group shows while step 3 is still missing from
  // m_bFirstData, and the false group once it is there.
  Make([](ZRShowUI& s) { s.m_nTutoNumber = 3; });
  EXPECT_EQ(Shown(), "T");
  profile.m_bFirstData[3] = true;
  w.h.stepSeconds(0.35f);
  EXPECT_EQ(Shown(), "F");
}

TEST_F(Switch, AFlagOrStepNumberOutsideTheListsIsFalseAndLoggedOnce) {
  // With every flag set, a number wrongly clamped or wrapped into the list would show the true
  // group, so "F" proves it was rejected.
  ZRShowUI::g_bValueList.fill(true);
  for (auto [nValue, nTuto] : {std::pair{100, 0}, std::pair{0, 100}, std::pair{1000000, 0}}) {
    w.h.log().clear();
    ZRShowUI& s = Make([&](ZRShowUI& sw) {
      sw.m_nValueList = nValue;
      sw.m_nTutoNumber = nTuto;
    });
    // One second spans the refreshes near 0.3, 0.6 and 0.9 s besides the one at waking, so a
    // warning on each refresh would count four instead of one.
    w.h.stepSeconds(1.0f);
    EXPECT_EQ(Shown(), "F") << nValue << " " << nTuto;
    EXPECT_EQ(w.h.log().countContaining(engine::log::Level::Warning, "outside 1..99"), 1) << nValue << " " << nTuto;
    // The next round makes another switch on the same two groups, so this one must stop writing to
    // them first.
    s.object().setActive(false);
  }
}

TEST_F(Switch, TutorialPlayCounterMovesTheThreeTutorialWarConditions) {
  ZRShowUI& s = Make([](ZRShowUI&) {});
  struct Case {
    int count;
    bool one, two, three;
  };
  // The conditions are cumulative thresholds at 3, 4 and 5: a count of 4 satisfies the first and
  // second but not the third.
  for (const Case& c : {Case{0, false, false, false}, Case{3, true, false, false}, Case{4, true, true, false},
                        Case{5, true, true, true}}) {
    TutoWarPlayCount::g_Count = c.count;
    EXPECT_EQ(s.GetValue("투토전투1회"), c.one) << c.count;
    EXPECT_EQ(s.GetValue("투토전투2회"), c.two) << c.count;
    EXPECT_EQ(s.GetValue("투토전투3회"), c.three) << c.count;
  }
  ParmingEndDlg& end = w.Add<ParmingEndDlg>("ParmingEndDlg");
  w.Wake();
  // The counter is still 5 from the last case, so a false result below comes from the open window
  // or the moving camera, not from the count.
  end.Open();
  EXPECT_FALSE(s.GetValue("투토전투1회"));  // the mining-end window is open
  end.Close();
  EXPECT_TRUE(s.GetValue("투토전투1회"));
  app.g_bMoveGalaxy(true);
  EXPECT_FALSE(s.GetValue("투토전투1회"));
  EXPECT_TRUE(s.GetValue("행성들이 움직인다!"));
}

TEST_F(Switch, StartsTheStepOfTheLastShownObjectOnly) {
  // The first shown object carries a step on its first child; the second has no children.
  auto withStep = SceneObject::create("WithStep", root.get());
  ShowHelp& step = SceneObject::create("Step", withStep.get())->addComponent<ShowHelp>();
  Ref<SceneObject> bubble = SceneObject::create("Bubble", root.get());
  bubble->setActive(false);
  step.m_gVisible = bubble;
  auto bare = SceneObject::create("Bare", root.get());
  ZRShowUI& s = Make([&](ZRShowUI& sw) {
    // The empty reference in the middle must be skipped without ending the walk: bare, behind it,
    // still has to be shown. Being last, bare also decides that no step starts, since it has no
    // child to carry one.
    sw.m_gShowtrue = {withStep, Ref<SceneObject>(), bare};
    sw.m_szValues = "튜토리얼중인가";
  });
  profile.m_bTuto = true;
  s.UpdateData();
  EXPECT_TRUE(withStep->activeSelf());
  EXPECT_TRUE(bare->activeSelf());
  EXPECT_FALSE(step.m_bShowed);
  EXPECT_FALSE(bubble->activeSelf());

  // Only the order matters here: with withStep last, the same call starts its step and shows the
  // bubble.
  s.m_gShowtrue = {bare, withStep};
  s.UpdateData();
  EXPECT_TRUE(step.m_bShowed);
  EXPECT_TRUE(bubble->activeSelf());

  s.AllFalse();
  EXPECT_FALSE(withStep->activeSelf());
  EXPECT_FALSE(no->activeSelf());
}

TEST_F(Switch, NamedConditions) {
  Space_Map& map = w.Add<Space_Map>("Space_Map");
  ParmingStartDlg& start = w.Add<ParmingStartDlg>("ParmingStartDlg");
  TempInvenDlg& bag = w.Add<TempInvenDlg>("TempInvenDlg");
  w.Wake();
  ZRShowUI& s = Make([](ZRShowUI&) {});
  struct Case {
    const char* name;
    std::function<void()> set;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"멀티맵인가", [&] { map._nType = 4; }, true},
      {"멀티인가", [&] { map._nType = 4; }, true},
      {"멀티맵인가", [&] { map._nType = 3; }, false},
      {"행성보기인가", [&] { map._nType = 3; }, true},
      {"행성보기인가", [&] { map._nType = 4; }, false},
      {"현재 행성보기", [&] { map._nType = 0; }, true},
      {"무료멀티입장", [&] { profile.MultiCount = ZRGlobal::MULTICOUNT - 1; }, true},
      {"무료멀티입장", [&] { profile.MultiCount = ZRGlobal::MULTICOUNT; }, false},
      {"초보인가", [&] { profile.m_bTuto = false; }, true},
      {"초보인가", [&] { profile.m_bTuto = true; }, false},
      {"게임시작", [&] { profile.m_bFirstData[1] = false; }, true},
      {"게임시작", [&] { profile.m_bFirstData[1] = true; }, false},
      {"광고제거하였나?", [&] { profile.m_bAdDel = true; }, true},
      {"싱글맵인가?", [] {}, false},  // no play page
      {"블록캐기인가?", [&] { start.m_bParmingStart = true; }, false},
      {"블록을 처음 얻었다", [&] { bag.m_bAddBlock = true; }, true},
      {"블록을 처음 얻었다", [&] { profile.m_bFirstData[4] = true; }, false},
  };
  for (const Case& c : cases) {
    // Changes are never undone, so rows build on earlier ones and their order matters. For
    // instance, m_bParmingStart set in this list is still true when the second list first asks
    // about mining.
    c.set();
    EXPECT_EQ(s.GetValue(c.name), c.expected) << c.name;
  }

  // The play page is created only now because the list above expects the single-map and mining
  // conditions to be false without one. In the list below, mining needs both the PARMING mode and
  // m_bParmingStart.
  GamePlay& play = SceneObject::create("GamePlay", root.get())->addComponent<GamePlay>();
  const std::vector<Case> modes = {
      {"싱글맵인가?", [] {}, true},
      {"PVP와전투", [] {}, true},
      {"블록캐기인가?", [&] { play.m_nWType = GamePlay::WTYPE::PARMING; }, true},
      {"블록캐기인가?", [&] { start.m_bParmingStart = false; }, false},
      {"PVP와전투", [&] { play.m_nWType = GamePlay::WTYPE::PVP; }, true},
      {"멀티플레이인가", [&] { play.m_nWType = GamePlay::WTYPE::MULTI; }, true},
      {"PVP와전투", [] {}, false},
      {"없는 조건", [] {}, false},
  };
  for (const Case& c : modes) {
    c.set();
    EXPECT_EQ(s.GetValue(c.name), c.expected) << c.name;
  }
}

TEST_F(Switch, LikedReadsTheFocusedListsSelectedRow) {
  w.Wake();
  ZRShowUI& s = Make([](ZRShowUI&) {});
  // Row 0 holds ID 3 and row 1 holds ID 7, so only selecting row 1 matches this liked user.
  profile.m_kLikeUser = {7};
  EXPECT_FALSE(s.GetValue("좋아요눌렀나?"));  // no focused list
  ScrollListUI& list = SceneObject::create("List", root.get())->addComponent<ScrollListUI>();
  list.m_jsData = engine::Json::array({engine::Json{{"ID", 3}}, engine::Json{{"ID", 7}}});
  ScrollListUI::g_kSelectScrol = engine::Ref<ScrollListUI>(&list);
  list.m_nSelect = 0;
  EXPECT_FALSE(s.GetValue("좋아요눌렀나?"));
  list.m_nSelect = 1;
  EXPECT_TRUE(s.GetValue("좋아요눌렀나?"));
  // The focused list is static, so it is cleared here rather than left pointing at this test's
  // list.
  ScrollListUI::g_kSelectScrol = {};
}

}  // namespace
