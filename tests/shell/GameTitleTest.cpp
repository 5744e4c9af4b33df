// The composed game as app/zrgame registers it: the boot scene "Start" at index 0 loading
// "Game" at index 1, whose title page waits for the login against the loopback game and address
// servers; its notice box, its back key and the quit; the scene hub's bubbles, UI roots and
// advert flag; the space map opened by the server's push. The clock is stepped; each frame also
// waits a millisecond of wall time so the servers' answers arrive well inside the stepped reply
// time-out.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "tests/shell/LoopbackGame.hpp"
#include "engine/ui/event_router.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "opponents/register_types.hpp"
#include "shell/GamePlay.hpp"
#include "shell/GameTitle.hpp"
#include "shell/Game_App.hpp"
#include "shell/Space_Map.hpp"
#include "shell/tutorial/TutoHelpDlg.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/register_types.hpp"
#include "tests/support/loopback/loopback_servers.hpp"
#include "ui/buttons/ZRText.hpp"
#include "ui/covers/AccountDlgs.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/register_types.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

namespace fs = std::filesystem;
namespace lb = testsupport::loopback;
using engine::Json;
using engine::Ref;
using engine::SceneObject;

using shelltest::AllTypes;

struct ComposedGame : shelltest::LoopbackGame {
  // The app's start: scene 0, then the title page of the game scene.
  GameTitle* Start() {
    EXPECT_TRUE(h.rt.scenes().loadImmediately(0));
    EXPECT_TRUE(StepUntil([] { return GameTitle::Instance() != nullptr && GameTitle::Instance()->IsShow(); }, 30));
    return GameTitle::Instance();
  }
  // The title ready to play once the login is through.
  GameTitle* StartAndLogIn() {
    GameTitle* title = Start();
    EXPECT_TRUE(StepUntil([title] { return LoggedIn() && title->m_bFlag; }));
    return title;
  }
  static SceneObject* UIRoot() { return engine::Scene::find(ZRGameScene::kUIRoot); }
  bool Press(SceneObject* button) {
    EXPECT_NE(button, nullptr);
    return button != nullptr && h.rt.ui().router().click(*button);
  }
  bool Press(const char* window, const char* button) {
    SceneObject* w = ZRVexalLib::ZRLib::FindChild(UIRoot(), window);
    return Press(w != nullptr ? ZRVexalLib::ZRLib::FindChild(w, button) : nullptr);
  }
  // The scene's space-map page, which the play button opens.
  Space_Map& AddSpaceMap() {
    EXPECT_NE(Space_Map::Instance(), nullptr);
    return *Space_Map::Instance();
  }
};

TEST_F(ComposedGame, TheBootSceneOpensTheGameWhoseTitleWaitsForTheLoginBeforeItsPlayButtonActs) {
  ASSERT_TRUE(servers);
  EXPECT_EQ(h.rt.scenes().indexOf(ZRGameScene::kStartScene), 0);
  EXPECT_EQ(h.rt.scenes().indexOf(ZRGameScene::kGameScene), 1);
  GameTitle* title = Start();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(h.rt.scenes().active().name(), ZRGameScene::kGameScene);
  EXPECT_EQ(BaseUI::m_gPrevPage.get(), title);
  Space_Map& map = AddSpaceMap();
  // Before the login: no flag, the button hidden, the start text transparent, a press inert.
  ASSERT_FALSE(LoggedIn());
  EXPECT_FALSE(title->m_bFlag);
  EXPECT_FALSE(title->m_kClickBtn->activeSelf());
  EXPECT_EQ(title->m_gButton->color.a, 0.0f);
  title->OnPlay();
  h.step();
  EXPECT_FALSE(map.IsShow());

  ASSERT_TRUE(StepUntil([&] { return LoggedIn() && title->m_bFlag; }));
  EXPECT_TRUE(title->m_kClickBtn->activeSelf());
  h.stepSeconds(1.1f);
  EXPECT_EQ(title->m_gButton->color.a, 1.0f);
  ASSERT_TRUE(Press(title->m_kClickBtn.get()));
  h.step();
  EXPECT_TRUE(map.IsShow());
  EXPECT_EQ(map.m_nMiriType, 4);
  EXPECT_FALSE(title->IsShow());
  EXPECT_EQ(BaseUI::m_gPrevPage.get(), &map);
}

