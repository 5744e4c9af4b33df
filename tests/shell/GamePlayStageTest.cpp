// The play page's stage entries, its set-up and the stage run, on the stepped clock: the modes
// and their flags, the usage codes, the camera distance, the clock with its pause and its colour,
// kills, the boss and the win, the mining run's end, losses, the event unit and the win reply.
// The dialogs are stand-ins in the page's slots; the server link runs over a fake TCP client.
#include "shell/GamePlay.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "engine/net/fake_tcp_client.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/scene_look.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/services/analytics.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "shell/Game_App.hpp"
#include "shell/register_types.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/register_types.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/weapons/ZRMissile.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::net::FakeTcpClient;
using WTYPE = GamePlay::WTYPE;
using CB = GamePlay::CBFunction;
using Kind = engine::services::RecordingAnalytics::Kind;

// Base of every test below. It builds a complete shell scene in the stepped harness, swaps the
// global dialog hooks for counters and connects the server link to a fake TCP client. The raw
// pointers point at components owned by scene objects, so they are valid only while those objects
// live. The saved copies are member initialisers, so they are taken before the constructor body
// overwrites the globals.
struct Stage : ::testing::Test {
  // Static because the constructor calls it to build h, before the rest of the fixture exists.
  static engine::test::HarnessOptions Options(float dt) {
    engine::test::HarnessOptions options;
    options.registrations = {foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes,  net::registerTypes,        ui::registerTypes,
                             shell::registerTypes};
    options.frameDelta = dt;
    return options;
  }

  // Declared first, so it is destroyed last: the scene references declared after it are released
  // while the runtime still exists.
  engine::test::Harness h;
  std::shared_ptr<engine::services::RecordingAnalytics> analytics =
      std::make_shared<engine::services::RecordingAnalytics>();
  const GamePlay::Services savedDialogs = GamePlay::g_kServices;
  const ZRMobManager::Services savedWaves = ZRMobManager::g_kServices;
  const int savedTimes[3] = {ZRGlobal::WAR_TIME, ZRGlobal::PARMING_TIME, ZRGlobal::MULTI_TIME};
  Ref<SceneObject> root;
  ZRArrayManager* data = nullptr;
  ZRDebugManager* debug = nullptr;
  ZRMapManager* map = nullptr;
  ZRHeroManager* profile = nullptr;
  ZRInvenManager* inven = nullptr;
  ZRSocketManager* link = nullptr;
  FakeTcpClient* tcp = nullptr;
  ZRHero* hero = nullptr;
  ZRPower* power = nullptr;
  GamePlay* page = nullptr;
  Ref<SceneObject> mobDir, target, autoButton, war, parming, multi, single;
  engine::ui::Text* clock = nullptr;
  engine::ui::Text* kills = nullptr;
  engine::ui::Slider* slider = nullptr;

  // What the stand-in dialogs were asked.
  int results = 0, fails = 0, parmingStarts = 0, parmingEnds = 0, asks = 0, bags = 0, inventoryCloses = 0, tips = 0;
  CB result1, result2, failClose, parmingContinue, parmingEndClose;
  std::vector<std::pair<int, int>> quests;

