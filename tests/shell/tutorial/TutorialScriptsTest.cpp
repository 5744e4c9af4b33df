// The tutorial's stage scripts on the stepped clock: the timed UI flags of the first lesson, the
// held stage clock, the tutorial's visit of the multiplayer world, the tutorial's end, the war
// plays counted and the first fight. The dialogs' registration fills the page's slots; the server
// link runs over a fake TCP client.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "blockworld/register_types.hpp"
#include "dialogs/ParmingStartDlg.hpp"
#include "dialogs/register_types.hpp"
#include "engine/net/fake_tcp_client.hpp"
#include "engine/resources/template.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/register_types.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "opponents/waves/ZRMobPath.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Game_App.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "shell/register_types.hpp"
#include "shell/tutorial/TutoScripts.hpp"
#include "shell/tutorial/TutoWarPlayCount.hpp"
#include "shell/tutorial/Tuto_Enemy_1.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/shell/WorldFace.hpp"
#include "ui/register_types.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Builds a small game on a stepped harness: managers under one root, a hero with 100 hit points
// and a game page, so a tutorial script can run without real time or a real server. A test gets a
// script from Script, sets its fields, activates its object and moves the clock with h.step. Tests
// that need the server call Login first and then read the requests with Sent. The scripts write to
// static flags that outlive a test, so the constructor clears the UI flags and the destructor puts
// the shared statics back.
struct TutorialScripts : ::testing::Test {
  engine::test::Harness h{
      {{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
        net::registerTypes, ui::registerTypes, shell::registerTypes, dialogs::registerTypes}}};
  // Members initialise in declaration order: the harness comes before every object, and root
  // before the managers, since Make parents each of them to it.
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRArrayManager& data = Make<ZRArrayManager>("Array");
  ZRResourceManager& resources = Make<ZRResourceManager>("Resources");
  ZRDebugManager& debug = Make<ZRDebugManager>("ZRDebugManager");
  ZRHeroManager& profile = Make<ZRHeroManager>("ZRHeroManager");
  ZRInvenManager& inven = Make<ZRInvenManager>("ZRInvenManager");
  ZRUserManager& users = Make<ZRUserManager>("ZRUserManager");
  Game_App& app = Make<Game_App>("Game_App");
  Ref<SceneObject> mobDir = SceneObject::create("MobDir", root.get());
  ZRSocketManager& link = Make<ZRSocketManager>("ZRSocketManager");
  // Points at the client the link was handed and stays null until Login has run, so Sent needs a
  // Login before it.
  engine::net::FakeTcpClient* tcp = nullptr;
  ZRHero* hero = nullptr;
  GamePlay* page = nullptr;

