/*
 * Checks player structures from registration to daily use: numbering, slots, ownership, areas,
 * staged construction, station energy and the respawn timer. Build goes through the manager's
 * MakeBuild and so covers ids, slots and lookups, while Structure makes a lone object whose
 * loading steps the test calls itself. The fixture redirects panel messages and notices into two
 * lists, so that tests can compare what the player would be told. Time passes only when a test
 * steps h.
 */
#include "world/structures/ZRUserBuild.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "blockworld/map/BuildStage.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "tests/world/ShipFixture.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/structures/ZRBuildManager.hpp"
#include "world/structures/ZRStageBuild.hpp"
#include "world/structures/ZRTurretBuild.hpp"
#include "world/structures/ZRUserBuildManager.hpp"

namespace {

using engine::SceneObject;
using engine::Vec3;
using shiptest::HULL;
using worldtest::World;

constexpr int STAGE = 0;
constexpr int TURRET = 1;

// The hero's id is 77, so a structure built with owner 77 belongs to the player and one with the
// default owner 5 to somebody else.
struct Structures : shiptest::Ship {
  ZRUserBuildManager& builds = SceneObject::create("UserBuild", root.get())->addComponent<ZRUserBuildManager>();
  ZRHeroManager& profile = SceneObject::create("Profile", root.get())->addComponent<ZRHeroManager>();
  ZRObject& hero = Make<ZRObject>("Hero");
  std::vector<std::string> messages;
  std::vector<std::string> notices;

  Structures() {
    hero.m_nID = 77;
    profile.m_gHero = &hero;
    // The templates must be set before any Build call, as MakeBuild makes its stations and turrets
    // from them.
    builds.m_gStageTemplate = Template<ZRStageBuild>("StageTemplate");
    builds.m_gTurretTemplate = Template<ZRTurretBuild>("TurretTemplate");
    ZRObject::g_kServices.UnitPanelMessage = [this](ZRObject&, const std::string& text, float) { messages.push_back(text); };
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& text) { notices.push_back(text); };
    // Energy by level: 100 at level 1 and 300 at level 2. Other levels have no column, which the
    // energy test relies on.
    Put("유저건물 - 정거장", shiptest::SheetText({{"key", "에너지"}, {"1", "100"}, {"2", "300"}}));
  }
  // The callback captures this fixture and sits in a static table, so it must not outlive the
  // fixture.
  ~Structures() override { ZRGlobal::g_kServices.ShowNotice = nullptr; }

  template <class T>
  SceneObject* Template(const std::string& name) {
    SceneObject* o = SceneObject::create(name).get();
    o->addComponent<ZRPower>();
    o->addComponent<T>();
    return o;
  }
  // A slot marker whose dummy stands at p.
  BuildStage& Slot(const Vec3& p) {
    SceneObject* o = SceneObject::create("Slot").get();
    SceneObject* dummy = SceneObject::create("Dummy", o).get();
    dummy->transform().setPosition(p);
    auto& s = o->addComponent<BuildStage>();
    s.m_gDummy = dummy;
    return s;
  }
  // Takes the arguments in a different order from MakeBuild, which wants owner and stage straight
  // after the id.
  void Build(int nID, int nUnitType, const Vec3& p, int level = 1, int owner = 5, int stage = 0) {
    builds.MakeBuild(nID, owner, stage, "Base", "Pilot", nUnitType, level, p.x, p.y, p.z, 1.0f, 0, 0, false);
  }
  template <class T>
  T& Structure(const std::string& name = "Structure") {
    // CreatePower and BodyCreate have to be called here because the object does not come from
    // MakeBuild.
    T& s = Make<T>(name);
    s.SELLWIDTH = 32;
    s.CreatePower();
    s.BodyCreate();
    return s;
  }
};

TEST_F(Structures, MakeBuildNumbersLocalStructuresAndIgnoresARegisteredId) {
  BuildStage& slot = Slot({10, 0, 10});
  builds.Begin({&slot});
  // Id 0 asks the manager for a local number, and these count up from 20000000.
  Build(0, STAGE, {10, 0, 10});
  Build(0, TURRET, {11, 0, 11});
  ASSERT_NE(builds.GetObject(20000000), nullptr);
  ASSERT_NE(builds.GetObject(20000001), nullptr);
  ZRUserBuild& first = *builds.GetObject(20000000);
  EXPECT_NE(dynamic_cast<ZRStageBuild*>(&first), nullptr);
  EXPECT_EQ(first.object().name(), "Base");
  EXPECT_EQ(first.object().tag(), "AI");
  EXPECT_EQ(first.MAXRIDIUS, 96);
  EXPECT_EQ(builds.GetObject(20000001)->MAXRIDIUS, 32);
  EXPECT_EQ(first.GetPosition().x, 10.0f);
  // Local ids lie above 10,000,000: the slot stays free.
  EXPECT_EQ(slot.m_nBuildID, 0);

  // A registered id changes nothing, not even the place of the structure it names.
  Build(20000000, TURRET, {50, 0, 50});
  EXPECT_EQ(builds.GetCount(), 2);
  EXPECT_EQ(builds.GetObject(20000000)->GetPosition().x, 10.0f);

  // A player's structure takes the slot within 4 units, bounds included.
  Build(500, TURRET, {14, 0, 6});
  // The structure is 4 off on x and 4 off on z, 5.66 in a straight line, so the limit holds for
  // each axis separately.
  EXPECT_EQ(slot.m_nBuildID, 500);
  builds.DeleteBuild(500);
  EXPECT_EQ(slot.m_nBuildID, 0);
  EXPECT_FALSE(builds.IsBuild(500));
}