  // The default frame of 0.125 s is an exact binary fraction, so clock values add up without
  // rounding and tests may compare them with EXPECT_EQ.
  explicit Stage(float dt = 0.125f) : h{Options(dt)} {
    h.rt.services().analytics = analytics;
    // Has to be set before Connect below, which is what makes the client. Ownership passes to the
    // caller; tcp is only a view for delivering replies and reading what was sent.
    ZRSocketManager::g_MakeClient = [this] {
      auto c = std::make_unique<FakeTcpClient>();
      tcp = c.get();
      return c;
    };
    root = SceneObject::create("ZRMainGame");
    data = &Make<ZRArrayManager>("Array");
    data->m_kStageDataList.resize(12);
    for (int n = 1; n <= 12; ++n) {
      auto& row = data->m_kStageDataList[static_cast<std::size_t>(n - 1)];
      row.m_nStage = n;
      // Six stages to a planet: stages 1 to 6 give planet 1, for example (6 - 1) / 6 + 1 = 1, and
      // stages 7 to 12 give planet 2.
      row.m_nPlanetID = (n - 1) / 6 + 1;
      // A non-zero count keeps a stage from being won at once; tests that want an immediate win
      // set it to 0.
      row.m_nCount1 = 5;
    }
    Make<ZRResourceManager>("Resources");
    debug = &Make<ZRDebugManager>("ZRDebugManager");
    map = &Make<ZRMapManager>("ZRMapManager");
    profile = &Make<ZRHeroManager>("ZRHeroManager");
    profile->m_nStageNumber = 1;
    inven = &Make<ZRInvenManager>("ZRInvenManager");
    Game_App& app = Make<Game_App>("Game_App");
    mobDir = SceneObject::create("MobDir", root.get());
    app.m_gMobDir = mobDir;
    link = &Make<ZRSocketManager>("ZRSocketManager");

    Ref<SceneObject> ship = SceneObject::create("Hero");
    hero = &ship->addComponent<ZRHero>();
    power = &ship->addComponent<ZRPower>();
    ship->addComponent<ZRAction>();
    power->m_nHp = 100;
    power->SetHP(100);
    hero->KPower(power);
    profile->m_gHero = hero;

    Ref<SceneObject> o = SceneObject::create("GamePlay");
    page = &o->addComponent<GamePlay>();
    clock = &SceneObject::create("Clock", o.get(), true)->addComponent<engine::ui::Text>();
    Ref<SceneObject> box = SceneObject::create("KillBox", o.get(), true);
    kills = &SceneObject::create("Kills", box.get(), true)->addComponent<engine::ui::Text>();
    slider = &SceneObject::create("Slider", o.get(), true)->addComponent<engine::ui::Slider>();
    target = SceneObject::create("CameraTarget", o.get());
    autoButton = SceneObject::create("Auto", o.get());
    war = SceneObject::create("War", o.get());
    parming = SceneObject::create("Parming", o.get());
    multi = SceneObject::create("Multi", o.get());
    single = SceneObject::create("Single", o.get());
    page->m_kTimerPro = clock;
    page->m_kPercent = kills;
    page->m_kSlier = slider;
    page->m_gTarget = target;
    page->m_gAutoObject = autoButton;
    page->m_gWar = {war};
    page->m_gParming = {parming};
    page->m_gMulti = {multi};
    page->m_gSingle = {single};
    page->m_kMultiSkyMat = std::make_shared<engine::render::Material>();

    // A reference, so the assignments below change the global hooks themselves. The lambdas
    // capture this fixture, which is why the destructor has to put the saved hooks back.
    GamePlay::Services& s = GamePlay::g_kServices;
    s.ShowStageResult = [this](CB a, CB b) {
      ++results;
      result1 = std::move(a);
      result2 = std::move(b);
    };
    s.ShowFailStage = [this](CB c) {
      ++fails;
      failClose = std::move(c);
    };
    s.ShowParmingStart = [this](CB c) {
      ++parmingStarts;
      parmingContinue = std::move(c);
    };
    s.ShowParmingEnd = [this](CB c) {
      ++parmingEnds;
      parmingEndClose = std::move(c);
    };
    s.ShowAskAutoParming = [this] { ++asks; };
    s.CloseGard = [] {};
    s.CloseInventory = [this] { ++inventoryCloses; };
    s.RefreshInventory = [] {};
    s.ShowTempInven = [this] { ++bags; };
    s.CheckUpdateData = [this](int q, int a) { quests.emplace_back(q, a); };
    ZRMobManager::g_kServices.ShowTip = [this](const std::string&) { ++tips; };

    // Plays the server's side of the handshake: the connect succeeds, then a Connectok frame
    // arrives and one frame of stepping lets the link take it. The login flag is set by hand, and
    // whatever was sent so far is dropped so that Sent() starts with the test's own requests.
    link->Connect("game.example");
    EXPECT_TRUE(tcp->deliverConnect(true));
    EXPECT_TRUE(tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}})));
    h.step();
    link->m_bLogined = true;
    tcp->clearSent();
  }
  // Everything reset here is static and would carry over into the next test. The body runs before
  // the members are destroyed, so the harness is torn down with the saved hooks in place, not with
  // lambdas that point into this fixture.
  ~Stage() override {
    GamePlay::g_kServices = savedDialogs;
    ZRMobManager::g_kServices = savedWaves;
    ZRSocketManager::g_MakeClient = nullptr;
    ZRGlobal::WAR_TIME = savedTimes[0];
    ZRGlobal::PARMING_TIME = savedTimes[1];
    ZRGlobal::MULTI_TIME = savedTimes[2];
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_bWarmode = false;
    ZRGlobal::g_GameStop = false;
    ZRGlobal::g_bStopHeroCamera = true;
    BaseUI::g_kOpenList.clear();
  }

  template <class T>
  T& Make(const char* name) {
    return SceneObject::create(name, root.get())->addComponent<T>();
  }
  // Takes the stage number, counted from 1 to 12, not the index. A 0 would become a huge index
  // through the unsigned cast.
  auto& Row(int n) { return data->m_kStageDataList[static_cast<std::size_t>(n - 1)]; }

  // A play of stage n in that mode set up at once, as an intro's end does. The wave manager runs
  // no waves unless bWaves: the kills are reported by the test.
  void Play(WTYPE mode, int n = 1, bool bWaves = false) {
    // Stage, mode and war flag are written first because BeginOpen sets the run up from them. The
    // flag follows bWaves and not the mode, so a WAR play started here normally runs with
    // g_bWarmode false, unlike one entered through Show(true).
    profile->m_nStageNumber = n;
    page->m_nWType = mode;
    ZRGlobal::g_bWarmode = bWaves;
    page->BeginOpen();
  }
  // Reports the deaths straight to the page, with no unit involved, then steps two frames so the
  // page can react to the new count.
  void Kill(int n) {
    for (int i = 0; i < n; ++i) page->SetDieDrone();
    h.step(2);
  }

  // The requests sent since the last call, after a few frames of sending.
  std::vector<Json> Sent() {
    // Reading also empties the list. A test that looks for two kinds of request from the same
    // stretch must keep the returned vector and filter it twice with Of.
    h.step(3);
    std::vector<Json> out;
    for (const engine::Bytes& f : tcp->sent()) out.push_back(Unframe(f));
    tcp->clearSent();
    return out;
  }
  static std::vector<Json> Of(const std::vector<Json>& docs, const std::string& file) {
    std::vector<Json> out;
    for (const Json& d : docs) {
      // The default empty string lets a request without a File entry simply fail to match instead
      // of throwing.
      if (d.value("File", std::string()) == "./file/" + file) out.push_back(d);
    }
    return out;
  }
  // Copies the request's Func into the answer, so pass the very request being answered. A failed
  // ASSERT here returns from this helper only; the calling test carries on.
  void Reply(Json doc, const Json& request) {
    doc["Func"] = request["Func"];
    ASSERT_TRUE(tcp->deliverReceive(Frame(doc)));
    h.step(2);
  }
  std::vector<engine::services::RecordingAnalytics::Record> LevelEnds() const {
    std::vector<engine::services::RecordingAnalytics::Record> out;
    for (const auto& r : analytics->records()) {
      if (r.kind == Kind::LevelEnd) out.push_back(r);
    }
    return out;
  }
  // Turns string and integer values alike into text, so callers compare with strings such as
  // "100". A missing name, or a value of another type, gives "(none)", which then shows in the
  // failure message.
  static std::string Param(const engine::services::RecordingAnalytics::Record& r, const std::string& name) {
    for (const auto& p : r.params) {
      if (p.name != name) continue;
      if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
      if (const auto* i = std::get_if<std::int64_t>(&p.value)) return std::to_string(*i);
    }
    return "(none)";
  }
  bool GroupAlive() const { return page->m_gMobManager.get() != nullptr; }
};