// The login reply's notice: outside Korean and for a kind without a view the map opens at once;
// otherwise the notice's view shows on every press and its close opens the map.
TEST_F(ComposedGame, ThePendingNoticeShowsOnEveryPressInKoreanAndIsSkippedOtherwise) {
  ASSERT_TRUE(servers);
  GameTitle* title = StartAndLogIn();
  ASSERT_NE(title, nullptr);
  Space_Map& map = AddSpaceMap();
  NoticeBox* box = NoticeBox::Instance();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->m_View.size(), 2u);
  struct Case {
    int language;
    int kind;
    int view;  // -1: none shows
  };
  const Case cases[] = {{1, 0, -1}, {0, 0, 0}, {0, 1, 1}, {0, 7, -1}, {0, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("language " + std::to_string(c.language) + ", kind " + std::to_string(c.kind));
    ZRPrefsManager::Instance()->SetLanguage(c.language);
    ZRSocketManager::g_kServices.ShowTitleNotice(c.kind, "점검 안내", "오늘 점검합니다", "2024-05-06 07:08:09", 30);
    EXPECT_TRUE(title->m_bNotice);
    for (int press = 0; press < 2; ++press) {
      title->Open();
      ASSERT_TRUE(StepUntil([&] { return title->m_bFlag; }, 10));
      EXPECT_FALSE(map.IsShow());
      ASSERT_TRUE(Press(title->m_kClickBtn.get()));
      h.step();
      if (c.view < 0) {
        EXPECT_FALSE(box->IsShow());
        EXPECT_TRUE(map.IsShow()) << "the close action ran at once";
        continue;
      }
      ASSERT_TRUE(box->IsShow());
      EXPECT_FALSE(map.IsShow());
      EXPECT_TRUE(box->m_View[static_cast<std::size_t>(c.view)]->activeSelf());
      EXPECT_FALSE(box->m_View[static_cast<std::size_t>(1 - c.view)]->activeSelf());
      EXPECT_EQ(box->m_kTitle->text(), "점검 안내");
      EXPECT_EQ(box->m_kText2->text(), "오늘 점검합니다");
      EXPECT_EQ(box->m_kDate->text(), "2024-05-06 07:08:09");
      EXPECT_EQ(box->m_kGem->text(), "30");
      ASSERT_TRUE(Press("NoticeBox", "Close"));
      h.step();
      EXPECT_FALSE(box->IsShow());
      EXPECT_TRUE(map.IsShow());
      EXPECT_EQ(map.m_nMiriType, 4);
    }
  }
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "no view for the notice kind"), 4);
}

// Records, at the quit, what the game's clean-up left: it stands after the game's objects, so
// its quit step runs after theirs.
struct QuitProbe : engine::Component {
  struct Seen {
    bool bRan = false;
    bool bFaceLoaded = true;
    bool bFaceDirs = true;
    bool bLogined = true;
    bool bDisconnected = false;
    bool bUdp = true;
  };
  Seen* m_pSeen = nullptr;
  void onAppQuit() override {
    m_pSeen->bRan = true;
    if (const ZRFaceMap* face = ZRMapManager::SelectMap()) {
      m_pSeen->bFaceLoaded = face->m_bLoad;
      m_pSeen->bFaceDirs = face->m_ObjectDir.get() != nullptr;
    }
    if (const ZRSocketManager* link = ZRSocketManager::Instance()) {
      m_pSeen->bLogined = link->m_bLogined;
      m_pSeen->bDisconnected = link->IsDisconnect();
    }
    if (const ZRUdpManager* udp = ZRUdpManager::Instance()) m_pSeen->bUdp = udp->m_bConnected;
  }
};