  // The hero's parts are added before KPower and m_gHero hand them on, and the page comes last.
  // Nothing here connects the link, so tests start offline.
  TutorialScripts() {
    app.m_gMobDir = mobDir;
    users.m_gUserTemplate = Prototype<ZRUser>("User");
    users.m_gFakeUserTemplate = Prototype<ZRFakeUser>("FakeUser");
    Ref<SceneObject> ship = SceneObject::create("Hero");
    hero = &ship->addComponent<ZRHero>();
    ZRPower& power = ship->addComponent<ZRPower>();
    ship->addComponent<ZRAction>();
    power.m_nHp = 100;
    power.SetHP(100);
    hero->KPower(&power);
    hero->m_gHitTargetDummy = SceneObject::create("HitTarget", ship.get());
    profile.m_gHero = hero;
    page = &SceneObject::create("GamePlay")->addComponent<GamePlay>();
    ZRShowUI::g_bValueList.fill(false);
  }
  // The link logged in over the fake client. Its pings then await replies, so a test that runs
  // on for more than a few seconds stays offline.
  void Login() {
    // Must be set before Connect, which asks it for the client. The raw pointer is taken before
    // the unique_ptr is returned, as the fixture has no other way to reach the client afterwards.
    ZRSocketManager::g_MakeClient = [this] {
      auto c = std::make_unique<engine::net::FakeTcpClient>();
      tcp = c.get();
      return c;
    };
    link.Connect("game.example");
    ASSERT_TRUE(tcp->deliverConnect(true));
    ASSERT_TRUE(tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}})));
    h.step();
    link.m_bLogined = true;
    // Drops what the handshake sent, so a later Sent reports only requests the test itself caused.
    tcp->clearSent();
  }
  // The client factory captures this fixture, so it must not stay set once the fixture is gone.
  ~TutorialScripts() override {
    ZRSocketManager::g_MakeClient = nullptr;
    ZRShowUI::g_bValueList.fill(false);
    ParmingEndDlg::g_bFlag = false;
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_bWarmode = false;
    ZRGlobal::g_bGameStart = false;
    ZRGlobal::g_bStopHeroCamera = true;
  }

  template <class T>
  T& Make(const char* name) {
    return SceneObject::create(name, root.get())->addComponent<T>();
  }
  // A script on an object of its own, inactive until the test activates it.
  template <class T>
  T& Script(const char* name) {
    Ref<SceneObject> o = SceneObject::create(name, root.get());
    // Deactivated before the component is added, so fields such as m_nNumber or m_fLifetime can be
    // set before the script first sees itself enabled.
    o->setActive(false);
    return o->addComponent<T>();
  }
  template <class T>
  std::shared_ptr<engine::Template> Prototype(const char* name) {
    return shelltest::Prototype<T>(*root, name);
  }
  // The requests to that file sent since the last call, after a few frames of sending.
  std::vector<Json> Sent(const std::string& file) {
    // Every captured frame is cleared at the end, also those for other files. Two files can
    // therefore not be read one after the other from the same batch.
    h.step(3);
    std::vector<Json> out;
    for (const engine::Bytes& f : tcp->sent()) {
      Json j = Unframe(f);
      if (j.value("File", std::string()) == "./file/" + file) out.push_back(std::move(j));
    }
    tcp->clearSent();
    return out;
  }
  // Indexes without a range check, so n must lie in 0..99.
  static bool Flag(int n) { return ZRShowUI::g_bValueList[static_cast<std::size_t>(n)]; }
};