// Frames of a tenth of a second, for clock values that eighths step over: counting down from 40,
// eighths pass from 35.75 to 35.625 and never land on 35.7.
struct StageTenths : Stage {
  StageTenths() : Stage(0.1f) {}
};

TEST_F(Stage, EachEntrySetsItsModeAndFlagsAndThePvpPageOpensWithoutASetUp) {
  struct Case {
    const char* szName;
    std::function<void()> enter;
    WTYPE mode;
    bool bWar;
    bool bSetUp;  // the page opens set up, its run started
  };
  const Case cases[] = {
      {"Show war", [&] { page->Show(true); }, WTYPE::WAR, true, true},
      {"Show mining", [&] { page->Show(false); }, WTYPE::PARMING, false, false},
      {"ReShow", [&] { page->ReShow(); }, WTYPE::WAR, true, true},
      {"ShowPVP", [&] { page->ShowPVP(); }, WTYPE::PVP, true, false},
      {"GoParming", [&] { page->GoParming(); }, WTYPE::PARMING, false, false},
  };
  // With no kills needed, a war run starts its win at once. The three frames stepped after each
  // entry are only 0.375 s, still within the two seconds in which IsGamePlay stays true.
  Row(1).m_nCount1 = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    // Each case starts from values it must change: MULTI is no row's expected mode, and the war
    // flag is the reverse of the expected one. An entry that forgot to write them would fail
    // instead of passing on what the previous case left.
    page->m_bStarted = false;
    page->m_nWType = WTYPE::MULTI;
    ZRGlobal::g_bSingleGame = false;
    ZRGlobal::g_bWarmode = !c.bWar;
    page->NSelectBomb(2);
    kills->setText("untouched");
    clock->setText("");
    BaseUI::g_kOpenList.clear();
    parmingStarts = 0;
    inventoryCloses = 0;
    inven->CBUpdateEvent = nullptr;

    c.enter();
    h.step(3);
    EXPECT_EQ(page->m_nWType, c.mode);
    EXPECT_EQ(ZRGlobal::g_bWarmode, c.bWar);
    EXPECT_EQ(page->m_bStarted, c.bSetUp);
    EXPECT_EQ(page->IsGamePlay(), c.bSetUp);
    EXPECT_EQ(GroupAlive(), c.bSetUp);
    if (c.mode == WTYPE::PARMING) {
      // Mining waits for the start popup, whose continuation sets the run up.
      EXPECT_EQ(parmingStarts, 1);
      EXPECT_FALSE(page->IsShow());
      ASSERT_TRUE(parmingContinue);
      // Stands for the player confirming the popup. Until this call the page is hidden and not
      // started, which is why the mining rows have bSetUp false.
      parmingContinue();
      h.step(2);
      EXPECT_TRUE(page->m_bStarted);
      EXPECT_EQ(BaseUI::g_kOpenList.front(), 102);
    } else {
      EXPECT_TRUE(page->IsShow());
      EXPECT_TRUE(ZRGlobal::g_bSingleGame);
      EXPECT_EQ(page->NSelectBomb(), -1);
      EXPECT_GE(inventoryCloses, 1);
      EXPECT_TRUE(static_cast<bool>(inven->CBUpdateEvent));
    }
    // A real set-up in PVP mode logs code 104, as the table in the next test shows, so its absence
    // proves that ShowPVP opened the page without going through the set-up.
    if (c.mode == WTYPE::PVP) {
      // No set-up: no usage event, no kill text, no clock.
      EXPECT_EQ(std::count(BaseUI::g_kOpenList.begin(), BaseUI::g_kOpenList.end(), 104), 0);
      EXPECT_EQ(kills->text(), "untouched");
      EXPECT_EQ(clock->text(), "");
    }
    page->Close();
    h.step();
  }
}

