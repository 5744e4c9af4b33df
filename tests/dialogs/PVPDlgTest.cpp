// The duel window on the server link's test transport and the routines' clock: the search and
// its retries, the map load and its limit, the camera introduction, the fight's outcomes, the
// result report and its reply, the close's advert rule, and the entry window's buttons.
#include "dialogs/PVPDlg.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "dialogs/pvp/PVPStartDlg.hpp"
#include "dialogs/ranking/RankingDlg.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/services/ads.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/users/ZRFightUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/pvp/ZRPVPAI.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/shell/WorldFace.hpp"
#include "ui/animators/Movers.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

constexpr int kOwnID = 7;
constexpr int kRival = 501;
constexpr int kMap = 9001;
// No face file is written for this number, unlike kMap, so choosing it makes the map load fail.
constexpr int kMissingMap = 9002;
constexpr const char* kSearch = "./file/FindPVPUser";
constexpr const char* kReport = "./file/UpdatePVP";
constexpr const char* kWinToast = "적기를 파괴하였습니다!!";
constexpr const char* kLossToast = "패배하였습니다.";
// Starting z of the two cameras. The introduction test derives their end positions from the same
// numbers, so the fixture and that test have to keep sharing this array.
constexpr float kCamZ[2] = {40.0f, -20.0f};

// Builds the managers, the player's ship and the windows in declaration order, before the
// constructor body runs. The body then wires them together, so a member used by another member's
// setup has to stay above it.
struct Duel : dialogtest::Dialogs {
  ZRArrayManager* data = &Make<ZRArrayManager>("ZRArrayManager");
  ZRResourceManager* res = &Make<ZRResourceManager>("ZRResourceManager");
  ZRPoolManager* pools = &Make<ZRPoolManager>("ZRPoolManager");
  ZRDebugManager* debug = &Make<ZRDebugManager>("ZRDebugManager");
  ZRSocketManager* link = &Make<ZRSocketManager>("ZRSocketManager");
  ZRHeroManager* profile = &Make<ZRHeroManager>("ZRHeroManager");
  ZRCoinManager* wallet = &Make<ZRCoinManager>("ZRCoinManager");
  ZRUserManager* users = &Make<ZRUserManager>("ZRUserManager");
  ZRADManager* ads = &Make<ZRADManager>("ZRADManager");
  ZRMapManager* maps = &Make<ZRMapManager>("ZRMapManager");
  ZRFaceMap* face = &Make<ZRFaceMap>("Face");
  ZRHero* hero = &SceneObject::create("MyShip")->addComponent<ZRHero>();
  GamePlay* play = &Window<GamePlay>("GamePlay");
  Space_Map* spaceMap = &Window<Space_Map>("Space_Map");
  MessageOneBoxDlg* box = &Window<MessageOneBoxDlg>("MessageOneBoxDlg");
  RankingDlg* ranking = &Window<RankingDlg>("RankingDlg");
  PVPStartDlg* start = &Window<PVPStartDlg>("PVPStartDlg");
  PVPDlg* duel = &Window<PVPDlg>("PVPDlg");
  std::shared_ptr<engine::Template> pilot;

