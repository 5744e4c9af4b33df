// The small steps production pages carry: the shared talk list, the countdown, the play-page
// watch, the map load and the show-and-hide switch.

#include <string>
#include <utility>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "shell/production/Pd_CheckPlay.hpp"
#include "shell/production/Pd_LoadMap.hpp"
#include "shell/production/Pd_Timer.hpp"
#include "shell/production/ZRGameObjectLink.hpp"
#include "tests/shell/production/ProductionFixture.hpp"
#include "ui/covers/LoadingDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace prodtest {
namespace {

// A page object standing alone (no production), with one step object below it.
struct LonePage {
  Ref<SceneObject> page;
  Ref<SceneObject> step;
  ZRProductionPage* kPage = nullptr;
  LonePage() {
    page = SceneObject::create("Page");
    kPage = &page->addComponent<ZRProductionPage>();
    // Nothing hands the page to a step, so the parent link set here is what lets a step reach the
    // page above it.
    step = SceneObject::create("Step", page.get());
  }
};

TEST_F(Production, BeginnerTalksFromAnyInstanceWalkOneListAndWrapAround) {
  LonePage lone;
  Pd_BeginerTalk& a = lone.step->addComponent<Pd_BeginerTalk>();
  Pd_BeginerTalk& b = SceneObject::create("Other", lone.page.get())->addComponent<Pd_BeginerTalk>();
  a.TALKS = b.TALKS = {"첫번째", "두번째"};
  std::vector<std::string> said;
  // The position in the list is the static Pd_BeginerTalk::m_nCount, which the fixture zeroes.
  // Calls a, b, a therefore read entries 0, 1 and, wrapped, 0 again. With a counter per instance
  // the result would be first, first, second.
  for (Pd_BeginerTalk* talk : {&a, &b, &a}) {
    talk->ChangeText();
    said.push_back(lone.kPage->m_szTalk);
  }
  EXPECT_EQ(said, (std::vector<std::string>{"첫번째", "두번째", "첫번째"}));
}

TEST_F(Production, ATimerCountsWholeSecondsDownAndEndsItsPageAtZero) {
  struct Case {
    int nSeconds;
    std::vector<std::pair<std::string, int>> kRuns;  // text shown and for how many frames
  };
  // For 3 the first frame shows "3", the next 60 show "2" and 60 more show "1", so the exit is
  // seen on step 122. For 0 the page ends on the first step and no text is recorded.
  const Case cases[] = {{3, {{"3", 1}, {"2", 60}, {"1", 60}}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nSeconds);
    LonePage lone;
    engine::ui::Text& number = SceneObject::create("Number", lone.step.get(), true)->addComponent<engine::ui::Text>();
    Pd_Timer& timer = lone.step->addComponent<Pd_Timer>();
    timer.Lifttime = c.nSeconds;
    timer.m_kNumber = Ref<engine::ui::Text>(&number);
    std::vector<std::pair<std::string, int>> runs;
    // The 600 frames bound the wait, so a timer that never ends its page fails the check below
    // instead of hanging.
    for (int frame = 0; frame < 600 && !lone.kPage->m_bExit; ++frame) {
      h.step();
      // Leaving before the text is recorded keeps the exit frame out of the last run's count.
      if (lone.kPage->m_bExit) break;
      // Equal texts in a row are folded into one run, and a changed text starts a new one at 0
      // that the next line raises to 1.
      if (runs.empty() || runs.back().first != number.text()) runs.emplace_back(number.text(), 0);
      ++runs.back().second;
    }
    EXPECT_TRUE(lone.kPage->m_bExit);
    EXPECT_EQ(runs, c.kRuns) << "the page ends on the frame after the last 1";
  }
}

TEST_F(Production, ThePlayPageWatchEndsItsPageOnceNoStageIsShown) {
  LonePage lone;
  lone.step->addComponent<Pd_CheckPlay>();
  h.step();
  EXPECT_TRUE(lone.kPage->m_bExit) << "outside a stage the page ends on the first frame";

  // The same page and step are used again, so the exit flag from the first half must be cleared.
  // It also means the step has to go on watching after it has ended its page once.
  lone.kPage->m_bExit = false;
  GamePlay& play = SceneObject::create("GamePlay")->addComponent<GamePlay>();
  play.bShow = true;
  h.step(30);
  EXPECT_FALSE(lone.kPage->m_bExit);
  play.bShow = false;
  h.step();
  EXPECT_TRUE(lone.kPage->m_bExit);
}

TEST_F(Production, TheMapLoadTakesTheWorldsMapInTheMultiplayerViewAndTheStagesOtherwise) {
  Ref<SceneObject> holder = SceneObject::create("ZRMainGame");
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", holder.get())->addComponent<ZRArrayManager>();
  for (int map : {11, 12, 13}) {
    ZRArrayManager::StageData s;
    s.m_nMapID = map;
    data.m_kStageDataList.push_back(s);
  }
  // Stage numbers count from 1: stage 2 is entry 1 of the list, map 12. The neighbours 11 and 13
  // would expose an index that is off by one either way.
  SceneObject::create("ZRHeroManager", holder.get())->addComponent<ZRHeroManager>().m_nStageNumber = 2;
  ZRMapManager& maps = SceneObject::create("ZRMapManager")->addComponent<ZRMapManager>();
  ZRFaceMap& face = SceneObject::create("Face", &maps.object())->addComponent<ZRFaceMap>();
  maps.m_kSelectMap = Ref<ZRFaceMap>(&face);
  Space_Map& space = SceneObject::create("Space_Map")->addComponent<Space_Map>();
  LoadingDlg& cover = SceneObject::create("LoadingDlg")->addComponent<LoadingDlg>();
  // No map file is written: each load reports one error and the face remembers the id asked.
  h.expectErrors(2);
  struct Case {
    int nView;
    int nMapID;
  };
  for (const Case& c : {Case{4, ZRGlobal::MULTIMAPID_1}, Case{0, 12}}) {
    SCOPED_TRACE(c.nView);
    space._nType = c.nView;
    // The cover and the face are shared by both cases. Closing the one and zeroing the other's id
    // makes the checks below depend on this case's load, not on what the previous one left.
    cover.Close();
    cover.m_bMapLoad = false;
    face.m_nMapID = 0;
    LonePage lone;
    lone.step->addComponent<Pd_LoadMap>();
    // A single frame has to cover the whole step: asking for the map, showing the cover and ending
    // the page.
    h.step();
    EXPECT_EQ(face.m_nMapID, c.nMapID);
    EXPECT_TRUE(cover.IsShow());
    EXPECT_TRUE(cover.m_bMapLoad);
    EXPECT_TRUE(lone.kPage->m_bExit);
  }
}

TEST_F(Production, ASwitchPutsBackOnlyTheToggledObjectsItHid) {
  Ref<SceneObject> group = SceneObject::create("Group");
  auto make = [&](const char* name, bool active) {
    Ref<SceneObject> o = SceneObject::create(name, group.get());
    o->setActive(active);
    return o;
  };
  Ref<SceneObject> shown = make("Shown", false);
  Ref<SceneObject> visible = make("Visible", true);
  Ref<SceneObject> alreadyHidden = make("AlreadyHidden", false);
  Ref<SceneObject> extra = make("Extra", false);
  Ref<SceneObject> owner = SceneObject::create("Switch");
  // The owner is switched off before the component is added, so the enabling that starts the delay
  // comes at setActive(true) below, when the three lists are already filled.
  owner->setActive(false);
  ZRGameObjectLink& link = owner->addComponent<ZRGameObjectLink>();
  link.m_gActive = {shown};
  // The list mixes an object to hide, one that is hidden already and an empty reference, which the
  // switch has to pass over.
  link.m_gDactiveToggle = {visible, alreadyHidden, Ref<SceneObject>()};
  link.m_gActiveToggle = {extra};

  owner->setActive(true);
  h.step();
  EXPECT_TRUE(visible->activeSelf()) << "the switch acts a tenth of a second after its enabling";
  h.stepSeconds(ZRGameObjectLink::kDelay);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(visible->activeSelf());
  EXPECT_FALSE(alreadyHidden->activeSelf());
  EXPECT_TRUE(extra->activeSelf());

  // No step runs before the checks that follow, so putting the toggled objects back happens inside
  // this call, without the delay used on enabling.
  owner->setActive(false);
  EXPECT_TRUE(visible->activeSelf());
  EXPECT_FALSE(alreadyHidden->activeSelf()) << "hidden at the enabling, hidden after";
  EXPECT_FALSE(extra->activeSelf());
  EXPECT_TRUE(shown->activeSelf()) << "the plain show list is not put back";
}

}  // namespace
}  // namespace prodtest
