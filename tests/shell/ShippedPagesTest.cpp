// The shell's pages and boxes on their shipped templates (content/ui): placed under a UI root,
// each loads strictly and wakes with its content hidden, the notice box and the purchase box
// close from their buttons and the play page's repair asks through the purchase box; in the game
// scene from its file, the title's play button opens the space map, whose ticket panel shows in
// the face view only.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/resources/template_file.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_router.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "shell/AskBuydlg.hpp"
#include "shell/GameEdit.hpp"
#include "shell/GamePlay.hpp"
#include "shell/GameTitle.hpp"
#include "shell/Space_Map.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "tests/shell/LoopbackGame.hpp"
#include "tests/shell/SceneContent.hpp"
#include "world/ship/BombSlot.hpp"

namespace {

using engine::SceneObject;

const char* kPages[] = {"GameTitle", "Space_Map", "GamePlay", "GameEdit", "NoticeBox", "AskBuydlg"};

struct ShippedPages : ::testing::Test {
  engine::test::Harness h{shelltest::AllTypes()};
  engine::Ref<SceneObject> ui;

  ShippedPages() {
    shelltest::CopySceneContent(h);
    // Built inactive and woken at once, as the scene file builds the UI root.
    ui = SceneObject::create("UI Root", nullptr, true);
    ui->setActive(false);
    ui->addComponent<engine::ui::Canvas>();
    for (const char* name : kPages) {
      std::shared_ptr<engine::Template> templ = h.rt.resources().templ(std::string("UI/") + name);
      EXPECT_TRUE(templ) << name;
      if (templ) engine::instantiate(*templ, ui.get());
    }
    ui->setActive(true);
    h.step();
  }
  ~ShippedPages() override { ZRGlobal::g_bGameStart = false; }

  SceneObject* Find(const std::string& path) {
    SceneObject* o = ui.get();
    std::size_t from = 0;
    while (o != nullptr && from <= path.size()) {
      const std::size_t to = std::min(path.find('/', from), path.size());
      o = ZRVexalLib::ZRLib::FindChild(o, path.substr(from, to - from).c_str());
      from = to + 1;
    }
    return o;
  }
  bool Press(const std::string& path) {
    SceneObject* button = Find(path);
    EXPECT_NE(button, nullptr) << path;
    return button != nullptr && h.rt.ui().router().click(*button);
  }
};

TEST_F(ShippedPages, EachLoadsStrictlyAndWakesWithItsInstanceAndItsContentHidden) {
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0);
  struct Window {
    BaseUI* window;
    const char* name;
    const std::vector<engine::Ref<SceneObject>>* groups;
  };
  auto of = [](auto* w, const char* name) { return Window{w, name, w != nullptr ? &w->m_visible : nullptr}; };
  const Window windows[] = {of(GameTitle::Instance(), "GameTitle"), of(Space_Map::Instance(), "Space_Map"),
                            of(GamePlay::Instance(), "GamePlay"),   of(GameEdit::Instance(), "GameEdit"),
                            of(NoticeBox::Instance(), "NoticeBox"), of(AskBuydlg::Instance(), "AskBuydlg")};
  for (const auto& [window, name, groups] : windows) {
    SCOPED_TRACE(name);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->object().name(), name);
    EXPECT_EQ(window->object().parent(), ui.get());
    EXPECT_TRUE(window->object().activeSelf()) << "the window's own object stays active";
    ASSERT_FALSE(groups->empty());
    for (const auto& group : *groups) {
      ASSERT_TRUE(group);
      EXPECT_FALSE(group->activeSelf()) << "the content waits hidden";
    }
    EXPECT_FALSE(window->IsShow());
  }
  // The pages keep the stage's sky.
  EXPECT_TRUE(GameTitle::Instance()->m_kSkyMat);
  EXPECT_TRUE(Space_Map::Instance()->m_kSkyMat);
  EXPECT_TRUE(GamePlay::Instance()->m_kSkyMat);
  EXPECT_TRUE(GameEdit::Instance()->m_kSkyMat);
  // What the code reaches through the pages' references.
  const GamePlay& play = *GamePlay::Instance();
  EXPECT_TRUE(play.m_gShoot && play.m_kShootImage && play.m_gSelectShoot && play.m_CoolTime);
  EXPECT_TRUE(play.m_gMusukbar && play.m_MusukTime && play.m_kTimerPro && play.m_kPercent);
  EXPECT_TRUE(play.m_gMission && play.m_kMissionText && play.m_kSlier && play.m_gAutoObject);
  ASSERT_TRUE(play.m_gBomb);
  EXPECT_EQ(play.m_gBomb->m_BombCoolTime.get(), play.m_BombCoolTime.get());
  for (const auto* parts : {&play.m_gWar, &play.m_gParming, &play.m_gMulti, &play.m_gSingle}) {
    EXPECT_EQ(parts->size(), 1u);
  }
  const Space_Map& map = *Space_Map::Instance();
  EXPECT_EQ(map.m_kButtons.size(), 3u);
  EXPECT_EQ(map.m_gUIPos.size(), 5u) << "one info position per view";
  EXPECT_TRUE(map.m_gTicket && map.m_gPlanetCtrl && map.m_kInfoText && map.m_tPlanetInfo);
  EXPECT_EQ(NoticeBox::Instance()->m_View.size(), 2u);
}

