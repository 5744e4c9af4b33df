// The behaviour-script walk: frame costs, shared pass number, pass-through results, hit points,
// restarts, timers, the once flag and the reset, on the stepped 60 fps clock.
#include "opponents/ai/ZRAIEntity.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/files.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ai/ZRAILabels.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::SceneObject;

// Drives a unit's behaviour-script walk frame by frame and checks which nodes it enters, in what
// order and with what result. `Script` parses the JSON text, `Create` binds it to the unit and
// starts the walk, the harness steps the clock, and `Trace` reads back the debug lines, which
// appear when `m_bDebug` is set. Chance is made repeatable by a queue of forced random values,
// whose order must match the order of the draws: four for the centre, one for the bomb cool-down,
// then the pass number and the draws of the nodes. Some tests start single nodes as routines
// instead and read `m_bResult`.
std::shared_ptr<const Json> Script(const char* text) { return std::make_shared<const Json>(Json::parse(text)); }

class Walk : public ::testing::Test {
 protected:
  Walk() {
    // A face must be selected before `Create`, which otherwise leaves the walker without a unit.
    map.m_kSelectMap = &face;
    face.CreateMap(1, 256);
    power.m_nHp = 100;
    power.SetHP(100);
    unit.KPower(&power);
    unit.m_nID = 10000001;
    // This id is the owner number 7 that the ownership tests enter for the unit.
    hero.m_nID = 7;
    profile.m_gHero = &hero;
    ZRAIOwnerManager::g_kServices.SendRemoveOwner = [this](std::int32_t id) { removed.push_back(id); };
  }
  // The switches and callbacks are static and outlive the test, and the remove callback holds this
  // fixture, so they are put back here.
  ~Walk() override {
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_bStopAI = false;
    ZRAIOwnerManager::g_kServices = {};
    ZRAIEntity::g_kServices = {};
  }

  // The frames between the starts of the next `passes` passes, read from the pass numbers.
  std::vector<int> PassCosts(const char* script, int passes) {
    std::vector<float> forced = {0.5f, 0.5f, 0.5f, 0.5f, 0};  // centre and bomb cool-down
    // The first pass number is already drawn when `Create` returns, so the queue holds one more
    // than the passes to be timed. The values 10, 11, 12 and so on differ, which makes each new
    // pass visible as a change.
    for (int i = 0; i <= passes; ++i) forced.push_back(static_cast<float>(10 + i));
    engine::globalRandom().force(forced);
    ai.Create(&unit, Script(script));
    std::vector<int> costs;
    int last = ai.m_nRandomValue, frames = 0;
    // The frame limit ends the loop for a walk that starts no further pass; the list then comes
    // out short and the comparison fails.
    while (static_cast<int>(costs.size()) < passes && frames < 2000) {
      h.step();
      ++frames;
      if (ai.m_nRandomValue != last) {
        costs.push_back(frames);
        frames = 0;
        last = ai.m_nRandomValue;
      }
    }
    return costs;
  }

  // The walk's debug lines, in order.
  std::vector<std::string> Trace() {
    std::vector<std::string> lines;
    for (const auto& e : h.log().entries()) lines.push_back(e.text);
    // Reading empties the log, so a test can also call this and drop the answer to discard earlier
    // lines.
    h.log().clear();
    return lines;
  }

  // Members are built in the order written and destroyed in reverse, so the harness with its
  // registered types must stay ahead of the scene objects, and `root` ahead of its children.
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes}}};
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRMapManager& map = SceneObject::create("ZRMapManager", root.get())->addComponent<ZRMapManager>();
  ZRAIOwnerManager& owners = SceneObject::create("ZRAIOwnerManager", root.get())->addComponent<ZRAIOwnerManager>();
  ZRFaceMap& face = SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  ZRObject& hero = SceneObject::create("Hero")->addComponent<ZRObject>();
  SceneObject* unitObject = SceneObject::create("Unit", root.get()).get();
  ZRObject& unit = unitObject->addComponent<ZRObject>();
  ZRPower& power = unitObject->addComponent<ZRPower>();
  ZRAIEntity& ai = unitObject->addComponent<ZRAIEntity>();
  std::vector<std::int32_t> removed;
};