TEST_F(TutorialScripts, TheFirstLessonRaisesFlags2_8And3OnlyWithinItsLifetimeAndEndsWithThemOff) {
  constexpr double kFrame = 1.0 / 60.0;
  struct Case {
    float fLifetime;
    std::map<int, double> raised;  // flag -> seconds after which it rose
  };
  // A lifetime of 4 s ends just when flag 2 would be due, so nothing may rise. One of 20 s leaves
  // room for all three, at 4, 12 and 18 s.
  const Case cases[] = {{4.0f, {}}, {20.0f, {{2, 4.0}, {8, 12.0}, {3, 18.0}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fLifetime);
    ParmingEndDlg::g_bFlag = false;
    ZRShowUI::g_bValueList.fill(false);
    // A value other than the one expected below, so the check shows that activation rewrote it.
    page->m_nMaxTime = 300;
    TutoValue& lesson = Script<TutoValue>("Lesson");
    lesson.m_nNumber = 1;
    lesson.m_fLifetime = c.fLifetime;
    lesson.object().setActive(true);
    EXPECT_TRUE(ParmingEndDlg::g_bFlag) << "the next mining end skips its window";
    EXPECT_EQ(page->m_nMaxTime, TutoValue::kMaxTime);
    // Raised by hand so that finding it off at the end proves the lesson lowered it; it is the
    // lesson's m_nNumber.
    ZRShowUI::g_bValueList[1] = true;

    const double fStart = engine::Time::nowPrecise();
    std::map<int, double> raised;
    // At 60 frames a second 1500 steps are 25 s, enough for the 20 s lesson, and the bound keeps a
    // routine that never ends from hanging the test.
    for (int i = 0; i < 1500 && lesson.runningRoutineCount() > 0; ++i) {
      h.step();
      for (int n : {2, 8, 3}) {
        // Only the first rise is kept. The flags are off again at the end, so they have to be
        // sampled after each frame.
        if (Flag(n) && !raised.contains(n)) raised[n] = engine::Time::nowPrecise() - fStart;
      }
    }
    EXPECT_EQ(lesson.runningRoutineCount(), 0);
    // Compared before the loop below, because raised[n] would insert a zero for a missing flag and
    // change the size.
    ASSERT_EQ(raised.size(), c.raised.size());
    for (const auto& [n, fAt] : c.raised) {
      EXPECT_GT(raised[n], fAt) << "flag " << n;
      // Two frames of tolerance: flag 8, due at 12 s, must rise after 12.0 and by about 12.033 s.
      EXPECT_LE(raised[n], fAt + 2 * kFrame) << "flag " << n;
    }
    EXPECT_FALSE(Flag(1)) << "its own number ends off";
    EXPECT_FALSE(Flag(2));
    EXPECT_FALSE(Flag(3));
    EXPECT_FALSE(Flag(8));
    // The one flag left on, whether the lesson was short or long.
    EXPECT_TRUE(Flag(11));
    engine::destroy(&lesson.object());
    h.step();
  }
}

TEST_F(TutorialScripts, UiFlagsOutsideTheListAreNotWrittenAndWarnOnce) {
  TutoSetValue& set = Script<TutoSetValue>("Set");
  set.m_nNumber = 7;
  set.object().setActive(true);
  h.step();
  EXPECT_TRUE(Flag(7));
  TutoValue& value = Script<TutoValue>("Value");
  // One past the last valid index, 99. The zero lifetime lets the script finish within the next
  // frames.
  value.m_nNumber = ZRShowUI::VALUECOUNT;
  value.m_fLifetime = 0.0f;
  value.object().setActive(true);
  h.step(2);
  // Turning the object off and on runs the script a second time; the warning count below must
  // still be 1.
  value.object().setActive(false);
  value.object().setActive(true);
  h.step(2);
  EXPECT_TRUE(Flag(11));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "UI flag 100 is outside 0..99"), 1);
}

TEST_F(TutorialScripts, TheHeldClockOverwritesEveryBoughtExtension) {
  TutoGamePlayTime& hold = Script<TutoGamePlayTime>("Hold");
  hold.object().setActive(true);
  for (int i = 0; i < 3; ++i) {
    // Each pass adds the extension to the 30 left by the pass before, and one frame later the sum
    // is back at 30.
    page->m_nMaxTime += GamePlay::kFirstTimeExtend;  // what an accepted extension adds
    h.step();
    EXPECT_EQ(page->m_nMaxTime, 30);
  }
  hold.object().setActive(false);
  // With the script inactive the same addition survives the frame, so the hold lasts only as long
  // as its object is active.
  page->m_nMaxTime += GamePlay::kFirstTimeExtend;
  h.step();
  EXPECT_EQ(page->m_nMaxTime, 30 + GamePlay::kFirstTimeExtend);
}