TEST_F(Stage, TheSetUpLogsItsModeShowsItsPartsAndGivesABeginnerHomingInWarStagesOnly) {
  struct Case {
    WTYPE mode;
    bool bSingle;
    int nStagesDone;
    int nCode;
    bool bHoming;
    int nMaxTime;
    std::vector<SceneObject*> shown;
  };
  // Three different limits, so a set-up that took the wrong one shows up in m_nMaxTime.
  ZRGlobal::WAR_TIME = 111;
  ZRGlobal::PARMING_TIME = 222;
  ZRGlobal::MULTI_TIME = 333;
  const Case cases[] = {
      {WTYPE::WAR, true, 0, 101, true, 111, {war.get(), single.get()}},
      {WTYPE::WAR, true, 7, 101, false, 111, {war.get(), single.get()}},
      {WTYPE::PARMING, true, 0, 102, false, 222, {parming.get(), single.get()}},
      {WTYPE::MULTI, false, 0, 103, false, 333, {multi.get()}},
      {WTYPE::PVP, true, 0, 104, false, 100, {single.get()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.nStagesDone);
    profile->m_kStageList.clear();
    for (int n = 1; n <= c.nStagesDone; ++n) profile->m_kStageList[n] = 1;
    BaseUI::g_kOpenList.clear();
    quests.clear();
    bags = 0;
    // Starts as the opposite of what is expected, so the set-up has to switch homing both on and
    // off. The two WAR rows differ only in finished stages: none gives homing, seven does not.
    hero->m_bYudotan = !c.bHoming;
    // The PVP row expects exactly this 100 back: that mode has no limit of its own and leaves the
    // value alone.
    page->m_nMaxTime = 100;
    page->m_nTimeExtend = 3;
    ZRGlobal::g_bSingleGame = c.bSingle;
    ZRGlobal::g_nBombMul = 4;
    // All parts start visible, so those a row leaves out must be hidden by the set-up itself.
    for (SceneObject* o : {war.get(), parming.get(), multi.get(), single.get()}) o->setActive(true);

    Play(c.mode);
    EXPECT_EQ(BaseUI::g_kOpenList, (std::vector<int>{c.nCode, 2}));  // the event, then the page
    EXPECT_EQ(hero->m_bYudotan, c.bHoming);
    EXPECT_EQ(page->m_nMaxTime, c.nMaxTime);
    EXPECT_EQ(page->m_nTimeExtend, 0);
    EXPECT_EQ(ZRGlobal::g_nBombMul, 1);
    EXPECT_TRUE(page->IsShow());
    for (SceneObject* o : {war.get(), parming.get(), multi.get(), single.get()}) {
      const bool want = std::find(c.shown.begin(), c.shown.end(), o) != c.shown.end();
      EXPECT_EQ(o->activeSelf(), want) << o->name();
    }
    // The mining bag shows in mining and in the world; the world counts quest 9.
    EXPECT_EQ(bags, c.mode == WTYPE::PARMING || c.mode == WTYPE::MULTI ? 1 : 0);
    const std::vector<std::pair<int, int>> quest9{{9, 1}};
    EXPECT_EQ(quests, (c.bSingle ? std::vector<std::pair<int, int>>() : quest9));
    if (c.mode == WTYPE::MULTI) {
      EXPECT_EQ(engine::render::SceneLook::current().sky, page->m_kMultiSkyMat);
    }
    EXPECT_EQ(GroupAlive(), c.mode == WTYPE::WAR || c.mode == WTYPE::PARMING);
    page->Close();
    h.step();
  }
}

TEST_F(Stage, TheStoredCameraDistanceIsAppliedAtEverySetUpAndOutlastsARestart) {
  page->m_fMax = 30.0f;
  for (float stored : {0.5f, 0.2f}) {
    SCOPED_TRACE(stored);
    h.rt.preferences().setFloat("CameraCtrl", stored);
    // An arbitrary starting place. Two seconds into the run the target must be near 0, so the
    // set-up cannot have kept the 9; the stored distance is reached by 3.25 s.
    target->transform().setLocalPosition({0, 0, 9});
    Play(WTYPE::WAR);
    EXPECT_FLOAT_EQ(slider->value, stored);
    h.stepSeconds(2.0f);
    EXPECT_NEAR(target->transform().localPosition().z, 0.0f, 0.3f);
    h.stepSeconds(1.25f);
    EXPECT_NEAR(target->transform().localPosition().z, 30.0f * stored, 1e-3f);
    page->Close();
    h.step();
  }
  ASSERT_TRUE(h.rt.preferences().save());
  // A second Preferences object on the same folder can only know the value from the saved file,
  // which is how a restart is imitated. It expects 0.2, the last value the loop stored.
  const engine::platform::Preferences again(h.rt.preferences().file().parent_path());
  EXPECT_FLOAT_EQ(again.getFloat("CameraCtrl"), 0.2f);
}

TEST_F(StageTenths, APauseOfTenSecondsWith35Point7LeftResumesAt35) {
  ZRGlobal::WAR_TIME = 40;
  Play(WTYPE::WAR);
  // m_fPastTime holds the time left, not the time gone. The test for more than 0 skips the frames
  // before the clock has been filled, when the second condition alone would already be true.
  ASSERT_TRUE(h.stepUntil([&] { return page->m_fPastTime > 0.0f && page->m_fPastTime <= 35.7f + 1e-3f; }));
  EXPECT_NEAR(page->m_fPastTime, 35.7f, 1e-3f);
  ZRGlobal::g_GameStop = true;
  h.stepSeconds(10.0f);
  // The pause keeps the remaining time in the integer m_nMaxTime, so 35.7 becomes 35. The clock
  // goes on from there: 35.0 - 0.1 = 34.9, and the display cuts that down to 00:34. The 0.7 s are
  // lost.
  EXPECT_EQ(page->m_nMaxTime, 35);
  EXPECT_NEAR(page->m_fPastTime, 35.7f, 1e-3f);  // the clock stood still
  EXPECT_TRUE(page->IsGamePlay());
  ZRGlobal::g_GameStop = false;
  h.step();
  EXPECT_NEAR(page->m_fPastTime, 34.9f, 1e-3f);  // from the whole second, one frame on
  EXPECT_EQ(clock->text(), "00:34");
}

// Pins the limit as strict: 20.0 is still white and the next frame, 19.875, is red. The exact
// comparisons rely on the 0.125 s frame.
TEST_F(Stage, TheClockIsWhiteAtTwentySecondsAndRedBelow) {
  ZRGlobal::WAR_TIME = 21;
  Play(WTYPE::WAR);
  ASSERT_TRUE(h.stepUntil([&] { return page->m_fPastTime > 0.0f && page->m_fPastTime <= 20.0f; }));
  EXPECT_EQ(page->m_fPastTime, 20.0f);
  EXPECT_EQ(clock->text(), "00:20");
  EXPECT_EQ(clock->color, engine::Color::white());
  h.step();
  EXPECT_EQ(page->m_fPastTime, 19.875f);
  EXPECT_EQ(clock->color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(Stage, AStageIsWonWhenItsPathUnitsAndItsBossAreDestroyed) {
  struct Case {
    int c1, c2, c3, c4;
    int nToWin;
  };
  // Only path units and one boss are ever made: the other counts cannot hold a win back.
  for (const Case& c : {Case{11, 0, 0, 1, 12}, Case{3, 4, 5, 0, 3}, Case{2, 0, 0, 3, 3}}) {
    SCOPED_TRACE(c.nToWin);
    auto& row = Row(2);
    row.m_nCount1 = c.c1;
    row.m_nCount2 = c.c2;
    row.m_nCount3 = c.c3;
    row.m_nCount4 = c.c4;
    debug->m_bMusuk = false;
    Play(WTYPE::WAR, 2);
    h.step(2);
    ZRMobManager* waves = page->kMobManager.get();
    ASSERT_NE(waves, nullptr);
    // Brings the count to two short of the total, so the next kill is the one that calls the boss.
    // For a total of 12 the steps are 10, 11 and then 12 through SetBossDie.
    Kill(c.nToWin - 2);
    EXPECT_FALSE(waves->m_bBoss);
    Kill(1);
    EXPECT_EQ(waves->m_bBoss, c.c4 > 0) << "the boss is called one kill before the total";
    waves->cancelCalls("_MakeBoss");  // the boss itself needs the unit sheets; its death is reported below
    EXPECT_FALSE(debug->m_bMusuk);
    // Also supplies the last kill in the row without a boss, because the page counts the report
    // whether or not a boss was called.
    page->SetBossDie();  // the boss's own death counts
    h.step(2);
    EXPECT_TRUE(debug->m_bMusuk) << "won";
    EXPECT_EQ(kills->text(), std::to_string(c.nToWin) + "/" + std::to_string(c.nToWin));
    h.stepSeconds(3.5f);
    EXPECT_FALSE(GroupAlive());
    const std::vector<Json> sent = Of(Sent(), "UpdateStageList");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["Stage"], 2);
    page->Close();
    h.step();
  }
}

TEST_F(Stage, AZeroCountStageIsWonAtOnceThenTwoSecondsInvincibleAndOnePointTwoMore) {
  auto& row = Row(3);
  row.m_nCount1 = 0;
  Play(WTYPE::WAR, 3);
  h.step(2);
  EXPECT_TRUE(debug->m_bMusuk);
  // Counting from Play, this reaches 2.0 s, but the win only begins once the run is stepping, so
  // the clock flag still holds. The next steps reach 2.5 s, where the flag is off and the wave
  // group still lives, and 3.75 s, past the 2 + 1.2 s after which both m_bMusuk and the group are
  // gone.
  h.stepSeconds(1.75f);
  EXPECT_TRUE(page->IsGamePlay()) << "the clock flag holds for the first 2 s";
  h.stepSeconds(0.5f);
  EXPECT_FALSE(page->IsGamePlay());
  EXPECT_TRUE(debug->m_bMusuk);
  EXPECT_TRUE(GroupAlive());
  h.stepSeconds(1.25f);
  EXPECT_FALSE(debug->m_bMusuk);
  EXPECT_FALSE(GroupAlive());

  const std::vector<Json> sent = Of(Sent(), "UpdateStageList");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["Stage"], 3);
  const auto ends = LevelEnds();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].name, "3");
  EXPECT_EQ(Param(ends[0], "Stage"), "3");
  EXPECT_EQ(Param(ends[0], "HP"), "100");
  EXPECT_EQ(Param(ends[0], "Result"), "Success");

  // "ok": the stage list taken and the result dialog with mining and the next face.
  EXPECT_EQ(results, 0);
  // The result dialog waits for the server: results is still 0 after the request went out and
  // becomes 1 only with this answer. StageList is indexed by stage number, so the fourth entry
  // marks stage 3 as finished.
  Reply(Json{{"Result", "ok"}, {"StageList", Json::array({0, 1, 1, 1})}}, sent[0]);
  EXPECT_EQ(results, 1);
  EXPECT_TRUE(profile->IsEndTask(3));
  ASSERT_TRUE(result1 && result2);
  result1();  // mine this face
  EXPECT_EQ(page->m_nWType, WTYPE::PARMING);
  EXPECT_FALSE(ZRGlobal::g_bWarmode);
  EXPECT_EQ(parmingStarts, 1);
}