// The back key held on the title asks each frame; Cancel only closes the box, OK quits, and the
// quit closes the face, the connection and the position link.
TEST_F(ComposedGame, TheBackKeyOnTheTitleAsksToQuitAndTheQuitClosesTheFaceTheLinkAndUdp) {
  ASSERT_TRUE(servers);
  GameTitle* title = StartAndLogIn();
  ASSERT_NE(title, nullptr);
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  ASSERT_NE(box, nullptr);
  auto& keys = h.rt.input().injector();
  for (const char* button : {"Cancel", "OK"}) {
    SCOPED_TRACE(button);
    keys.keyDown(engine::input::Key::Escape);
    h.step(3);
    keys.keyUp(engine::input::Key::Escape);
    h.step();
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(box->m_Title->text(), "종료");
    EXPECT_EQ(box->m_Message->text(), "종료하시겠습니까?");
    if (std::string(button) == "Cancel") {
      ASSERT_TRUE(Press("MessageBoxDlg", "Cancel"));
      h.step(2);
      EXPECT_FALSE(box->IsShow());
      EXPECT_FALSE(h.rt.quitPending());
      EXPECT_TRUE(title->IsShow());
      continue;
    }
    // What the quit has to close: a loaded face and a running position link.
    ZRFaceMap* face = ZRMapManager::SelectMap();
    ASSERT_NE(face, nullptr);
    face->CreateMap(7, 128);
    ZRGlobal::g_bSingleGame = false;
    ZRUdpManager::Instance()->StartUDP();
    ZRGlobal::g_bSingleGame = true;
    ASSERT_TRUE(ZRUdpManager::Instance()->m_bConnected);
    ASSERT_TRUE(face->m_bLoad);
    QuitProbe::Seen seen;
    SceneObject::create("QuitProbe")->addComponent<QuitProbe>().m_pSeen = &seen;
    ASSERT_TRUE(Press("MessageBoxDlg", "OK"));
    ASSERT_TRUE(StepUntil([&] { return h.rt.finished(); }, 10));
    EXPECT_EQ(h.rt.exitCode(), 0);
    ASSERT_TRUE(seen.bRan);
    EXPECT_FALSE(seen.bFaceLoaded);
    EXPECT_FALSE(seen.bFaceDirs);
    EXPECT_FALSE(seen.bLogined);
    EXPECT_TRUE(seen.bDisconnected);
    EXPECT_FALSE(seen.bUdp);
  }
}

// The options' return to the title opens the title page again over the page that was open.
TEST_F(ComposedGame, TheOptionsReturnToTheTitleOpensItAgain) {
  ASSERT_TRUE(servers);
  GameTitle* title = StartAndLogIn();
  ASSERT_NE(title, nullptr);
  Space_Map& map = AddSpaceMap();
  map.Show(4);
  h.step();
  ASSERT_FALSE(title->IsShow());
  ASSERT_TRUE(OptionDlg::g_kServices.OpenGameTitle);
  OptionDlg::g_kServices.OpenGameTitle();
  EXPECT_TRUE(title->IsShow());
  EXPECT_FALSE(map.IsShow());
  EXPECT_EQ(BaseUI::m_gPrevPage.get(), title);
  // Still logged in: the wait ends at its first look.
  EXPECT_TRUE(title->m_bFlag);
  EXPECT_TRUE(title->m_kClickBtn->activeSelf());
  ASSERT_TRUE(Press(title->m_kClickBtn.get()));
  h.step();
  EXPECT_TRUE(map.IsShow());
}