TEST_F(TutorialScripts, TheTutorialWorldRegistersEveryPlayerWith20HitPoints) {
  Login();
  // Not logged in: nothing is asked, so nothing follows.
  link.m_bLogined = false;
  page->ShowMultibyTuto();
  EXPECT_TRUE(Sent("WorldManager").empty());
  link.m_bLogined = true;

  // War mode, a chosen bomb and an empty callback are the opposite of what is expected after
  // ShowMultibyTuto, so each check below shows a change it made.
  ZRGlobal::g_bWarmode = true;
  page->NSelectBomb(2);
  inven.CBUpdateEvent = nullptr;
  page->ShowMultibyTuto();
  EXPECT_TRUE(page->m_bTutoMulti);
  EXPECT_TRUE(ZRGlobal::g_bSingleGame);
  EXPECT_FALSE(ZRGlobal::g_bWarmode);
  EXPECT_EQ(page->NSelectBomb(), -1);
  EXPECT_TRUE(static_cast<bool>(inven.CBUpdateEvent));
  const std::vector<Json> asked = Sent("WorldManager");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["CT"], 14);

  struct Player {
    int nID, nHP, nNHP, nFake;
  };
  // Current hit points below, equal to and at zero against the maximum: NHP 80, 300 and 0 must all
  // be replaced by kTutoUserHP, while HP stays as sent. The one entry with Facker 1 must become a
  // ZRFakeUser.
  const Player players[] = {{2002, 100, 80, 0}, {2003, 300, 300, 1}, {2004, 50, 0, 0}};
  Json list = Json::array();
  for (const Player& p : players) {
    list.push_back(
        Json{{"Id", p.nID}, {"HP", p.nHP}, {"NHP", p.nNHP}, {"X", 40}, {"Y", 60}, {"Z", 50}, {"Facker", p.nFake}});
  }
  // Func is copied from the captured request, so the reply answers that request whatever name it
  // carried.
  Json reply{{"UserList", list}, {"Func", asked[0]["Func"]}};
  ASSERT_TRUE(tcp->deliverReceive(Frame(reply)));
  h.step();
  EXPECT_EQ(page->m_nWType, GamePlay::WTYPE::MULTI);
  for (const Player& p : players) {
    SCOPED_TRACE(p.nID);
    const auto* user = dynamic_cast<const ZRUser*>(users.GetUser(p.nID));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->m_nNHP, GamePlay::kTutoUserHP);
    EXPECT_EQ(user->m_nHP, p.nHP);
    EXPECT_EQ(dynamic_cast<const ZRFakeUser*>(user) != nullptr, p.nFake == 1);
  }
}

TEST_F(TutorialScripts, TheEndTaskEndsTheTutorialOnTheServer) {
  Login();
  // Starts true so that its fall can be seen; the server must get one single update for it.
  profile.m_bTuto = true;
  Script<TutoEndTask>("End").object().setActive(true);
  h.step();
  EXPECT_FALSE(profile.m_bTuto);
  const std::vector<Json> sent = Sent("updateUser");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["Column"], "IsTuto");
  EXPECT_EQ(sent[0]["Values"], "1");
}

TEST_F(TutorialScripts, WarPlaysAreCountedAtEachEnableOnceTheGameHasStarted) {
  TutoWarPlayCount::g_Count = 0;
  TutoWarPlayCount& counter = Script<TutoWarPlayCount>("Count");
  // The first enable comes before the game start and is not counted, so the count goes 0, 1, 2, 3
  // over the four passes.
  for (bool bStarted : {false, true, true, true}) {
    ZRGlobal::g_bGameStart = bStarted;
    counter.object().setActive(true);
    h.step();
    counter.object().setActive(false);
  }
  EXPECT_EQ(TutoWarPlayCount::g_Count, 3);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "tutocount =3"), 1);
  // Checked first because calling an empty slot would throw; the slot must report the same count
  // as the static.
  ASSERT_TRUE(BaseUI::g_kServices.GetTutoWarPlayCount);
  EXPECT_EQ(BaseUI::g_kServices.GetTutoWarPlayCount(), 3);
  TutoWarPlayCount::g_Count = 0;
}