TEST_F(Stage, ARefusedWinLeavesForTheMapAndTheNextStageOfAConqueredPlanetOpensNothing) {
  Row(1).m_nCount1 = 0;
  Play(WTYPE::WAR, 1);
  h.stepSeconds(3.5f);
  std::vector<Json> sent = Of(Sent(), "UpdateStageList");
  ASSERT_EQ(sent.size(), 1u);
  // Play left the flag false, while the page's own war entries set it. It is restored so that the
  // answer is handled in the state of a real war run.
  ZRGlobal::g_bWarmode = true;
  Reply(Json{{"Result", "fail"}}, sent[0]);
  EXPECT_EQ(results, 0);
  EXPECT_FALSE(page->IsShow()) << "not left on a finished page";
  EXPECT_FALSE(page->m_bStarted);
  EXPECT_FALSE(profile->IsEndTask(1));

  // Won again, then on to the next face: stage 2 is open, so it is set up.
  Play(WTYPE::WAR, 1);
  h.stepSeconds(3.5f);
  sent = Of(Sent(), "UpdateStageList");
  ASSERT_EQ(sent.size(), 1u);
  Reply(Json{{"Result", "ok"}, {"StageList", Json::array({0, 1})}}, sent[0]);
  ASSERT_TRUE(result2);
  result2();
  h.step(2);
  EXPECT_EQ(profile->m_nStageNumber, 2);
  EXPECT_TRUE(page->IsShow());
  EXPECT_EQ(page->m_kStage.m_nStage, 2);

  // Every face of planet 1 finished: the page closes and nothing opens.
  for (int n = 1; n <= 6; ++n) profile->m_kStageList[n] = 1;
  // Called through a copy, so the function stays alive even if the call were to replace result2.
  const CB next = result2;
  next();
  h.step(2);
  EXPECT_FALSE(page->IsShow());
  EXPECT_EQ(profile->m_nStageNumber, 2);
}