TEST_F(Structures, GetPosEmptyBuildReservesTheNearestFreeSlotOnce) {
  BuildStage& near = Slot({0, 0, 0});
  BuildStage& far = Slot({50, 0, 0});
  builds.Begin({&near, &far});
  EXPECT_EQ(builds.GetPosEmptyBuild({1, 0, 0}).x, 0.0f);
  // The query itself writes 1 into the slot as a reservation, which is why the same question then
  // gives the slot at x 50.
  EXPECT_EQ(near.m_nBuildID, 1);
  EXPECT_EQ(builds.GetPosEmptyBuild({1, 0, 0}).x, 50.0f);
  // With both slots reserved the answer is the zero vector.
  const Vec3 none = builds.GetPosEmptyBuild({1, 0, 0});
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_EQ(none.z, 0.0f);
}

TEST_F(Structures, NamesCarryTheLevelAndTheRegistryAnswersByOwnerAndType) {
  Build(1, TURRET, {0, 0, 0}, 3);
  Build(2, STAGE, {100, 0, 0}, 2, 77);
  EXPECT_EQ(builds.GetObject(1)->GetName(), "Lv. 3 포탑");
  EXPECT_EQ(builds.GetObject(2)->GetName(), "Lv. 2 정거장");
  EXPECT_EQ(builds.GetMyStage(), builds.GetObject(2));
  EXPECT_TRUE(builds.IsHaveStage(77));
  // Owner 5 has a turret but no station, and only stations count here.
  EXPECT_FALSE(builds.IsHaveStage(5));
  EXPECT_TRUE(builds.IsTaUser());
  // The station at x 100 is nearer to x 90, so the search must be filtering by type.
  EXPECT_EQ(builds.SearchTurret({90, 0, 0}), builds.GetObject(1));
  // The turret stands at the origin and the limit of 16 is exclusive.
  EXPECT_TRUE(builds.IsNearBuild({15.9f, 0, 0}));
  EXPECT_FALSE(builds.IsNearBuild({16, 0, 0}));
  EXPECT_EQ(builds.GetObject(1)->GetValue("Kill"), "0");
}

TEST_F(Structures, AFortyCellStructureBeingBuiltPlacesItsCellsOverTenFrames) {
  ZRTurretBuild& turret = Structure<ZRTurretBuild>("Turret");
  for (int i = 0; i < 40; ++i) turret.SetBlock(i % 10, i / 10, 3, HULL, 0, 0);
  // Must be set before LoadMeshFunc, which then moves the cells into m_kOrderBlock and leaves the
  // grid empty instead of showing the structure at once.
  turret.m_bMakingFlag = true;
  ASSERT_TRUE(turret.LoadMeshFunc());
  EXPECT_EQ(turret.GetBlockCount(), 0);
  ASSERT_EQ(turret.m_kOrderBlock.size(), 40u);
  EXPECT_EQ(turret.m_kOrderBlock[4].y, 0);  // y is the outer order
  turret.OnLoadEnd();
  EXPECT_FALSE(turret.m_bMakingFlag);
  EXPECT_EQ(turret.GetBlockCount(), 0);
  for (int frame = 1; frame <= 10; ++frame) {
    h.step();
    // Forty cells over ten frames make four a frame, starting with the first frame after
    // OnLoadEnd.
    EXPECT_EQ(turret.GetBlockCount(), 4 * frame) << "frame " << frame;
  }
  // The last cells are placed in frame ten, but the end is only registered in frame eleven.
  EXPECT_FALSE(turret.IsBuildEndTask());
  h.step();
  EXPECT_TRUE(turret.IsBuildEndTask());
  EXPECT_EQ(turret.GetBlock(9, 3, 3), HULL);
  EXPECT_EQ(messages, (std::vector<std::string>{"건설 중!", "건설 완료!"}));
  EXPECT_GT(turret.m_vSize.x, 0.0f);
}