TEST(Labels, TheTableHoldsEveryLabelOnceWithItsFamily) {
  ASSERT_EQ(ZRAILabels().size(), 139u);
  int flow = 0, owner = 0, group = 0;
  for (const ZRAILabel& e : ZRAILabels()) {
    // Comparing addresses also catches duplicates: of two entries with one label, the lookup can
    // return just one.
    EXPECT_EQ(ZRAIFindLabel(e.m_szLabel), &e) << e.m_szLabel;
    flow += e.m_eFamily == ZRAINodeFamily::Flow;
    owner += e.m_eFamily == ZRAINodeFamily::Owner;
    group += e.m_eFamily == ZRAINodeFamily::Group;
    EXPECT_NE(ZRAIEntity::FindNode(e.m_szNode), nullptr) << e.m_szNode;
  }
  // The three counted families make 52 of the 139 labels; the rest belong to families not counted
  // here.
  EXPECT_EQ(flow, 28);
  EXPECT_EQ(owner, 6);
  EXPECT_EQ(group, 18);
  // The label has a trailing space, so the lookup neither trims nor matches by prefix.
  EXPECT_EQ(ZRAIFindLabel("시작 "), nullptr);
}

TEST_F(Walk, FrameCostsPerPass) {
  struct Case {
    const char* script;
    int frames;
  };
  // An empty pass takes one frame. A node that runs adds two, whether or not it has children to
  // enter; an entry that cannot run, through an unknown label, a value that is no object or the
  // wrong kind of unit, adds one.
  const Case cases[] = {
      {R"({"AI": {}})", 1},
      {R"({"AI": {"시작": {}}})", 3},
      {R"({"AI": {"확률 99 YES": {}}})", 3},
      {R"({"AI": {"없는노드": {}}})", 2},
      {R"({"AI": {"시작 ": {}}})", 2},
      {R"({"AI": {"시작": 5}})", 2},
      {R"({"AI": {"시작": [1, 2]}})", 2},
      {R"({"AI": {"시작": null}})", 2},
      {R"({"AI": {"배치했다": {}}})", 2},  // a group node on a unit that is no group controller
      {R"({"Other": {}})", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PassCosts(c.script, 3), (std::vector<int>{c.frames, c.frames, c.frames})) << c.script;
  }
  // Debugging is off in this test, so even the walks that ran nodes must have written nothing at
  // this level.
  EXPECT_EQ(h.log().count(engine::log::Level::Info), 0);
}

TEST_F(Walk, ChanceSiblingsShareThePassNumber) {
  ai.m_bDebug = true;
  struct Case {
    int value;
    const char* yes;
    const char* no;
    bool yesWins;
  };
  // "확률 N YES" wins when the pass number is below N and "NO" wins otherwise: 49 passes a chance of
  // 50 and 50 does not. Since both siblings read the same number, exactly one of them succeeds.
  const Case cases[] = {{49, "확률 50 YES", "확률 50 NO", true},
                        {50, "확률 50 YES", "확률 50 NO", false},
                        {98, "확률 99 YES", "확률 99 NO", true},
                        {99, "확률 99 YES", "확률 99 NO", false}};
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"AI": {")") + c.yes + R"(": {"시작": {}}, ")" + c.no + R"(": {"시작": {}}}})";
    const float v = static_cast<float>(c.value);
    // The 1 feeds the bomb cool-down and `v` becomes the number of the first pass.
    engine::globalRandom().force({0.5f, 0.5f, 0.5f, 0.5f, 1, v});
    Trace();
    ai.Create(&unit, Script(text.c_str()));
    h.step(8);
    const std::vector<std::string> trace = Trace();
    const std::string yes = c.yes, no = c.no;
    // The children of the winner are walked before the next sibling is looked at, so the "시작"
    // lines sit in the middle or at the end.
    const std::vector<std::string> want =
        c.yesWins ? std::vector<std::string>{"-" + yes + "-", yes + " 성공", "-시작-", "시작 성공", "-" + no + "-", no + " 실패"}
                  : std::vector<std::string>{"-" + yes + "-", yes + " 실패", "-" + no + "-", no + " 성공", "-시작-", "시작 성공"};
    ASSERT_GE(trace.size(), want.size()) << c.value;
    // The eight frames may reach into a second pass, so the comparison stops after six lines.
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 6), want) << c.value;
  }
}

