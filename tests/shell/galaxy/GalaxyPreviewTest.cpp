// The galaxy preview tools: the star driver's views and arrows, lining children up, and the
// solar-system preview built from stage records and placed again from its record.

#include <gtest/gtest.h>

#include <vector>

#include "GalaxyFixture.hpp"
#include "shell/galaxy/GenerateGalaxy.hpp"
#include "shell/galaxy/ZRSolaSystem.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using galaxytest::Galaxy;

// An arrow at an end planet leaves the selection where it is, yet every orbit of the star, the
// multiplayer planet's included, must be armed again at the solar-system speed.
TEST_F(Galaxy, TheStarDriverStopsAtTheEndPlanetsAndStillRestartsTheSolarSystemView) {
  Settle();
  ZRStar& star = *stars[0].star;
  GenerateGalaxy& driver = SceneObject::create("Driver", root.get())->addComponent<GenerateGalaxy>();
  driver.m_kSelectStar = Ref<ZRStar>(&star);
  struct Case {
    int from;
    bool right;
    int to;
  };
  // From 5 a step right stays at 5 and from 0 a step left stays at 0, as a star has planets 0 to
  // 5; 3 to 4 is the plain step between them.
  for (const Case& c : {Case{5, true, 5}, Case{0, false, 0}, Case{3, true, 4}}) {
    star.m_nSelectPlanet = c.from;
    // Clearing the orbits in each round means an end flag found set below comes from this arrow
    // press, not from the round before.
    for (RotateAround* orbit : Orbits(0)) orbit->ResetPlay();  // disarmed
    c.right ? driver.OnRight() : driver.OnLeft();
    EXPECT_EQ(star.m_nSelectPlanet, c.to) << c.from;
    for (RotateAround* orbit : Orbits(0)) {
      EXPECT_TRUE(orbit->m_bEndFlag) << c.from;
      EXPECT_EQ(orbit->m_fSpeed, ZRStar::kSolaOrbit);
    }
  }
}

TEST_F(Galaxy, TheStarDriversTitleFlightHoldsNothingAndItsTestRunHasNoCallback) {
  Settle();
  GenerateGalaxy& driver = SceneObject::create("Driver", root.get())->addComponent<GenerateGalaxy>();
  driver.m_kSelectStar = Ref<ZRStar>(stars[1].star);
  Ref<SceneObject> anchor = SceneObject::create("Title", root.get());
  driver.m_gTitlePos = anchor;
  driver.OnTitleMap();
  // Comparing the whole list allows exactly one flight, and the assert ends the test before the
  // next line dereferences a missing MoveObject.
  ASSERT_EQ(Flights(), (std::vector<SceneObject*>{anchor.get()}));
  EXPECT_FALSE(cameraObject->getComponent<MoveObject>()->m_bHeroStop);
  EXPECT_FALSE(app->g_bMoveGalaxy());

  driver.OnTest();
  // The driver was given star 1, so its orbits are the ones to look at; the run ends at the front
  // yaw with nothing to call on arrival.
  for (RotateAround* orbit : Orbits(1)) {
    EXPECT_TRUE(orbit->m_bEndFlag);
    EXPECT_EQ(orbit->m_fEndYaw, ZRStar::kFrontYaw);
    EXPECT_EQ(orbit->m_CBFunction, nullptr);
  }
}

TEST_F(Galaxy, SolaPosLinesTheChildrenUpAlongZ) {
  SolaPos& line = SceneObject::create("Line", root.get())->addComponent<SolaPos>();
  line.m_vStart = {1, 2, 3};
  line.m_fRadius = 4;
  for (int i = 0; i < 3; ++i) SceneObject::create("C" + std::to_string(i), &line.object());
  line.Create();
  // Child i sits at the start plus i times the radius along z: 3, 3 + 4 = 7, 3 + 2 * 4 = 11, with
  // x and y unchanged.
  const engine::Vec3 want[] = {{1, 2, 3}, {1, 2, 7}, {1, 2, 11}};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(line.object().child(i)->transform().localPosition(), want[i]) << i;
}

// The raw pointers refer to components on objects parented under the root passed to MakePreview,
// so they are good only while those objects live.
struct Preview {
  Ref<SceneObject> dir;
  Ref<SceneObject> templ;
  ZRSolaSystem* sola = nullptr;
  engine::render::Renderer* sun = nullptr;
  engine::render::Renderer* flare = nullptr;
};