TEST_F(Stage, AMiningRunEndsByTheClockIntoTheMiningEndAndKeepsWhatWasMined) {
  ZRGlobal::PARMING_TIME = 2;
  ZRFaceMap& face = Make<ZRFaceMap>("Face");
  face.CreateMap(1, 256);
  face.CreateDelBuffer();
  map->m_kSelectMap = &face;
  // Removes a file left by an earlier run; otherwise the check at the end could pass without this
  // run having written anything.
  std::filesystem::remove(face.GetDelFilePath());
  Play(WTYPE::PARMING, 4);
  h.step(2);
  EXPECT_EQ(asks, 1) << "the automatic-mining question";
  // Far more than the 5 kills that would win stage 4 as a war stage.
  Kill(30);
  EXPECT_TRUE(page->IsShow()) << "kills never end a mining run";
  // The stepped time is now about 2.5 s against a limit of 2, so the clock has run out, yet the
  // page stays open for roughly another second before it closes into the mining end.
  h.stepSeconds(2.0f);
  EXPECT_FALSE(page->IsGamePlay());
  EXPECT_TRUE(page->IsShow());
  h.stepSeconds(1.25f);
  EXPECT_FALSE(page->IsShow());
  EXPECT_FALSE(GroupAlive());
  EXPECT_EQ(parmingEnds, 1);
  EXPECT_EQ(fails, 0);
  EXPECT_TRUE(LevelEnds().empty());
  EXPECT_TRUE(std::filesystem::exists(face.GetDelFilePath()));
  const std::vector<Json> sent = Sent();
  const std::vector<Json> play = Of(sent, "UseGamePlay");
  ASSERT_EQ(play.size(), 1u);
  // The reported time is the 2 s run plus the wait before the page closes, with room for a frame
  // or so either way.
  EXPECT_NEAR(play[0]["UseTime"].get<double>(), 3.25, 0.2);
  const std::vector<Json> first = Of(sent, "FirstDataUpdate");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["Num"], 2);
}