// Two bubbles asked for within 0.5 s: the first goes 0.5 s after the second came, the second
// stays until it closes, which runs its action once.
TEST_F(ComposedGame, TheHubKeepsOneHelpBubbleOfTwoAskedWithinHalfASecond) {
  ASSERT_TRUE(servers);
  ASSERT_NE(Start(), nullptr);
  Game_App* app = Game_App::instance();
  ASSERT_NE(app, nullptr);
  SceneObject* dir = app->m_tTutoDir.get();
  ASSERT_NE(dir, nullptr);
  ASSERT_EQ(dir->childCount(), 0);
  int firstClosed = 0;
  int secondClosed = 0;
  app->Show("첫번째", [&] { ++firstClosed; });
  TutoHelpDlg* first = app->LastBubble();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->m_visible[0]->activeSelf());
  h.stepSeconds(0.2f);
  SceneObject* target = ZRVexalLib::ZRLib::FindChild(UIRoot(), "GameTitle");
  // Look-only: the bubble waits for a tap, not for a press of the title's buttons.
  app->ShowCursor(true, 1, target, false, engine::Vec3::zero(), "두번째", [&] { ++secondClosed; });
  TutoHelpDlg* second = app->LastBubble();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(dir->childCount(), 2);
  EXPECT_EQ(second->m_nSelectMode, 1);
  EXPECT_TRUE(second->m_visible[1]->activeSelf());
  EXPECT_FALSE(second->m_visible[0]->activeSelf());
  EXPECT_EQ(second->m_tTarget.get(), target);
  EXPECT_EQ(second->object().transform().localScale(), engine::Vec3::one());
  h.stepSeconds(0.4f);
  EXPECT_EQ(dir->childCount(), 2);
  h.stepSeconds(0.2f);
  ASSERT_EQ(dir->childCount(), 1);
  EXPECT_EQ(dir->child(0), &second->object());
  EXPECT_EQ(firstClosed, 0) << "a replaced bubble is destroyed, not closed";
  second->Close();
  h.step();
  EXPECT_EQ(secondClosed, 1);
  EXPECT_EQ(dir->childCount(), 0);
  EXPECT_EQ(app->LastBubble(), nullptr);
}

// A language change translates the labels under both UI roots again; one outside them keeps
// its text until it is enabled next.
TEST_F(ComposedGame, ALanguageChangeRefreshesTheLabelsUnderBothUIRoots) {
  ASSERT_TRUE(servers);
  ASSERT_NE(Start(), nullptr);
  ZRTableManager* tables = ZRTableManager::Instance();
  ZRLocalization* loc = ZRLocalization::Instance();
  ASSERT_NE(tables, nullptr);
  ASSERT_NE(loc, nullptr);
  tables->UpdateFile(std::string(ZRLocalization::kSheet) + ".1",
                     "ID\tname\tEnglish\tJapanese\n1\t시작\tStart\tスタート\n");
  loc->SetLanguage(1);
  auto label = [](SceneObject* parent, const char* name) -> ZRText& {
    auto& t = SceneObject::create(name, parent, true)->addComponent<ZRText>();
    t.m_kTextType = ZRText::TEXTTYPE::TRANSTEXT;
    t.setText("시작");
    t.OnChange();
    return t;
  };
  ZRText& main = label(UIRoot(), "MainLabel");
  ZRText& second = label(engine::Scene::find(ZRGameScene::kEUIRoot), "SecondLabel");
  ZRText& outside = label(nullptr, "OutsideLabel");
  h.step();
  for (const ZRText* t : {&main, &second, &outside}) EXPECT_EQ(t->text(), "Start");
  loc->SetLanguage(2);
  EXPECT_EQ(main.text(), "スタート");
  EXPECT_EQ(second.text(), "スタート");
  EXPECT_EQ(outside.text(), "Start");
  EXPECT_EQ(ZRPrefsManager::Instance()->GetLanguage(), 2);
  // The hub's UI root is the one named objects and hit texts are looked for under.
  ASSERT_TRUE(ZRGlobal::g_kServices.GetUIRoot);
  EXPECT_EQ(ZRGlobal::g_kServices.GetUIRoot(), UIRoot());
  EXPECT_EQ(ZRGlobal::FindObject("MainLabel"), &main.object());
}

TEST(Game_AppFlags, TheAdvertStopClearsItselfAfterTenMinutes) {
  engine::test::HarnessOptions options;
  options.registrations = {foundation::registerTypes, world::registerTypes, shell::registerTypes};
  options.frameDelta = 0.5f;
  engine::test::Harness h{options};
  Game_App& app = SceneObject::create("Game_App")->addComponent<Game_App>();
  h.step();
  app.g_ADSTOP(true);
  h.stepSeconds(599.0f);
  EXPECT_TRUE(app.g_ADSTOP());
  h.stepSeconds(1.5f);
  EXPECT_FALSE(app.g_ADSTOP());
}