TEST_F(Structures, TheAreaQuestionEndsAtAStationWhateverTheStationIdsSay) {
  Build(5, STAGE, {100, 0, 100}, 1, 77, 5);    // a station of its own
  Build(6, TURRET, {120, 0, 100}, 1, 77, 5);   // belongs to station 5
  Build(7, TURRET, {0, 0, 0}, 1, 77, 7);       // names itself
  Build(8, TURRET, {0, 0, 0}, 1, 77, 6);       // names a turret
  Build(9, TURRET, {0, 0, 0}, 1, 77, 1234);    // names nothing
  struct Case {
    int id, x, z;
    bool in;
  };
  // Turret 6 is judged by station 5 at (100, 100) with radius 96: x 196 is the last one inside.
  // Its own place at x 120 with radius 32 would end at 152. Turret 8 names turret 6, and the
  // search does not go on from there to station 5. Turret 7 names itself and must get an answer
  // rather than loop.
  for (const Case& c : {Case{6, 196, 100, true}, Case{6, 197, 100, false}, Case{5, 100, 4, true}, Case{7, 0, 0, false},
                        Case{8, 100, 100, false}, Case{9, 100, 100, false}}) {
    EXPECT_EQ(builds.GetObject(c.id)->IsArea(c.x, c.z), c.in) << c.id << " at " << c.x << "," << c.z;
  }
  EXPECT_TRUE(builds.GetObject(6)->IsAllowBuild(150, 0, 150));
  EXPECT_TRUE(builds.IsAllowBuild(150, 0, 150, 5));
  // The same point is refused for id 7, because that id names a turret and not a station.
  EXPECT_FALSE(builds.IsAllowBuild(150, 0, 150, 7));
}

TEST_F(Structures, AStationsEnergyDrainsWithItsAgeAndAMissingLevelGivesAnEmptyBar) {
  struct Case {
    int level, age;
    float rate;
  };
  // At level 1 an age of 25 leaves 75 of 100, or 0.75. An age of 500 stops at 0 instead of going
  // negative, and level 9 has no energy value, so the rate must be 0 and not the result of 0 / 0.
  for (const Case& c : {Case{1, 0, 1.0f}, Case{2, 0, 1.0f}, Case{1, 25, 0.75f}, Case{1, 100, 0.0f}, Case{1, 500, 0.0f},
                        Case{9, 0, 0.0f}}) {
    ZRStageBuild& station = Structure<ZRStageBuild>("Station");
    station.NLevel(c.level);
    station.m_nPastSec = c.age;
    // Level and age have to be set first, because loading works out the energy from them.
    station.OnLoadEnd();
    const float rate = station.KPower()->FEnRate();
    EXPECT_FALSE(std::isnan(rate));
    EXPECT_FLOAT_EQ(rate, c.rate) << "level " << c.level << " age " << c.age;
  }
}

TEST_F(Structures, AShipIsAboveTheStationOnlyWithinTenUnitsOfItsRestMarker) {
  ZRStageBuild& station = Structure<ZRStageBuild>("Station");
  SceneObject* rest = SceneObject::create("Rest", &station.object()).get();
  SceneObject* dummy = SceneObject::create("Dummy", rest).get();
  dummy->transform().setPosition({5, 0, 0});
  rest->addComponent<RestStage>().m_gDummy = dummy;
  // The distance is taken from the dummy at x 5: 15 - 5 = 10 is already outside, while 9.99 is
  // inside.
  EXPECT_FALSE(station.IsAboveStage({15, 0, 0}));
  EXPECT_TRUE(station.IsAboveStage({14.99f, 0, 0}));
}

TEST_F(Structures, AHitOnAStationChangesNothing) {
  ZRStageBuild& station = Structure<ZRStageBuild>("Station");
  station.KPower()->m_nHp = 100;
  station.SetHPRate(1.0f);
  // Hit still returns true, although neither the health nor the notices change.
  EXPECT_TRUE(station.Hit(&hero, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, 4, 1, 1, 1, 50, "Missile"));
  EXPECT_FLOAT_EQ(station.GetHpRate(), 1.0f);
  EXPECT_TRUE(notices.empty());
}

}  // namespace

namespace {

TEST_F(World, TheRespawnTimerForgetsAPlaceOnceItsTimeHasPassed) {
  ZRBuildManager& timer = Make<ZRBuildManager>("BuildManager");
  timer.Create();
  // The number is y * 100000000 + x * 10000 + z, so (1, 2, 3) gives 200010003. For y 30 the sum is
  // 3000000000, and taking off 2 to the power 32 leaves -1294967296.
  EXPECT_EQ(ZRBuildManager::GetNumber(1, 2, 3), 200010003);
  // The number wraps as the stored 32-bit numbers do.
  EXPECT_EQ(ZRBuildManager::GetNumber(0, 30, 0), -1294967296LL);
  // Number 0 is not registered at all.
  timer.RegData(0, 5.0f);
  EXPECT_TRUE(timer.m_mkData.empty());
  timer.RegData(ZRBuildManager::GetNumber(1, 2, 3), 2.0f);
  timer.RegData(ZRBuildManager::GetNumber(1, 2, 3), 100.0f);  // registered: kept as it was
  EXPECT_FALSE(timer.IsLife(1, 2, 3));
  // The same digits with x and y swapped make another number, so this place is not waiting.
  EXPECT_TRUE(timer.IsLife(2, 1, 3));
  h.stepSeconds(3.5f);
  // After 3.5 seconds the first time of 2 has run out; had the second call replaced it with 100,
  // the place would still be waiting.
  EXPECT_TRUE(timer.IsLife(1, 2, 3));
}

}  // namespace