TEST_F(Stage, AWarStageLostByHitPointsOpensTheFailureDialogWhoseRetrySetsUpAgain) {
  Play(WTYPE::WAR, 5);
  h.step(3);
  power->SetHP(0);
  h.stepSeconds(1.5f);
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(page->IsShow()) << "the page stays open for the retry";
  EXPECT_FALSE(GroupAlive());
  const auto ends = LevelEnds();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(Param(ends[0], "Result"), "Fail");
  EXPECT_TRUE(Of(Sent(), "UpdateStageList").empty());

  power->SetHP(100);
  // Kills reported after the loss, so the zero expected below shows that the retry clears the
  // count rather than finding it empty.
  Kill(2);
  page->ReShow();
  h.step(2);
  EXPECT_EQ(page->m_nKillCount(), 0);
  EXPECT_TRUE(GroupAlive());
  EXPECT_TRUE(page->IsGamePlay());

  // Lost by time this once; the failure dialog's close leaves the stage.
  ZRGlobal::WAR_TIME = 1;
  ZRGlobal::g_bWarmode = false;  // no waves: the kills are the test's
  page->ReShow();
  h.stepSeconds(2.5f);
  EXPECT_EQ(fails, 2);
  ASSERT_TRUE(failClose);
  ZRGlobal::g_bWarmode = true;
  failClose();
  EXPECT_FALSE(page->IsShow());
  // The earlier Sent() already took the requests of the first loss, so the single one expected
  // here belongs to the retry and its close. Its Num is 1, where the mining run above sends 2.
  const std::vector<Json> first = Of(Sent(), "FirstDataUpdate");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["Num"], 1);
}