  Duel() {
    Connect(*link);
    link->m_fTimeOut = 1.0e6f;  // the opponent's record is never answered here
    ZRSocketManager::g_GetMyID = [] { return kOwnID; };
    KeepToasts();
    PVPDlg::m_nPVPCount = 0;

    // The ship carries the same ID that g_GetMyID reports, so a search reply naming kOwnID means
    // the player and not an opponent.
    hero->m_nID = kOwnID;
    ZRPower& power = hero->object().addComponent<ZRPower>();
    hero->KPower(&power);
    // Both the maximum and the current hit points are set to 100, so the rates used by the fight
    // cases start from a full ship.
    power.m_nHp = 100;
    power.SetHP(100);
    profile->m_gHero = hero;
    maps->m_kSelectMap = face;

    // The pilot is kept as a template from an inactive object. It is not used here but handed to
    // the opponent in Arrive().
    SceneObject* p = SceneObject::create("Pilot", root.get()).get();
    p->addComponent<ZRPVPAI>();
    p->setActive(false);
    pilot = engine::Template::fromObject(*p);
    SceneObject* o = SceneObject::create("FightUser", root.get()).get();
    o->addComponent<ZRFightUser>();
    // The opponent's template carries its own ZRPower, which Arrive() links to the user when no
    // link exists yet.
    o->addComponent<ZRPower>();
    o->setActive(false);
    users->m_gFightUserTemplate = engine::Template::fromObject(*o);

    shelltest::WriteWorldFace(h.content, kMap);
    // The duel pilot's paths: a square flown in 8 s.
    const Json square = Json::array({Json::array({0, 0, 0}), Json::array({20, 0, 0}), Json::array({20, 0, 20})});
    // Writes PVP_0 to PVP_8, nine paths of the same shape, so the flight is the same whichever of
    // them a duel picks.
    for (int n = 0; n < 9; ++n) {
      const std::string name = "PVP_" + std::to_string(n);
      EXPECT_TRUE(h.content.writeTemplate("Path/" + name,
                                          Json{{"format", "engine-template/1"},
                                               {"root",
                                                {{"name", name},
                                                 {"components", Json::array({{{"type", "engine.tween.PathTween"},
                                                                              {"waypoints", square},
                                                                              {"duration", 8.0},
                                                                              {"loops", -1}}})}}}}));
    }
    EXPECT_TRUE(h.content.writeText("Gamedata/Settings.json", Json{{"AdGameId", "test-game"}}.dump()));
    h.rt.resources().clearMisses();
    ads->Create();
    // The placement has to match the one RewardAds() counts, or the advert tests would count
    // nothing.
    Ads().setReady("rewardedVideo", true);

    box->m_Title = Ref<engine::ui::Text>(&Child<engine::ui::Text>(box->object(), "Title"));
    box->m_Message = Ref<engine::ui::Text>(&Child<engine::ui::Text>(box->object(), "Message"));

    // The duel window's scene objects.
    duel->MAPARRAY = {kMap};
    // Three seconds of fight keep the time-out cases short. The fight tests read this field back
    // instead of repeating the number.
    duel->m_nMAXTime = 3;
    // The order matters: ShownView() returns an index into this list, and the tests compare it
    // with PVPDlg::kViewSearch, kViewFight and kViewPrompt.
    for (const char* name : {"Search", "Fight", "Prompt", "Result"}) duel->m_gObject.push_back(Object(name));
    duel->m_gHide = {Object("PlayHud")};
    duel->m_gPVP = Object("Hud");
    duel->m_gInfo = Object("Info");
    duel->m_gPos = {Object("MyPos"), Object("RivalPos")};
    // Entry 0 is the player's starting place and entry 1 the opponent's. The opponent's y of 20
    // differs from the height it is expected to get, so the introduction test can tell that the
    // marker gives it x and z but not y.
    duel->m_gPos[0]->transform().setPosition({100.0f, 70.0f, 40.0f});
    duel->m_gPos[1]->transform().setPosition({150.0f, 20.0f, 200.0f});
    for (int i = 0; i < 2; ++i) {
      engine::render::Camera& cam =
          SceneObject::create("Cam" + std::to_string(i), root.get())->addComponent<engine::render::Camera>();
      cam.transform().setPosition({0.0f, 80.0f, kCamZ[i]});
      duel->m_gCamera.push_back(Ref<engine::render::Camera>(&cam));
    }
    // The second camera alone gets a ZRLookAt, which the introduction is expected to aim at the
    // opponent.
    duel->m_gCamera[1]->object().addComponent<ZRLookAt>();
    // The scene keeps the HUD, the info panel and the cameras hidden until a duel shows them.
    for (SceneObject* hidden :
         {duel->m_gPVP.get(), duel->m_gInfo.get(), &duel->m_gCamera[0]->object(), &duel->m_gCamera[1]->object()}) {
      hidden->setActive(false);
    }
    // Entry 0 is shown after a win and entry 1 after a loss, so swapping them would turn the
    // result around.
    duel->m_gResult = {Object("WinPicture"), Object("LossPicture")};
    duel->m_kCount = Text("Count");
    duel->m_kTimerText = Text("Timer");
    duel->m_kMyHP = Ref<engine::ui::Slider>(&Child<engine::ui::Slider>(duel->object(), "MyHP"));
    duel->m_kTgHP = Ref<engine::ui::Slider>(&Child<engine::ui::Slider>(duel->object(), "RivalHP"));
    duel->m_gImage = Object("Shaken");
    duel->m_bCloseBtn = Object("CloseButton");
    // Two frames let the new objects start up. Whatever they sent is then dropped, so that
    // Searches() begins at 0 and the first search of a test is number 1.
    h.step(2);
    wire->sent.clear();
  }
  // These values are static and outlive the fixture. Without the reset, the number of won duels or
  // a selected opponent would carry over into the next test.
  ~Duel() override {
    ZRGlobal::g_bStopHeroCamera = true;
    PVPDlg::m_nPVPCount = 0;
    ZRObject::g_kSelectObject = nullptr;
  }