TEST_F(Walk, APassThroughFirstInTheRootInheritsThePreviousPass) {
  ai.m_bDebug = true;
  // Pass 1 ends on a false chance (value 60), so "약간대기" first in pass 2 skips its children;
  // inside a child list it always walks them.
  engine::globalRandom().force({0.5f, 0.5f, 0.5f, 0.5f, 0, 60, 0, 10, 0, 0, 10, 0});
  // After the five draws of `Create` the queue reads 60 for pass 1 and 0 for its wait, 10 for pass
  // 2 and 0, 0 for its two waits, then 10 for pass 3 and 0 for its wait. Adding or removing a
  // "약간대기" shifts each later number.
  ai.Create(&unit, Script(R"({"AI": {"약간대기": {"시작": {}}, "확률 50 YES": {"약간대기": {"한번실행": {}}}}})"));
  h.step(16);
  std::vector<std::string> trace = Trace();
  ASSERT_GE(trace.size(), 16u);
  trace.resize(16);
  EXPECT_EQ(trace, (std::vector<std::string>{
                       // pass 1 (60): the result starts false
                       "-약간대기-", "약간대기 실패", "-확률 50 YES-", "확률 50 YES 실패",
                       // pass 2 (10): false from pass 1 at the root; true from its parent inside
                       "-약간대기-", "약간대기 실패", "-확률 50 YES-", "확률 50 YES 성공", "-약간대기-",
                       "약간대기 성공", "-한번실행-", "한번실행 성공",
                       // pass 3: pass 2 ended true
                       "-약간대기-", "약간대기 성공", "-시작-", "시작 성공"}));
}

TEST_F(Walk, HitPointsGoneDuringAWaitFinishTheNodeAndSkipTheRest) {
  ai.m_bDebug = true;
  ai.Create(&unit, Script(R"({"AI": {"3초 기다림": {"시작": {}}, "시작": {}, "확률 50 YES": {}}})"));
  h.stepSeconds(1.0f);
  // The hit points go one second into the wait, when the opening line of the wait is already
  // logged; the next `Trace` discards it.
  power.SetHP(0);
  Trace();
  h.stepSeconds(2.5f);
  const std::vector<std::string> trace = Trace();
  // The wait still reports its result. The labels after it, the child included, are announced but
  // get no result line, which shows that their nodes did not run.
  EXPECT_EQ(trace, (std::vector<std::string>{"3초 기다림 성공", "-시작-", "-시작-", "-확률 50 YES-"}));
  h.stepSeconds(2.0f);
  EXPECT_TRUE(Trace().empty());  // no pass follows
}

TEST_F(Walk, TheStopSwitchOnlyHoldsNewPasses) {
  ai.m_bDebug = true;
  ai.Create(&unit, Script(R"({"AI": {"0.5초 기다림": {}, "시작": {}}})"));
  // The switch is set after `Create`, so a pass is already under way and the wait still has to
  // lead on to "시작".
  ZRGlobal::g_bStopAI = true;
  h.stepSeconds(1.0f);
  std::vector<std::string> trace = Trace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "시작 성공"), 1);  // the pass under way ends
  h.stepSeconds(1.0f);
  EXPECT_TRUE(Trace().empty());
  ZRGlobal::g_bStopAI = false;
  h.stepSeconds(1.0f);
  trace = Trace();
  EXPECT_GE(std::count(trace.begin(), trace.end(), "-0.5초 기다림-"), 1);
}