// The first fight over the content's paths.
struct FirstFight : TutorialScripts {
  // The base constructor has already built the managers and the mob holder. The path files are
  // copied into the harness's content root, and the stage names one of them, NPath_1.
  FirstFight() {
    std::filesystem::create_directories(h.contentRoot() / "Path");
    std::filesystem::copy(std::filesystem::path(ZR_BUILT_RESOURCES) / "Path", h.contentRoot() / "Path",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ZRArrayManager::StageData stage;
    stage.m_nStage = 1;
    stage.m_nLevel = 1;
    stage.m_szPath = "NPath_1";
    data.m_kStageDataList.assign(1, stage);
    data.m_kMobDataList.set(0, ZRArrayManager::MobData{"Mob", "TutoShip", "", "", ""});
    // Script leaves the object inactive, so the count of 3 is in place before the fight starts.
    fight = &Script<Tuto_Enemy_1>("Fight");
    fight->m_nCount = 3;
    fight->m_bProduction = false;
  }
  // The units under the mob holder.
  int Units() const {
    // Counts only children with a ZRMobPath, so the GroupAI object in the same holder is left out.
    int n = 0;
    for (int i = 0; i < mobDir->childCount(); ++i) n += mobDir->child(i)->getComponent<ZRMobPath>() != nullptr;
    return n;
  }
  bool Group() const {
    for (int i = 0; i < mobDir->childCount(); ++i) {
      if (mobDir->child(i)->name() == "GroupAI") return true;
    }
    return false;
  }
  Tuto_Enemy_1* fight = nullptr;
};

TEST_F(FirstFight, UnitsComeTwoSecondsApartAndTheFightEndsWhenAllAreGone) {
  fight->object().setActive(true);
  h.step();
  EXPECT_EQ(fight->m_gTarget.get(), hero->m_gHitTargetDummy.get());
  EXPECT_TRUE(debug.m_bMusuk);
  EXPECT_EQ(hero->GetPosition(), GamePlay::kStartPos);
  EXPECT_TRUE(Group());
  EXPECT_EQ(Units(), 1);
  EXPECT_EQ(ZRObject::g_kSelectObject.get(), fight->m_kMobList.front().get());
  // Shifts the checks to the middle of the intervals: units are due near 0, 2 and 4 s and are
  // counted at about 1, 3 and 5 s, so a frame of rounding does not matter.
  h.stepSeconds(1.0f);
  for (int n = 2; n <= 3; ++n) {
    EXPECT_EQ(Units(), n - 1);
    h.stepSeconds(Tuto_Enemy_1::kMakeWait);
    EXPECT_EQ(Units(), n);
  }
  // Long enough for two more units if the count did not stop them.
  h.stepSeconds(2 * Tuto_Enemy_1::kMakeWait);
  EXPECT_EQ(Units(), 3) << "no more than m_nCount";

  // Every kill counts on the page; the last one ends the fight.
  for (const Ref<ZRMobPath>& mob : fight->m_kMobList) {
    ASSERT_TRUE(mob);
    mob->SetDie();
    h.step(2);
    // With three units the object stays active after the first and second kill and goes inactive
    // after the third.
    EXPECT_EQ(fight->object().activeSelf(), Units() > 0);
  }
  EXPECT_EQ(page->m_nKillCount(), 3);
  EXPECT_EQ(Units(), 0);
  EXPECT_FALSE(fight->object().activeSelf());
  EXPECT_FALSE(Group());
  EXPECT_FALSE(debug.m_bMusuk);
}

TEST_F(FirstFight, DestroyingTheFightMidWayRemovesItsUnitsAndClosesItsView) {
  fight->object().setActive(true);
  h.step();
  // About 3 s in, two of the three units exist and the third is still due, so the fight is
  // destroyed with its spawning unfinished.
  h.stepSeconds(1.0f + Tuto_Enemy_1::kMakeWait);
  ASSERT_EQ(Units(), 2);
  // A view production of its own, to see it closed.
  Ref<SceneObject> view = SceneObject::create("View", root.get());
  ZRProductionRoot& pt = view->addComponent<ZRProductionRoot>();
  int closed = 0;
  // The callback counts the closings, so a view closed twice would fail as well as one never
  // closed.
  pt.Begin([&] { ++closed; }, nullptr);
  fight->m_pt = &pt;

  engine::destroy(&fight->object());
  h.step();
  EXPECT_EQ(Units(), 0);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Group());
  EXPECT_FALSE(debug.m_bMusuk);
  // Six seconds, well past the moment the third unit was due.
  h.stepSeconds(3 * Tuto_Enemy_1::kMakeWait);
  EXPECT_EQ(Units(), 0) << "no unit comes after the fight is gone";
}

}  // namespace