Preview MakePreview(SceneObject& root) {
  Preview p;
  p.sola = &SceneObject::create("Sola", &root)->addComponent<ZRSolaSystem>();
  p.dir = SceneObject::create("Dir", &root);
  p.templ = SceneObject::create("PlanetTemplate", &root);
  // Scale 2 and a yaw of 45 degrees differ from the defaults, so a copy that lost the template's
  // transform would show.
  p.templ->transform().setLocalScale({2, 2, 2});
  p.templ->transform().setLocalEuler({0, 45, 0});
  p.sun = &SceneObject::create("Sun", &root)->addComponent<engine::render::MeshDrawer>();
  p.flare = &SceneObject::create("Flare", &root)->addComponent<engine::render::MeshDrawer>();
  p.sola->m_tdir = p.dir;
  p.sola->m_gPlanet = p.templ;
  p.sola->RObject = Ref<engine::render::Renderer>(p.sun);
  p.sola->PObject = Ref<engine::render::Renderer>(p.flare);
  return p;
}

TEST_F(Galaxy, ASolarSystemPreviewOfNoStagesHoldsNoPlanets) {
  Preview p = MakePreview(*root);
  const auto flareMat = std::make_shared<engine::render::Material>();
  const auto sunMat = std::make_shared<engine::render::Material>();
  ZRStruct::SOLADATA record;
  // The record starts with stale contents, so the zero count and empty list below prove that
  // Create resets it even when there are no stages.
  record.m_nCount = 5;
  record.m_kPlanet.push_back(std::make_shared<ZRStruct::PLANETDATA>());
  // The flare's material comes before the sun's; two distinct materials let the checks below catch
  // a swap.
  p.sola->Create(flareMat, sunMat, 1, record, {});
  EXPECT_EQ(record.m_nCount, 0);
  EXPECT_TRUE(record.m_kPlanet.empty());
  EXPECT_EQ(p.dir->childCount(), 0);
  EXPECT_EQ(p.flare->sharedMaterial(), flareMat);
  EXPECT_EQ(p.sun->sharedMaterial(), sunMat);
}

TEST_F(Galaxy, ASolarSystemPreviewPlacesOnePlanetPerStageAndLoadsThePlacementBack) {
  Preview p = MakePreview(*root);
  std::vector<ZRArrayManager::StageData> stages(2);
  // Ids 3 and 4 differ from the indices 0 and 1, so the names "Planet_3" and "Planet_4" can only
  // come from the stage's planet id.
  stages[0].m_nPlanetID = 3;
  stages[1].m_nPlanetID = 4;
  ZRStruct::SOLADATA record;
  p.sola->Create(nullptr, nullptr, 0, record, stages);
  ASSERT_EQ(record.m_nCount, 2);
  ASSERT_EQ(record.m_kPlanet.size(), 2u);
  ASSERT_EQ(p.dir->childCount(), 2);
  for (int j = 0; j < 2; ++j) {
    const SceneObject& copy = *p.dir->child(j);
    const ZRStruct::PLANETDATA& planet = *record.m_kPlanet[static_cast<std::size_t>(j)];
    EXPECT_EQ(planet.m_nID, 3 + j);
    EXPECT_EQ(copy.name(), "Planet_" + std::to_string(3 + j));
    // No exact position is expected: the copy must stand where the record says, at height 0 and
    // within kSpread of the middle on x and z.
    EXPECT_EQ(copy.transform().localPosition(), planet.m_vPos);
    EXPECT_EQ(planet.m_vPos.y, 0.0f);
    EXPECT_LE(std::abs(planet.m_vPos.x), ZRSolaSystem::kSpread);
    EXPECT_LE(std::abs(planet.m_vPos.z), ZRSolaSystem::kSpread);
    EXPECT_EQ(copy.transform().localScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(copy.transform().localRotation(), engine::Quat::euler({0, 45, 0}));
  }

  // A second preview has its own empty parent, so the two children counted there come from Load
  // alone.
  Preview again = MakePreview(*root);
  again.sola->Load(nullptr, nullptr, record);
  ASSERT_EQ(again.dir->childCount(), 2);
  for (int j = 0; j < 2; ++j) {
    // Exact equality shows that Load reuses the recorded positions instead of choosing new ones.
    EXPECT_EQ(again.dir->child(j)->transform().localPosition(), record.m_kPlanet[static_cast<std::size_t>(j)]->m_vPos);
  }
}

}  // namespace