TEST_F(Walk, CreateAndReenable) {
  map.m_kSelectMap = nullptr;
  ai.Create(&unit, Script(R"({"AI": {}})"));
  EXPECT_FALSE(ai.m_bCreated);
  EXPECT_EQ(ai.m_gParent.get(), nullptr);
  map.m_kSelectMap = &face;

  ai.m_bDebug = true;
  ai.Create(&unit, Script(R"({"AI": {"10초 기다림": {}, "한번실행": {}}})"));
  // The address of one entry identifies the node table; if the second `Create` rebuilt it, the
  // pointer would be expected to change.
  const auto* table = &*ai.m_FuctionList.find("시작");
  ai.SetEnemy(&hero);
  // Twelve seconds cover the wait of ten, so the once node behind it has run and set its flag.
  h.stepSeconds(12.0f);
  EXPECT_TRUE(ai.m_bOnceFlag);
  Trace();
  ai.Create(&unit, Script(R"({"AI": {"10초 지난후": {}}})"));
  EXPECT_EQ(&*ai.m_FuctionList.find("시작"), table);  // the table is kept
  EXPECT_EQ(ai.GetEnemy(), nullptr);
  EXPECT_GE(ai.m_fBoomCooltime, 1.0f);
  EXPECT_LE(ai.m_fBoomCooltime, 3.0f);
  h.step(3);
  EXPECT_NE(ai.m_fDelayStart[0], 0.0f);
  // The timer node has armed slot 0 by now. The value is kept to show that switching the object
  // off and on does not restart the period.
  const float armed = ai.m_fDelayStart[0];

  ai.SetEnemy(&hero);
  unitObject->setActive(false);
  h.stepSeconds(1.0f);
  Trace();
  unitObject->setActive(true);
  h.step(3);
  EXPECT_EQ(ai.GetEnemy(), &hero);  // re-enabling keeps the state
  EXPECT_EQ(ai.m_fDelayStart[0], armed);
  // The flag was set under the first script and the second has no once node, so neither `Create`
  // nor re-enabling clears it.
  EXPECT_TRUE(ai.m_bOnceFlag);
  const std::vector<std::string> trace = Trace();
  EXPECT_FALSE(trace.empty());  // the walk resumes
}

TEST_F(Walk, CheckDelayArmsFiresOnceAndArmsAgain) {
  // The clock is moved off zero first, because an armed slot is told from an unarmed one below by
  // being non-zero.
  h.stepSeconds(1.0f);
  EXPECT_FALSE(ai.CheckDelay(0));  // arms
  h.stepSeconds(9.9f);
  EXPECT_FALSE(ai.CheckDelay(0));
  h.stepSeconds(0.2f);
  // Armed at 1 s, the slot is still waiting at 10.9 s and fires at 11.1 s, after 10.1 s. That
  // answer uses up the period, so the very next call arms a new one and says false.
  EXPECT_TRUE(ai.CheckDelay(0));
  EXPECT_FALSE(ai.CheckDelay(0));  // arms again
  EXPECT_NE(ai.m_fDelayStart[0], 0.0f);
}

TEST_F(Walk, TheOneSecondWaitTakesElevenAndFollowsTheTimeScale) {
  ai.m_bDebug = true;
  ai.Create(&unit, Script(R"({"AI": {"1초 기다림": {}}})"));
  // The two steps bracket the end of the wait: nothing at 10.9 s, done at 11.1 s.
  h.stepSeconds(10.9f);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "1초 기다림 성공"), 0);
  h.stepSeconds(0.2f);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "1초 기다림 성공"), 1);

  // Under a time scale of 2 the 11 s of game time pass in 5.5 s of frames, not 2.75 s.
  h.log().clear();
  engine::Time::setTimeScale(2.0f);
  ai.Create(&unit, Script(R"({"AI": {"1초 기다림": {}}})"));
  // At double speed 5.4 s of frames make 10.8 s of game time, just short of 11; the next 0.2 s
  // bring it to 11.2.
  h.stepSeconds(5.4f);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "1초 기다림 성공"), 0);
  h.stepSeconds(0.2f);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "1초 기다림 성공"), 1);
  engine::Time::setTimeScale(1.0f);
}