TEST_F(ShippedPages, TheNoticeBoxsCloseButtonClosesItAndRunsItsActionOnce) {
  NoticeBox& box = *NoticeBox::Instance();
  int closed = 0;
  box.Show(1, "점검 안내", "오늘 점검합니다", "2024-05-06", 30, [&] { ++closed; });
  h.step();
  ASSERT_TRUE(box.IsShow());
  EXPECT_TRUE(box.m_View[1]->activeSelf());
  EXPECT_FALSE(box.m_View[0]->activeSelf());
  EXPECT_EQ(box.m_kText2->text(), "오늘 점검합니다");
  EXPECT_EQ(box.m_kGem->text(), "30");
  ASSERT_TRUE(Press("NoticeBox/Group/Close"));
  h.step();
  EXPECT_FALSE(box.IsShow());
  EXPECT_EQ(closed, 1);
}

// The play page's repair asks through the purchase box; either of its buttons and its cancel
// close it at once, and nothing is bought without the server's word.
TEST_F(ShippedPages, ThePlayPagesRepairAsksThroughThePurchaseBoxWhoseButtonsCloseIt) {
  GamePlay& play = *GamePlay::Instance();
  AskBuydlg& box = *AskBuydlg::Instance();
  play.Open();
  h.step();
  ASSERT_TRUE(play.IsShow());
  for (const char* button : {"Close", "ADBuy", "GemBuy"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(Press("GamePlay/Group/Repair"));
    h.step();
    ASSERT_TRUE(box.IsShow());
    EXPECT_EQ(box.m_ktitle->text(), "수리");
    EXPECT_EQ(box.m_kMessage->text(), "수리하시겠습니까?");
    ASSERT_TRUE(Press(std::string("AskBuydlg/Group/") + button));
    h.step();
    EXPECT_FALSE(box.IsShow());
  }
  EXPECT_EQ(std::count(BaseUI::g_kOpenList.begin(), BaseUI::g_kOpenList.end(), 301), 0)
      << "no repair without an accepted spend";
}

// The game scene from its file, with these pages placed by it, against the loopback servers.
struct ComposedPages : shelltest::LoopbackGame {
  ComposedPages() {
    h.rt.scenes().registerScene(ZRGameScene::kGameScene,
                                engine::sceneFileBuilder(std::string("Scenes/") + ZRGameScene::kGameScene));
  }
  ~ComposedPages() override { ZRGlobal::g_bGameStart = false; }
};

TEST_F(ComposedPages, TheTitlesPlayButtonOpensTheSpaceMapWhoseTicketPanelShowsInTheFaceViewOnly) {
  ASSERT_TRUE(servers);
  ASSERT_TRUE(h.rt.scenes().loadImmediately(ZRGameScene::kGameScene));
  ASSERT_TRUE(StepUntil([] { return GameTitle::Instance() != nullptr && GameTitle::Instance()->IsShow(); }, 30));
  GameTitle* title = GameTitle::Instance();
  Space_Map* map = Space_Map::Instance();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(title->m_kClickBtn->activeSelf()) << "hidden until the login";
  ASSERT_TRUE(StepUntil([title] { return LoggedIn() && title->m_bFlag; }));
  ASSERT_TRUE(title->m_kClickBtn->activeSelf());
  ASSERT_TRUE(h.rt.ui().router().click(*title->m_kClickBtn));
  h.step();
  ASSERT_TRUE(map->IsShow());
  EXPECT_EQ(map->m_nMiriType, 4);
  EXPECT_FALSE(title->IsShow());

  // Entry by tickets only in the face view; the face info with it.
  ZRGlobal::g_bGameStart = true;
  SceneObject* info = ZRVexalLib::ZRLib::FindChild(&map->object(), "FaceInfo");
  ASSERT_NE(info, nullptr);
  struct Case {
    int view;
    bool ticket;
  };
  for (const Case c : {Case{4, false}, Case{0, true}, Case{1, false}, Case{0, true}, Case{3, false}}) {
    SCOPED_TRACE("view " + std::to_string(c.view));
    map->Show(c.view);
    h.stepSeconds(0.7f);
    ASSERT_TRUE(map->IsShow());
    ASSERT_EQ(map->m_nType(), c.view);
    EXPECT_EQ(map->m_gTicket->activeInHierarchy(), c.ticket);
    EXPECT_EQ(info->activeInHierarchy(), c.ticket);
  }
}

}  // namespace