TEST_F(Stage, TheEventUnitRangeIsShortInAboutOneRunOfThreeAndNoEventUnitComesWhileMiningByItself) {
  ZRGlobal::PARMING_TIME = 100000;
  // Thousands of seconds without a server answer: no link, so nothing times out.
  engine::destroyNow(link);
  // The event unit flies one of the content's event paths.
  std::filesystem::create_directories(h.contentRoot() / "Path");
  for (const auto& e : std::filesystem::directory_iterator(ZR_CONTENT_PATHS)) {
    std::filesystem::copy_file(e.path(), h.contentRoot() / "Path" / e.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // A fixed seed repeats the same draws on each run, so the bounds on shortRuns cannot fail by
  // chance. One in three of 300 is about 100, and 70 to 130 leaves a wide margin.
  ZRVexalLib::ZRLib::RandomInit(20261230);
  int shortRuns = 0;
  for (int i = 0; i < 300; ++i) {
    Play(WTYPE::PARMING);
    const int range = page->EventRange();
    // A run has either the constant kEventRange or a drawn value from 1500 to 3999; the draw is
    // made anew at each set-up.
    if (range != GamePlay::kEventRange) {
      EXPECT_GE(range, 1500);
      EXPECT_LE(range, 3999);
      ++shortRuns;
    }
  }
  EXPECT_GT(shortRuns, 70);
  EXPECT_LT(shortRuns, 130);

  while (page->EventRange() == GamePlay::kEventRange) Play(WTYPE::PARMING);
  page->m_bAutoPlay = true;
  tips = 0;
  // 8000 frames are 1000 s. No tip may appear in that time while m_bAutoPlay is on; with it off,
  // the following 2000 s must bring at least one. Both fit well inside the mining limit set above.
  h.step(8000);
  EXPECT_EQ(tips, 0);
  page->m_bAutoPlay = false;
  h.step(16000);
  EXPECT_GE(tips, 1);
}

TEST_F(Stage, ProjectilesAndTheFaceAskWhetherAStageClockRuns) {
  ASSERT_TRUE(ZRMissile::g_kServices.IsGamePlay && ZRFaceMap::g_kServices.IsGamePlay);
  EXPECT_FALSE(ZRMissile::g_kServices.IsGamePlay());
  EXPECT_FALSE(ZRFaceMap::g_kServices.IsGamePlay());
  Play(WTYPE::WAR);
  h.step(2);
  EXPECT_TRUE(ZRMissile::g_kServices.IsGamePlay());
  EXPECT_TRUE(ZRFaceMap::g_kServices.IsGamePlay());
  // Clears the flag directly, without ending the stage, to show that the hook asks the page at
  // each call and does not keep the answer from the set-up.
  page->m_bGamePlay = false;
  EXPECT_FALSE(ZRFaceMap::g_kServices.IsGamePlay());
}

}  // namespace