TEST_F(Walk, TimersFireOncePerPeriodAndShareTheirSlot) {
  ai.m_bDebug = true;
  ai.Create(&unit, Script(R"({"AI": {"10초 지난후": {}}})"));
  h.stepSeconds(9.9f);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "10초 지난후 성공"), 0);
  h.stepSeconds(0.2f);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "10초 지난후 성공"), 1);
  h.stepSeconds(9.8f);
  // The total is now 19.9 s. The slot was armed again only after firing at about 10 s, so the
  // second period is not over yet.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "10초 지난후 성공"), 1);

  h.log().clear();
  // Both branches ask for the 30 s timer, and the chance of 99 lets the second through in nearly
  // each pass. With a slot for each branch, 31 s would give two successes instead of one.
  ai.Create(&unit, Script(R"({"AI": {"시작": {"30초 지난후": {}}, "확률 99 YES": {"30초 지난후": {}}}})"));
  h.stepSeconds(31.0f);
  // one true answer per period, whichever branch reaches the slot first
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "30초 지난후 성공"), 1);
}

TEST_F(Walk, OnceRunFiresInTheFirstPassOnly) {
  ai.m_bDebug = true;
  ai.Create(&unit, Script(R"({"AI": {"한번실행": {"시작": {}}}})"));
  h.step(40);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "한번실행 성공"), 1);
  // The first pass takes five frames with its child and later ones three, so forty frames leave
  // room for about eleven failures; five is a loose lower bound.
  EXPECT_GE(h.log().countContaining(engine::log::Level::Info, "한번실행 실패"), 5);
}

TEST_F(Walk, ResetClearsTheHuntAndGivesUpAnOwnedUnitInMultiplayer) {
  ai.Create(&unit, Script(R"({"AI": {}})"));
  owners.AddOwnerList(unit.m_nID, 7);
  // Single player comes first because `removed` is not cleared between the rounds: it must still
  // be empty then, and hold the unit's id once after the multiplayer round.
  for (bool single : {true, false}) {
    ZRGlobal::g_bSingleGame = single;
    ai.SetEnemy(&hero);
    ai.m_bMoved = true;
    ai.m_bResult = false;
    ai.startRoutine(ai.Func_Reset(), "Func_Reset");
    h.step();
    EXPECT_EQ(ai.GetEnemy(), nullptr);
    EXPECT_FALSE(ai.m_bMoved);
    EXPECT_TRUE(ai.m_bResult);
    EXPECT_EQ(removed, single ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{unit.m_nID});
  }
  EXPECT_TRUE(owners.IsEmpty(unit.m_nID));
}

