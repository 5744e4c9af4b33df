// The campaign's numbering: solar systems, planets, faces and stages, the conquest and reach
// rules over a stage list, and the sample stage sheet's solar-system and planet columns.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"

namespace {

using N = ZRStageNumber;

TEST(StageNumber, SolarSystemPlanetAndFaceNumberTheStagesInOrder) {
  struct Case {
    int sola, planet, face, planetId, stage;
  };
  for (const Case& c : {Case{1, 0, 0, 1, 1}, Case{1, 5, 5, 6, 36}, Case{2, 0, 0, 7, 37}, Case{2, 3, 4, 10, 59},
                        Case{2, 5, 5, 12, 72}}) {
    SCOPED_TRACE(testing::Message() << c.sola << "/" << c.planet << "/" << c.face);
    EXPECT_EQ(N::PlanetID(c.sola, c.planet), c.planetId);
    EXPECT_EQ(N::StageID(c.sola, c.planet, c.face), c.stage);
    EXPECT_EQ(N::StageOfPlanet(c.planetId, c.face), c.stage);
    EXPECT_EQ(N::PlanetIndex(c.planetId), c.planet);
  }
  // Walking systems, planets and faces in order meets every stage once, without a gap.
  int stage = 0;
  int planetId = 0;
  for (int s = 1; s <= 3; ++s) {
    for (int p = 0; p < N::PLANETCOUNT; ++p) {
      EXPECT_EQ(N::PlanetID(s, p), ++planetId);
      for (int f = 0; f < N::FACECOUNT; ++f) EXPECT_EQ(N::StageID(s, p, f), ++stage);
    }
  }
  EXPECT_EQ(N::PlanetIndex(0), 0);  // no planet
}

TEST(StageNumber, ConquestCountsThePlanetsSixStagesOnly) {
  // Planet 2 holds stages 7..12.
  struct Case {
    std::set<int> conquered;
    int count;
    bool victory;
    int firstFace;
  };
  const Case cases[] = {{{}, 0, false, 0},
                        {{7, 8, 10}, 3, false, 2},
                        {{8, 9, 10, 11, 12}, 5, false, 0},
                        {{7, 8, 9, 10, 11}, 5, false, 5},
                        {{7, 8, 9, 10, 11, 12}, 6, true, 0},
                        {{1, 2, 3, 4, 5, 6, 13}, 0, false, 0}};
  for (const Case& c : cases) {
    const auto isEndTask = [&c](int stage) { return c.conquered.count(stage) != 0; };
    EXPECT_EQ(N::ConquestCount(2, isEndTask), c.count) << c.count;
    EXPECT_EQ(N::IsVictory(N::ConquestCount(2, isEndTask)), c.victory) << c.count;
    EXPECT_EQ(N::FirstOpenFace(2, isEndTask), c.firstFace) << c.count;
  }
  // The multiplayer planet's number has no stages of its own.
  EXPECT_EQ(N::ConquestCount(ZRGlobal::m_nMultiPlanet, [](int) { return true; }), 0);
}

TEST(StageNumber, APlanetIsReachableUpToOnePastThePlanetsOwned) {
  struct Case {
    int planetId, stageCount;
    bool reachable;
  };
  for (const Case& c : {Case{1, 0, true}, Case{2, 0, false}, Case{2, 5, false}, Case{2, 6, true}, Case{3, 11, false},
                        Case{3, 12, true}, Case{1, 36, true}}) {
    EXPECT_EQ(N::IsReachable(c.planetId, c.stageCount), c.reachable) << c.planetId << " with " << c.stageCount;
  }
}

TEST(StageNumber, TheArrowsNeedAConqueredPlanetAndANeighbour) {
  // Planet ids 7..12 of solar system 2; the set holds the fully conquered ones.
  struct Case {
    int index;
    std::set<int> won;
    bool left, right;
  };
  const Case cases[] = {{0, {6, 7, 8, 9, 10, 11, 12}, false, true},  // no planet to the left
                        {5, {6, 7, 8, 9, 10, 11, 12}, true, false},  // none to the right
                        {3, {9}, true, false},                       // the previous one is won
                        {3, {10}, false, true},                      // this one is won
                        {4, {}, false, false}};
  for (const Case& c : cases) {
    const int planetId = N::PlanetID(2, c.index);
    const auto won = [&c](int id) { return c.won.count(id) != 0; };
    EXPECT_EQ(N::IsLeftOffered(c.index, planetId, won), c.left) << c.index;
    EXPECT_EQ(N::IsRightOffered(c.index, planetId, won), c.right) << c.index;
  }
}

// Every stage of the sample data set: its solar system and planet columns are the ones the
// numbering gives its stage number.
TEST(StageNumber, TheSampleStageSheetAgreesWithTheNumbering) {
  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("ZRMainGame");
  ZRTableManager& store = engine::SceneObject::create("Table", root.get())->addComponent<ZRTableManager>();
  ZRArrayManager& data = engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
  ZRArrayManager::g_kServices = {};
  for (const auto& entry : std::filesystem::directory_iterator(ZR_SAMPLE_SHEETS)) {
    if (entry.path().extension() != ".tsv") continue;
    ASSERT_TRUE(store.LoadFile(entry.path().string(), entry.path().filename().string())) << entry.path();
  }
  store.ReceiveCSV(engine::Json::object());

  ASSERT_FALSE(data.m_kStageDataList.empty());
  for (const ZRArrayManager::StageData& s : data.m_kStageDataList) {
    SCOPED_TRACE(testing::Message() << "stage " << s.m_nStage);
    const int planet = N::PlanetIndex(s.m_nPlanetID);
    const int face = s.m_nStage - N::StageOfPlanet(s.m_nPlanetID, 0);
    EXPECT_TRUE(N::IsFace(face)) << "planet column " << s.m_nPlanetID;
    EXPECT_EQ(N::PlanetID(s.m_nSunID, planet), s.m_nPlanetID) << "solar-system column " << s.m_nSunID;
    EXPECT_EQ(N::StageID(s.m_nSunID, planet, face), s.m_nStage);
  }
}

}  // namespace