  Ref<SceneObject> Object(const std::string& name) { return SceneObject::create(name, &duel->object(), true); }
  Ref<engine::ui::Text> Text(const std::string& name) {
    return Ref<engine::ui::Text>(&Child<engine::ui::Text>(duel->object(), name));
  }
  engine::services::FakeAds& Ads() {
    return *std::dynamic_pointer_cast<engine::services::FakeAds>(h.rt.services().ads);
  }
  // Adds one for each advert shown at the rewarded placement since the fixture was built, so tests
  // compare running totals and not single closes.
  int RewardAds() {
    int n = 0;
    for (const auto& s : Ads().shows()) n += s.placement == "rewardedVideo";
    return n;
  }

  // Counts the requests since wire->sent was last cleared, not since the window opened, so the
  // numbers given to Answer() start again at 1 after a clear.
  std::size_t Searches() const { return SentTo(*wire, kSearch).size(); }
  // Waits for search request n (1-based) and answers it.
  void Answer(std::size_t n, const Json& reply) {
    // A failed wait leaves this helper but not the calling test, which goes on to its next
    // statement.
    ASSERT_TRUE(h.stepUntil([&] { return Searches() >= n; })) << "search " << n;
    Json doc = reply;
    // The reply repeats the request's own Func, by which the link can match the two. Request n is
    // at index n - 1.
    doc["Func"] = SentTo(*wire, kSearch)[n - 1]["Func"];
    link->OnReceive(Frame(doc));
    h.step();
  }
  static Json Found(int id) { return Json{{"Result", "ok"}, {"id", id}}; }
  // The opponent's record has arrived.
  ZRFightUser* Arrive() {
    // The function returns a pointer, so the ASSERT macros, which need a void return, can't be
    // used. A missing opponent is reported by EXPECT_NE and returned as null, which callers check
    // before using it.
    ZRFightUser* target = duel->m_gTarget.get();
    EXPECT_NE(target, nullptr);
    if (target == nullptr) return nullptr;
    target->m_gTemplatePVPAI = pilot;
    if (target->KPower() == nullptr) target->KPower(target->object().getComponent<ZRPower>());
    // This flag lets the search go on, so the pilot and the power above have to be in place before
    // the next frame runs.
    target->m_bReceiveEnd = true;
    return target;
  }
  // Gives the index of the active view group, or -1 when none is active. Two active groups fail
  // the expectation, and the later index is returned.
  int ShownView() const {
    int shown = -1;
    for (std::size_t i = 0; i < duel->m_gObject.size(); ++i) {
      if (duel->m_gObject[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one view group at a time";
        shown = static_cast<int>(i);
      }
    }
    return shown;
  }
  // The window opened, an opponent found, the map loaded and the introduction over.
  ZRFightUser* ToFight() {
    duel->Open();
    // Requests of earlier duels stay in the list, so the one awaited is the next after those
    // already sent: with 2 sent, number 3. This relies on the request leaving in a frame after
    // Open() and not inside it.
    Answer(Searches() + 1, Found(kRival));
    ZRFightUser* target = Arrive();
    // The limit of 60 * 15 steps has to cover the map load and the whole countdown as well as the
    // wait for the record.
    EXPECT_TRUE(h.stepUntil([&] { return play->m_bGamePlay; }, 60 * 15)) << "the fight did not start";
    return target;
  }
  // The result prompt pressed; the report sent is returned.
  Json ToReport() {
    EXPECT_TRUE(h.stepUntil([&] { return ShownView() == PVPDlg::kViewPrompt; }, 120));
    duel->CloseEnd();
    // The wait ends as soon as any report is on the wire. A test with several duels therefore has
    // to clear wire->sent before each, or the previous report would be taken for the new one.
    EXPECT_TRUE(h.stepUntil([&] { return !SentTo(*wire, kReport).empty(); }, 180));
    const std::vector<Json> sent = SentTo(*wire, kReport);
    return sent.empty() ? Json() : sent.back();
  }
  // Reads the object's own flag, so a closed parent window doesn't make its children count as
  // hidden.
  bool Shown(const Ref<SceneObject>& o) const { return o->activeSelf(); }
};

// --- The search ------------------------------------------------------------------------------

TEST_F(Duel, AFoundOpponentIsMadeSelectedAndTheDuelGoesOnOnceItsRecordArrived) {
  duel->Open();
  EXPECT_TRUE(duel->IsShow());
  EXPECT_EQ(ShownView(), PVPDlg::kViewSearch);
  EXPECT_FALSE(Shown(duel->m_gHide[0]));
  EXPECT_FALSE(Shown(duel->m_bCloseBtn));
  Answer(1, Found(kRival));

  ZRFightUser* target = duel->m_gTarget.get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(duel->m_nTargetUser, kRival);
  EXPECT_EQ(users->GetUser(kRival), target);
  EXPECT_EQ(ZRObject::g_kSelectObject.get(), target);
  // Without its record the search goes on waiting.
  h.stepSeconds(3.0f);
  // The record is missing for three seconds, yet the view stays and no second request goes out: a
  // found opponent is waited for, not searched again.
  EXPECT_EQ(ShownView(), PVPDlg::kViewSearch);
  EXPECT_EQ(Searches(), 1u);

  Arrive();
  h.stepSeconds(1.1f);
  EXPECT_EQ(ShownView(), PVPDlg::kViewFight);
  EXPECT_EQ(play->m_nWType, GamePlay::WTYPE::PVP);
}

TEST_F(Duel, RepliesNamingNoOpponentRetryEveryTenSecondsAndTheThirdEndsAtTheMessageBox) {
  // An empty scene under this name gives the message box's restart something to load.
  h.rt.scenes().registerScene("Start", [](engine::Scene&) {});
  duel->Open();
  // The three forms of "no opponent": the player's own ID, the ID 0, and a failed result without
  // an ID.
  const Json replies[] = {Found(kOwnID), Found(0), Json{{"Result", "fail"}}};
  for (std::size_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    Answer(n, replies[n - 1]);
    EXPECT_EQ(duel->m_gTarget.get(), nullptr);
    EXPECT_TRUE(users->m_kList.empty());
    h.stepSeconds(9.5f);
    EXPECT_EQ(Searches(), n) << "no new request before ten seconds";
    EXPECT_FALSE(box->IsShow());
    // 9.5 s and 0.6 s make 10.1 s, just past the retry time. After replies 1 and 2 a new request
    // follows, which the next Answer() waits for. After reply 3 the message box opens instead.
    h.stepSeconds(0.6f);
  }
  EXPECT_EQ(Searches(), 3u);
  ASSERT_TRUE(box->IsShow());
  EXPECT_EQ(box->m_Title->text(), "서버연결 실패");
  EXPECT_EQ(box->m_Message->text(), "서버 접속 에라입니다.");
  // One more full retry period passes, so a routine still running would have sent a fourth
  // request.
  h.stepSeconds(10.5f);
  EXPECT_EQ(Searches(), 3u) << "the duel routine ended";

  EXPECT_FALSE(h.rt.scenes().loadPending());
  box->Click_Close();
  EXPECT_TRUE(h.rt.scenes().loadPending()) << "the box's button restarts from the scene \"Start\"";
}

// --- The map ---------------------------------------------------------------------------------

TEST_F(Duel, AMapThatDoesNotLoadInFourSecondsAndNoMapsAtAllCloseTheDuelWithFileError) {
  // One error covers both cases, since the empty map list names no file to read.
  h.expectErrors(1);  // the missing map file
  struct Case {
    std::vector<int> maps;
    float before;  // seconds after which the duel is still open
  };
  // The missing map is checked at 3.5 s, still open, and at 4.5 s, closed, which brackets the
  // four-second limit. With an empty list there is nothing to wait for, so the duel has to be
  // closed within the first second.
  for (const Case& c : {Case{{kMissingMap}, 3.5f}, Case{{}, 0.0f}}) {
    SCOPED_TRACE(c.maps.size());
    toasts.clear();
    duel->MAPARRAY = c.maps;
    duel->Open();
    Answer(Searches() + 1, Found(kRival));
    Arrive();
    ASSERT_TRUE(h.stepUntil([&] { return ShownView() == PVPDlg::kViewFight; }, 120));
    h.stepSeconds(c.before);
    // Skipped for the empty list, where the duel may already have closed by this point.
    if (c.before > 0.0f) {
      EXPECT_TRUE(duel->IsShow());
      EXPECT_TRUE(toasts.empty());
    }
    h.stepSeconds(1.0f);
    EXPECT_FALSE(duel->IsShow());
    EXPECT_EQ(toasts, std::vector<std::string>{"File Error!"});
    EXPECT_FALSE(play->IsShow()) << "the play page is closed";
    EXPECT_TRUE(Shown(duel->m_gHide[0]));
    // Two further seconds would let a leftover routine start the fight after the window has
    // closed.
    h.stepSeconds(2.0f);
    EXPECT_FALSE(play->m_bGamePlay) << "no routine of the window runs on";
  }
}

// --- The introduction ------------------------------------------------------------------------

TEST_F(Duel, TheIntroductionCountsSevenToZeroWhileTheCamerasTravelAndPlacesBothShips) {
  duel->Open();
  Answer(1, Found(kRival));
  ZRFightUser* target = Arrive();
  ASSERT_NE(target, nullptr);
  EXPECT_FALSE(Shown(duel->m_gPVP));
  ASSERT_TRUE(h.stepUntil([&] { return Shown(duel->m_gInfo); }, 60 * 8));
  EXPECT_TRUE(Shown(duel->m_gPVP));
  EXPECT_TRUE(duel->m_gCamera[0]->object().activeSelf());
  EXPECT_TRUE(ZRGlobal::g_bStopHeroCamera);
  // x and z come from the opponent's marker, while y is the fixed duel height and not the marker's
  // 20. The player's ship, checked next, takes its marker's position unchanged.
  EXPECT_EQ(target->transform().position(), (engine::Vec3{150.0f, ZRFightUser::kDuelHeight, 200.0f}));
  EXPECT_EQ(hero->transform().position(), (engine::Vec3{100.0f, 70.0f, 40.0f}));
  EXPECT_EQ(duel->m_gCamera[1]->object().getComponent<ZRLookAt>()->m_gTarget.get(), &target->object());
  EXPECT_EQ(duel->m_szTargetname, target->GetName());

  std::vector<std::string> counts;
  // Reads the count in each frame while the panel is shown and keeps it only when it changes, so
  // the list holds the order of the numbers and not their duration.
  while (Shown(duel->m_gInfo)) {
    const std::string now = duel->m_kCount->text();
    if (counts.empty() || counts.back() != now) counts.push_back(now);
    h.step();
    // Eight entries are expected, 7 down to 0. A count that runs on past nine entries stops the
    // test here.
    ASSERT_LT(counts.size(), 10u);
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_FALSE(ZRGlobal::g_bStopHeroCamera);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(duel->m_gCamera[i]->object().activeSelf());
    // The cameras travel ten units in opposite directions: the first from 40 to 30, the second
    // from -20 to -10.
    EXPECT_NEAR(duel->m_gCamera[i]->transform().position().z, kCamZ[i] + (i == 0 ? -10.0f : 10.0f), 1e-3f);
  }
  // The fight has to start within ten steps of the panel's disappearance. The two flags below are
  // expected to be off from then on.
  ASSERT_TRUE(h.stepUntil([&] { return play->m_bGamePlay; }, 10));
  EXPECT_FALSE(debug->m_bMusuk);
  EXPECT_FALSE(hero->m_bYudotan);
}

// --- The fight -------------------------------------------------------------------------------

struct Outcome {
  // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* name;
  // How the fight ends. LastFrame is also a destroyed opponent, but right before the time runs
  // out.
  enum How { Destroyed, Died, TimeOut, LastFrame } how;
  float mine, theirs;  // hit-point rates during the fight
  bool win;
  const char* toast;  // null: none
};

// Adds the outcome parameter to the duel fixture, so each outcome runs with freshly built windows
// and managers.
struct Fight : Duel, ::testing::WithParamInterface<Outcome> {};

TEST_P(Fight, EndsAsDecidedAndReportsTheResult) {
  const Outcome& c = GetParam();
  ZRFightUser* target = ToFight();
  ASSERT_NE(target, nullptr);
  // ToFight() returns in the step in which the fight is first seen running, so this is the test's
  // own reckoning of the time-out.
  const float fEnd = engine::Time::now() + static_cast<float>(duel->m_nMAXTime);
  hero->KPower()->FhpRate(c.mine);
  target->KPower()->FhpRate(c.theirs);
  // The hit-point bars follow the ships' rates in the window's own update, which needs a few
  // frames to run.
  h.step(3);
  EXPECT_FLOAT_EQ(duel->m_kMyHP->value, c.mine);
  EXPECT_FLOAT_EQ(duel->m_kTgHP->value, c.theirs);

  switch (c.how) {
    case Outcome::Destroyed:
      users->CloseUser(kRival);
      break;
    case Outcome::Died:
      hero->m_bDieFlag = true;
      break;
    case Outcome::TimeOut:
      // The three steps above have already used part of the time, so a full m_nMAXTime from here
      // surely passes the end.
      h.stepSeconds(static_cast<float>(duel->m_nMAXTime));
      break;
    case Outcome::LastFrame:
      while (fEnd - engine::Time::now() > 2.5f / 60.0f) h.step();
      // Less than 2.5 frames of fight are left here. The rates are 0.1 against 0.9, so a decision
      // by time would be a loss; the expected win shows that the destruction counts even this
      // late.
      users->CloseUser(kRival);
      break;
  }
  h.step(2);
  EXPECT_FALSE(play->m_bGamePlay);
  EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
  if (c.how == Outcome::Destroyed || c.how == Outcome::LastFrame) {
    // The opponent's bar has to drop to 0 although its rate was 0.9 when it was removed. The
    // player's bar does the same on death.
    EXPECT_FLOAT_EQ(duel->m_kTgHP->value, 0.0f);
  }
  if (c.how == Outcome::Died) {
    EXPECT_FLOAT_EQ(duel->m_kMyHP->value, 0.0f);
  }
  // A toast together with a win occurs only when the opponent was destroyed. A win on time, such
  // as 0.7 against 0.4, leaves the count at 0.
  EXPECT_EQ(PVPDlg::m_nPVPCount, c.toast != nullptr && c.win ? 1 : 0) << "only a destroyed opponent counts";

  const Json report = ToReport();
  EXPECT_EQ(duel->m_bResult, c.win);
  EXPECT_EQ(Shown(duel->m_gResult[0]), c.win);
  EXPECT_EQ(Shown(duel->m_gResult[1]), !c.win);
  // The default of -1 matches neither result, so a report without the field fails for wins and
  // losses alike.
  EXPECT_EQ(report.value("Win", -1), c.win ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Fight,
    ::testing::Values(Outcome{"OpponentDestroyed", Outcome::Destroyed, 0.3f, 0.9f, true, kWinToast},
                      Outcome{"PlayerDied", Outcome::Died, 0.9f, 0.2f, false, kLossToast},
                      Outcome{"TimeOutOpponentAhead", Outcome::TimeOut, 0.5f, 0.8f, false, nullptr},
                      Outcome{"TimeOutEqualRates", Outcome::TimeOut, 0.6f, 0.6f, true, nullptr},
                      Outcome{"TimeOutPlayerAhead", Outcome::TimeOut, 0.7f, 0.4f, true, nullptr},
                      Outcome{"DestroyedInTheLastFrame", Outcome::LastFrame, 0.1f, 0.9f, true, kWinToast}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// --- The report ------------------------------------------------------------------------------

TEST_F(Duel, TheReportsReplySetsWalletRankPointsAndRankingOnlyOnOkAndTheCloseButtonAlwaysFollows) {
  struct Case {
    int grade;
    const char* result;
    int rankPoint, ranking, gold;  // expected afterwards
  };
  // The beginner ranking holds only the player's own row: rank 1.
  ranking->m_kCHODATAByHero = std::make_shared<RankingDlg::CHODATA>();
  ranking->m_kCHODATAByHero->Id = kOwnID;
  ranking->m_kChoboDB = {ranking->m_kCHODATAByHero};
  const Json coins = Json::array({5, 100, 7, 0});
  wallet->SetData(&coins);
  // With grade 3 the reply's ranking of 42 is taken. With grade 0 the place in the beginner
  // ranking, 1, is used instead, while points and gold still come from the reply. A failed reply
  // leaves the starting 20, 9 and 100.
  for (const Case& c : {Case{3, "ok", 55, 42, 900}, Case{0, "ok", 55, 1, 900}, Case{3, "fail", 20, 9, 100}}) {
    SCOPED_TRACE(std::to_string(c.grade) + c.result);
    profile->m_nGrade = c.grade;
    profile->m_nRankPoint = 20;
    profile->m_nRanking = 9;
    wallet->SetData(&coins);
    // Starts the request numbering again, so that Answer(1) and ToReport() see this round's
    // messages and not the last round's.
    wire->sent.clear();
    // The first round opens the window. It stays open after a result, so later rounds go on from
    // there through OnContinuGame().
    if (duel->IsShow()) {
      duel->OnContinuGame();
      Answer(1, Found(kRival));
      Arrive();
      ASSERT_TRUE(h.stepUntil([&] { return play->m_bGamePlay; }, 60 * 15));
    } else {
      ASSERT_NE(ToFight(), nullptr);
    }
    users->CloseUser(kRival);
    const Json report = ToReport();
    EXPECT_EQ(report.value("Win", -1), 1);
    h.step(30);
    // Thirty steps pass without a reply, so a button shown merely by elapsed time in that span
    // would fail here.
    EXPECT_FALSE(Shown(duel->m_bCloseBtn)) << "the close button waits for the reply";
    link->OnReceive(Frame(Json{{"Func", report["Func"]},
                               {"Result", c.result},
                               {"Coins", Json::array({5, 900, 7, 0})},
                               {"RankPoint", 55},
                               {"Ranking", 42}}));
    h.step(2);
    // Expected after the failed reply as well, since otherwise the player could not leave the
    // window.
    EXPECT_TRUE(Shown(duel->m_bCloseBtn));
    EXPECT_EQ(profile->m_nRankPoint, c.rankPoint);
    EXPECT_EQ(profile->m_nRanking, c.ranking);
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), c.gold);
  }
  // All three opponents were destroyed, and the round with the failed reply counts too: the count
  // doesn't depend on the server's answer.
  EXPECT_EQ(PVPDlg::m_nPVPCount, 3);
}

// --- Leaving ---------------------------------------------------------------------------------

TEST_F(Duel, OnlyLostDuelsAfterTheFirstPlayAnAdvertWhenTheWindowCloses) {
  struct Case {
    bool won;
    int adverts;  // in all, after this close
  };
  // The totals run 0, 1, 1, 2: the first loss is free, the second plays an advert, the win adds
  // none, and the next loss plays one again.
  for (const Case& c : {Case{false, 0}, Case{false, 1}, Case{true, 1}, Case{false, 2}}) {
    duel->Open();
    h.step();
    // The result is written straight into the window after its first frame, so no duel has to be
    // fought for each case.
    duel->m_bResult = c.won;
    duel->Close();
    EXPECT_FALSE(duel->IsShow());
    EXPECT_TRUE(profile->m_bFirstData[PVPDlg::kFirstUseFlag]);
    EXPECT_TRUE(Shown(duel->m_gHide[0]));
    EXPECT_EQ(RewardAds(), c.adverts) << c.won;
    // The advert closed the connection; it comes back.
    h.stepSeconds(0.6f);
    // The link has to be connected again before the next round, whose Open() starts a new search.
    wire->connected = true;
    link->OnReceive(Frame(Json{{"Func", "Connectok"}}));
    h.step(3);
  }
}

TEST_F(Duel, TheEntryWindowOpensTheDuelAtOnceOrAfterTheAdvertAndLeadsToTheRankings) {
  start->Open();
  start->OnTicket();
  EXPECT_TRUE(duel->IsShow());
  EXPECT_FALSE(start->IsShow());
  duel->Close();

  start->Open();
  start->OnAD();
  // Exactly one advert also shows that closing the duel opened by the ticket played none.
  EXPECT_EQ(RewardAds(), 1);
  EXPECT_FALSE(duel->IsShow()) << "the advert comes first";
  h.stepSeconds(0.6f);
  wire->connected = true;
  link->OnReceive(Frame(Json{{"Func", "Connectok"}}));
  // The advert interrupts the connection, so the test restores it first and then gives the duel up
  // to 60 steps to open.
  ASSERT_TRUE(h.stepUntil([&] { return duel->IsShow(); }, 60));
  EXPECT_FALSE(start->IsShow());
  duel->Close();

  start->Open();
  start->OnRanking();
  EXPECT_FALSE(start->IsShow());
  EXPECT_TRUE(ranking->IsShow());
  ranking->Close();
  EXPECT_TRUE(start->IsShow()) << "the rankings' close reopens the entry window";
}

}  // namespace