TEST_F(Walk, OwnershipNodesInSingleAndMultiplayer) {
  std::vector<std::int32_t> asked;
  ZRAIEntity::g_kServices.SendAskOwner = [&](std::int32_t id) { asked.push_back(id); };
  ZRAIEntity::g_kServices.IsUdpConnected = [] { return true; };
  ai.Create(&unit, Script(R"({"AI": {}})"));
  struct Case {
    bool single;
    bool owned;
    ZRAIEntity::Node node;
    bool result;
  };
  // In single player the unit counts as the player's own and also as free, although the list has
  // no entry for it. In multiplayer the list decides, and an entry with the hero's id 7 makes the
  // unit his.
  const Case cases[] = {
      {true, false, &ZRAIEntity::Func_MyOwner, true},      {true, false, &ZRAIEntity::Func_Not_MyOwner, false},
      {true, false, &ZRAIEntity::Func_EmpytOwner, true},   {false, false, &ZRAIEntity::Func_EmpytOwner, true},
      {false, true, &ZRAIEntity::Func_EmpytOwner, false},  {false, true, &ZRAIEntity::Func_MyOwner, true},
      {false, false, &ZRAIEntity::Func_MyOwner, false},    {false, true, &ZRAIEntity::Func_Not_MyOwner, false},
      {false, false, &ZRAIEntity::Func_Not_MyOwner, true}, {true, false, &ZRAIEntity::Func_Connected, true},
      {true, false, &ZRAIEntity::Func_DontConnected, false},
  };
  for (const Case& c : cases) {
    ZRGlobal::g_bSingleGame = c.single;
    owners.Clear();
    if (c.owned) owners.AddOwnerList(unit.m_nID, 7);
    // The flag starts as the opposite of the expected answer, so a node that left it alone would
    // fail.
    ai.m_bResult = !c.result;
    ai.startRoutine((ai.*c.node)(), "node");
    h.step();
    EXPECT_EQ(ai.m_bResult, c.result) << c.single << c.owned;
  }
  ZRGlobal::g_bSingleGame = true;
  ai.startRoutine(ai.Func_SendAskOwner(), "ask");
  h.step();
  // Single player has nobody to ask, so no request goes out; the same node sends the unit's id
  // once the switch is off.
  EXPECT_TRUE(asked.empty());
  ZRGlobal::g_bSingleGame = false;
  ai.startRoutine(ai.Func_SendAskOwner(), "ask");
  h.step();
  EXPECT_EQ(asked, std::vector<std::int32_t>{unit.m_nID});
}

TEST_F(Walk, AScriptBuiltByTheContentBuildLoadsAndWalks) {
  // The content build compiles content/ai/AITest.json into the game data folder.
  const std::optional<engine::Bytes> built = engine::platform::files::readAll(ZR_BUILT_GAMEDATA "/AITest.bytes");
  ASSERT_TRUE(built.has_value());
  // The file is copied into the harness's content folder, where the loader finds it by its path
  // without the extension.
  ASSERT_TRUE(h.content.writeBytes("Gamedata/AITest.bytes", *built));
  ZRJSon doc;
  const std::shared_ptr<Json> script = doc.LoadGamedata("Gamedata/AITest");
  ASSERT_NE(script, nullptr);
  const Json& root = script->at("AI");
  std::vector<std::string> labels;
  for (auto it = root.begin(); it != root.end(); ++it) labels.push_back(it.key());
  EXPECT_EQ(labels, (std::vector<std::string>{"시작", "10초 지난후"}));  // document order
  labels.clear();
  for (auto it = root.at("시작").begin(); it != root.at("시작").end(); ++it) labels.push_back(it.key());
  EXPECT_EQ(labels, (std::vector<std::string>{"확률 50 YES", "확률 50 NO"}));

  ai.m_bDebug = true;
  // The pass number 10 is below 50, so the YES branch succeeds and the NO branch fails in the
  // trace below.
  engine::globalRandom().force({0.5f, 0.5f, 0.5f, 0.5f, 0, 10});
  Trace();
  ai.Create(&unit, script);
  h.step(12);
  std::vector<std::string> trace = Trace();
  ASSERT_GE(trace.size(), 8u);
  // Nodes cost two frames each and the pass one, so the four labels need nine of the twelve
  // frames. What the next pass has logged is cut off.
  trace.resize(8);
  // The timer fails here because its first visit just arms the slot.
  EXPECT_EQ(trace, (std::vector<std::string>{"-시작-", "시작 성공", "-확률 50 YES-", "확률 50 YES 성공", "-확률 50 NO-",
                                             "확률 50 NO 실패", "-10초 지난후-", "10초 지난후 실패"}));
}

TEST_F(Walk, TheCentreLiesWithin32OfTheFaceCentre) {
  engine::globalRandom().seed(5);
  for (int i = 0; i < 200; ++i) {
    const engine::Vec3 c = ai.GetRandomCenterPos();
    // The face is 256 wide, which puts its centre at 128. Each axis is held to less than 32 by
    // itself, so a point near a corner of that square may lie farther away than 32.
    EXPECT_LT(std::abs(c.x - 128.0f), 32.0f);
    EXPECT_LT(std::abs(c.z - 128.0f), 32.0f);
  }
}

}  // namespace