// The server's "GoHome" push, in the multiplayer world, opens the scene's space map page through
// the link's slot.
TEST_F(ComposedGame, TheGoHomePushInTheWorldOpensTheScenesSpaceMap) {
  ASSERT_TRUE(servers);
  ASSERT_TRUE(h.rt.scenes().loadImmediately(0));
  ASSERT_TRUE(StepUntil([] {
    const ZRSocketManager* link = ZRSocketManager::Instance();
    return link != nullptr && link->m_bLogined && GamePlay::Instance() != nullptr && Space_Map::Instance() != nullptr;
  }));
  Space_Map* map = Space_Map::Instance();
  GamePlay* play = GamePlay::Instance();
  EXPECT_FALSE(map->IsShow());
  play->m_nWType = GamePlay::WTYPE::MULTI;
  play->Open();
  ASSERT_TRUE(play->IsMultiPlay());
  const std::optional<int> id = servers->game().accountId(ZRPrefsManager::Instance()->GetName());
  ASSERT_TRUE(id);
  ASSERT_EQ(servers->game().pushToUser(*id, lb::Doc{{"Msg", "GoHome"}}), 1u);
  ASSERT_TRUE(StepUntil([map] { return map->IsShow(); }));
  EXPECT_FALSE(play->IsShow());
  EXPECT_EQ(BaseUI::m_gPrevPage.get(), map);
  EXPECT_EQ(map->m_nType(), 0) << "the last view again";
}

// A war stage played through the scene's play page: its intro, set-up and run, the kills that
// win it, the server's record of the won stage and the stage list the reply brings back.
TEST_F(ComposedGame, AWonWarStageReachesTheServerAndComesBackInTheStageList) {
  ASSERT_TRUE(servers);
  // The built data pack (its stage sheet is the run's), the stage's face and the units' paths.
  const std::filesystem::path built(ZR_BUILT_RESOURCES);
  const auto copy = std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive;
  std::filesystem::create_directories(h.contentRoot() / "MapData");
  std::filesystem::copy(built / "Gamedata" / "zrgame.bytes", h.contentRoot() / "Gamedata" / "zrgame.bytes", copy);
  std::filesystem::copy(built / "MapData" / "Map_2.bytes", h.contentRoot() / "MapData" / "Map_2.bytes", copy);
  std::filesystem::copy(built / "Path", h.contentRoot() / "Path", copy);
  StartAndLogIn();
  GamePlay* play = GamePlay::Instance();
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ASSERT_TRUE(play != nullptr && profile != nullptr);
  ZRHero* hero = ZRHero::Instance();
  ASSERT_NE(hero, nullptr);
  // The stage sheet comes with the table update; stage 2 stands for any open face.
  const ZRArrayManager* data = ZRArrayManager::Instance();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->GetStageData(2).m_nStage, 2);
  EXPECT_FALSE(profile->IsEndTask(2));
  profile->m_nStageNumber = 2;
  play->Show(true);
  ASSERT_TRUE(StepUntil([play] { return play->IsShow() && play->IsGamePlay(); }));
  EXPECT_EQ(play->m_kStage.m_nStage, 2);
  EXPECT_NE(play->m_gMobManager.get(), nullptr);
  for (int i = GamePlay::KillsToWin(play->m_kStage); i > 0; --i) play->SetDieDrone();

  const std::optional<int> id = servers->game().accountId(ZRPrefsManager::Instance()->GetName());
  ASSERT_TRUE(id);
  ASSERT_TRUE(StepUntil([&] {
    const lb::Doc stages = servers->game().stagesOf(*id);
    return stages.size() > 2 && stages[2] == 1;
  }));
  EXPECT_TRUE(StepUntil([profile] { return profile->IsEndTask(2); }));
}

}  // namespace
