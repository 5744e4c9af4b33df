// The galaxy model: the start-up, the selection and the login's choice of solar system, the five
// views with their pan speeds and camera flights, the planet arrows, the nearest planet after a
// drag, the face turns and the finer mesh of the shown face.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GalaxyFixture.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "shell/Space_Map.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using galaxytest::Galaxy;

// Reads the ids from the planets the fixture built, in index order, so a test sees what a
// selection wrote on the objects themselves. A selected second star gives 7 to 12, and a star not
// selected yet gives six zeros.
std::vector<int> PlanetIds(const galaxytest::StarParts& s) {
  std::vector<int> ids;
  for (const ZRPlanet* p : s.planets) ids.push_back(p->m_nPlanetID);
  return ids;
}

// Follows the start-up through its three phases: the first frame links the parts and sets the
// orbits to the fast range, the second turns the trails on, and after the start time the orbits
// run in the slower drift range.
TEST_F(Galaxy, TheStartNumbersTheStarsRushesTheOrbitsAndThenLetsThemDrift) {
  h.step();
  EXPECT_EQ(stars[0].star->m_nSolaID, 1);
  EXPECT_EQ(stars[1].star->m_nSolaID, 2);
  EXPECT_EQ(galaxy->GetSolaID(), 1);
  for (const galaxytest::StarParts& s : stars) {
    EXPECT_EQ(s.star->m_gTitlePos.get(), s.title);
    EXPECT_EQ(s.star->m_gGalxyPos.get(), s.galaxyPos);
    ASSERT_EQ(s.star->m_gPlanet.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      const ZRPlanet* p = s.planets[static_cast<std::size_t>(i)];
      EXPECT_EQ(s.star->m_gPlanet[static_cast<std::size_t>(i)].get(), p);
      EXPECT_EQ(p->m_nNumber, i);
      // Each trail must carry the material of its own index, so a swap between two planets would
      // show.
      EXPECT_EQ(p->object().getComponent<engine::render::TrailDrawer>()->sharedMaterial(),
                s.trails[static_cast<std::size_t>(i)]);
    }
  }
  for (RotateAround* orbit : Orbits(0)) {
    EXPECT_GE(orbit->m_fSpeed, ZRStar::kFastMin);
    EXPECT_LE(orbit->m_fSpeed, ZRStar::kFastMax);
    EXPECT_TRUE(orbit->enabled());
  }
  const auto* trail = stars[0].planets[0]->object().getComponent<engine::render::TrailDrawer>();
  // The trail is still off in the frame that starts the orbits and comes on one frame later, which
  // is why the two steps are checked separately.
  EXPECT_FALSE(trail->enabled());
  h.step();
  EXPECT_TRUE(trail->enabled());
  EXPECT_EQ(trail->time, 30.0f);

  h.stepSeconds(ZRStar::kStartTime);
  ASSERT_EQ(Orbits(1).size(), 7u);  // six planets and the multiplayer planet
  for (RotateAround* orbit : Orbits(1)) {
    EXPECT_GE(orbit->m_fSpeed, ZRStar::kRunMin);
    EXPECT_LE(orbit->m_fSpeed, ZRStar::kRunMax);
  }
}

TEST_F(Galaxy, ASolarSystemOutsideTheStarsChangesNeitherTheSelectionNorTheIds) {
  Settle();
  galaxy->SelectSola(2);
  EXPECT_EQ(galaxy->m_kSelectStar.get(), stars[1].star);
  EXPECT_EQ(PlanetIds(stars[1]), (std::vector<int>{7, 8, 9, 10, 11, 12}));
  // Index 3 is not the starting value, so a rejected call that still reset the selection to 0
  // would be noticed.
  stars[1].star->m_nSelectPlanet = 3;
  // One number just below the first star, one just above the second, and a negative one.
  for (int bad : {0, 3, -1}) {
    galaxy->SelectSola(bad);
    EXPECT_EQ(galaxy->GetSolaID(), 2) << bad;
    EXPECT_EQ(stars[1].star->m_nSelectPlanet, 3) << bad;
    EXPECT_EQ(PlanetIds(stars[1]), (std::vector<int>{7, 8, 9, 10, 11, 12})) << bad;
    // The first star counts as the current one after the start, but its planets have no ids until
    // SelectSola is called for it. The parentheses matter: they build six zeros, where braces
    // would build the two values 6 and 0.
    EXPECT_EQ(PlanetIds(stars[0]), (std::vector<int>(6, 0))) << bad;
  }
}

TEST_F(Galaxy, TheLoginSelectsTheSolarSystemOfThePlayersStage) {
  Settle();
  // Integer division splits the stages into two halves: stage 36 gives 71 / 36 = 1 and stage 37
  // gives 72 / 36 = 2. The player's stage 40 gives 75 / 36 = 2, so the second star is expected.
  for (int n = 1; n <= 72; ++n) data->m_kStageDataList[static_cast<std::size_t>(n - 1)].m_nSunID = (n + 35) / 36;
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  // The record carries no ship and the profile holds none: its one error line says so.
  h.expectErrors(1);
  // The test never calls SelectSola itself; the selection checked below has to come from this
  // update.
  profile.UpdateData(engine::Json{{"_id", 7}, {"Stage", 40}, {"IsTuto", 1}});
  // The flag is a global that outlives the test, so it is left false for the tests that follow.
  ZRGlobal::g_bGameStart = false;
  EXPECT_EQ(galaxy->m_kSelectStar.get(), stars[1].star);
  EXPECT_EQ(PlanetIds(stars[1]), (std::vector<int>{7, 8, 9, 10, 11, 12}));
}

TEST_F(Galaxy, ThePlanetArrowsStopAtTheEndsAndStillRestartTheSolarSystemView) {
  Settle();
  galaxy->SelectSola(1);
  ZRStar& star = *stars[0].star;
  struct Case {
    int from;
    bool right;
    int to;
  };
  // The first two rows push against the last and the first planet, where the index must neither
  // wrap nor leave 0 to 5; the other two move by one in each direction.
  for (const Case& c : {Case{5, true, 5}, Case{0, false, 0}, Case{2, true, 3}, Case{2, false, 1}}) {
    star.m_nSelectPlanet = c.from;
    // A speed that no view sets, so finding the solar system's speed afterwards proves that the
    // view was started again, even where the index did not change.
    ctrl->m_fSpeed = -1.0f;
    // With the orbits disarmed first, the end flags seen below can only come from the arrow.
    for (RotateAround* orbit : Orbits(0)) orbit->ResetPlay();  // disarmed
    c.right ? galaxy->OnPlanetRight() : galaxy->OnPlanetLeft();
    EXPECT_EQ(star.m_nSelectPlanet, c.to) << c.from << (c.right ? " right" : " left");
    EXPECT_EQ(ctrl->m_fSpeed, ZRGalaxy::kSolaSpeed);
    for (RotateAround* orbit : Orbits(0)) {
      EXPECT_TRUE(orbit->m_bEndFlag);
      EXPECT_EQ(orbit->m_fEndYaw, ZRStar::kFrontYaw);
      EXPECT_EQ(orbit->m_fSpeed, ZRStar::kSolaOrbit);
    }
  }
}

// Runs the five views through one table. Each row starts from the same disturbed state, so a value
// that a view forgets to set cannot be left over from the row before.
TEST_F(Galaxy, EachViewSetsItsPanSpeedTheFieldOfViewAndItsFlight) {
  Settle();
  galaxy->SelectSola(1);
  stars[0].star->m_nSelectPlanet = 2;
  struct Case {
    const char* name;
    std::function<void()> view;
    float speed;
    bool stopHero;
    SceneObject* flight;  // the flight started at once, or none
  };
  // The flight column is null for the solar system view because its flight waits until an orbit
  // reaches the front; the other four start theirs at once. Planet index 2 was selected above, so
  // the planet row expects that planet's first anchor.
  const Case cases[] = {
      {"title", [&] { galaxy->OnTitleMap(); }, 3000.0f, true, stars[0].title},
      {"galaxy", [&] { galaxy->OnGalaxyMap(); }, 5050.0f, false, stars[0].galaxyPos},
      {"planet", [&] { galaxy->OnPlanetMap(); }, 0.0f, false, stars[0].planets[2]->m_gMapCameraPos[0].get()},
      {"solar system", [&] { galaxy->OnSolaMap(nullptr); }, 350.0f, false, nullptr},
      {"multiplayer planet", [&] { galaxy->OnMultiPlanetMap(); }, 0.0f, false, stars[0].multi->m_gMapCameraPos.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Flights from the previous row would still be on the camera and would spoil the exact
    // comparison of the list below.
    ClearFlights();
    // The play view hides the stars, so finding them active later shows that the view itself
    // brought them back.
    galaxy->OnPlayMap();
    EXPECT_FALSE(stars[0].star->object().activeSelf());
    ZRGlobal::g_bStopHeroCamera = false;
    app->g_bMoveGalaxy(false);
    // Differs from the 60 that each view must set.
    camera->fieldOfView = 30.0f;
    ctrl->m_fSpeed = -1.0f;

    c.view();
    EXPECT_TRUE(stars[0].star->object().activeSelf());
    EXPECT_TRUE(stars[1].star->object().activeSelf());
    EXPECT_EQ(ctrl->m_fSpeed, c.speed);
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_EQ(ZRGlobal::g_bStopHeroCamera, c.stopHero);
    // The galaxy counts as moving only when a flight began at once, so the solar system row
    // expects false.
    EXPECT_EQ(app->g_bMoveGalaxy(), c.flight != nullptr);
    if (c.flight == nullptr) {
      EXPECT_TRUE(Flights().empty());
      continue;
    }
    // Comparing the whole list checks the number of flights as well as the anchor: a second flight
    // would fail even if the first were right.
    ASSERT_EQ(Flights(), (std::vector<SceneObject*>{c.flight}));
    const MoveObject* move = cameraObject->getComponent<MoveObject>();
    EXPECT_EQ(move->m_fLifetime, 2.0f);
    EXPECT_FALSE(move->m_bLookTarget);
    EXPECT_TRUE(move->m_bHeroStop);
  }
}

// The callback starts the solar system view again from inside its own call. The test shows that it
// still runs once, and that the later arrivals follow the new selection.
TEST_F(Galaxy, AnOrbitReachingTheFrontFliesTheCameraAndAReenteringCallbackRunsOnce) {
  Settle();
  galaxy->SelectSola(1);
  ZRStar& star = *stars[0].star;
  int runs = 0;
  galaxy->OnSolaMap([&] {
    ++runs;
    galaxy->OnPlanetRight();  // as the page's planet arrows do
  });
  EXPECT_TRUE(Flights().empty());

  // At 1/60 second a step, 300 steps give the first orbit up to 5 seconds to arrive.
  ASSERT_TRUE(h.stepUntil([&] { return runs > 0; }, 300));
  EXPECT_EQ(star.m_nSelectPlanet, 1);
  const std::vector<SceneObject*> first = Flights();
  ASSERT_FALSE(first.empty());
  // The first flight heads for planet 0 although the callback has moved the selection to planet 1,
  // so the flight is started before the callback runs.
  EXPECT_EQ(first.front(), stars[0].planets[0]->m_gMapCameraPos[1].get());

  // The other orbits arrive too and fly to the planet now selected, without the callback.
  h.stepSeconds(4.0f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(star.m_nSelectPlanet, 1);
  // The stored callback is gone, so orbits that arrive later have nothing to call again.
  EXPECT_EQ(star.CBBackFunction, nullptr);
  for (RotateAround* orbit : Orbits(0)) {
    EXPECT_FALSE(orbit->m_bEndFlag);
    EXPECT_EQ(orbit->m_fAngle, ZRStar::kFrontYaw);
  }
  // The flights reach their anchor and go.
  EXPECT_TRUE(Flights().empty());
  EXPECT_EQ(cameraObject->transform().position(), stars[0].planets[1]->m_gMapCameraPos[1]->transform().position());
}

TEST_F(Galaxy, AfterADragTheNearestPlanetIsSelectedUnlessItAlreadyIs) {
  Settle();
  galaxy->SelectSola(1);
  ZRStar& star = *stars[0].star;
  struct Case {
    int selected, nearCamera;
    bool changed;
  };
  // The rows cover a camera nearest the selected planet, one nearest another planet, and a jump
  // between the two ends of the list.
  for (const Case& c : {Case{2, 2, false}, Case{2, 4, true}, Case{5, 0, true}}) {
    star.m_nSelectPlanet = c.selected;
    ctrl->m_fSpeed = -1.0f;
    const engine::Vec3 at = stars[0].planets[static_cast<std::size_t>(c.nearCamera)]->transform().position();
    // The camera is put 5 units above the chosen planet, which makes that one the nearest.
    cameraObject->transform().setPosition(at + engine::Vec3{0, 5, 0});
    // The return value tells whether the selection changed, not whether a planet was found.
    EXPECT_EQ(galaxy->CheckPlanet(), c.changed) << c.selected << " " << c.nearCamera;
    EXPECT_EQ(star.m_nSelectPlanet, c.nearCamera);
    EXPECT_EQ(ctrl->m_fSpeed, c.changed ? ZRGalaxy::kSolaSpeed : -1.0f);  // the view restarts on a change
  }
}

// Turns to a valid face first, so that there is a known rotation for the rejected indices to
// disturb.
TEST_F(Galaxy, FacesOutsideZeroToFiveLeaveThePlanetAsItIs) {
  Settle();
  galaxy->SelectSola(1);
  stars[0].star->m_nSelectPlanet = 1;
  galaxy->OnPlanetMap();  // the face view: the selected planet stops spinning
  SceneObject& body = *stars[0].planets[1]->m_visible;
  galaxy->Rotate(3);
  h.stepSeconds(ZRPlanet::kRotateTime + 0.1f);
  const engine::Quat face3 = engine::Quat::euler({0, 0, 270});
  EXPECT_EQ(body.transform().rotation(), face3);
  // The first index past the end and the first one before the start.
  for (int bad : {6, -1}) {
    galaxy->Rotate(bad);
    // Waits a full turn time again, so a turn started by mistake would have finished and would
    // show.
    h.stepSeconds(ZRPlanet::kRotateTime + 0.1f);
    EXPECT_EQ(body.transform().rotation(), face3) << bad;
  }
  // One table of face turns for the galaxy and the stage map.
  EXPECT_EQ(&ZRGalaxy::VRotate[0], &ZRMapManager::VRotate[0]);
}

// Planet id 9 starts at stage (9 - 1) x 6 + 1 = 49, and map numbers lie 100 above the stages, so
// face f must show map 149 + f.
TEST_F(Galaxy, EveryFaceOfAPlanetShowsTheCoarseMeshOfItsOwnStage) {
  Settle();
  // Planet id 9 (solar system 2, index 2) holds stages 49..54, maps 149..154.
  for (int map = 149; map <= 154; ++map) PutBaked(map);
  galaxy->SelectSola(2);
  galaxy->OnTitleMap();
  const ZRPlanet& planet = *stars[1].planets[2];
  ASSERT_EQ(planet.m_nPlanetID, 9);
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(planet.m_kMeshs[static_cast<std::size_t>(f)]->mesh, Baked(149 + f)) << f;
    // Needed beside the equality above, since two null meshes would also compare equal.
    EXPECT_NE(planet.m_kMeshs[static_cast<std::size_t>(f)]->mesh, nullptr) << f;
  }
  // The multiplayer planet's number shows one face, the map of "stage" 500.
  data->m_kStageDataList.resize(500);
  data->m_kStageDataList[499].m_nMapID = 149;
  ZRPlanet& multi = *stars[1].planets[0];
  // Clears the holders first, so a face that SetMap leaves alone can be told from one it fills.
  for (auto& holder : multi.m_kMeshs) holder->mesh = nullptr;
  // An ordinary planet of the fixture takes the multiplayer id here, which is enough to reach the
  // single-face case.
  multi.m_nPlanetID = ZRGlobal::m_nMultiPlanet;
  multi.SetMap(8);
  EXPECT_EQ(multi.m_kMeshs[0]->mesh, Baked(149));
  for (std::size_t f = 1; f < 6; ++f) EXPECT_EQ(multi.m_kMeshs[f]->mesh, nullptr) << f;
}

// Tries the finer mesh with the page closed, for the wrong planet, and then for the right one, and
// ends with its release.
TEST_F(Galaxy, OnlyTheSelectedPlanetOfTheShownSpaceMapGetsTheFinerMesh) {
  Settle();
  Space_Map& page = SceneObject::create("Space_Map", root.get(), true)->addComponent<Space_Map>();
  galaxy->SelectSola(1);
  ZRStar& star = *stars[0].star;
  star.m_nSelectPlanet = 2;  // planet id 3: stages 13..18
  page._Face = 4;            // stage 17, map 117
  PutMap(117);
  // An empty mesh that no loader hands out, so comparing pointers shows whether a face's mesh was
  // replaced.
  const auto sentinel = std::make_shared<engine::render::Mesh>();
  // Returns a reference to the holder's mesh pointer, so the same helper reads face 4 and
  // overwrites it.
  auto faceMesh = [&](int planet) -> engine::render::MeshPtr& {
    return stars[0].planets[static_cast<std::size_t>(planet)]->m_kMeshs[4]->mesh;
  };
  faceMesh(2) = sentinel;
  faceMesh(3) = sentinel;

  stars[0].planets[2]->ChangeLOD2Map();  // the page is closed
  EXPECT_EQ(faceMesh(2), sentinel);
  page.Open();
  h.stepSeconds(0.3f);  // the opening's face view is set up, with the coarse meshes
  // Opening the page put the coarse meshes on the faces, so the markers have to be set again.
  faceMesh(2) = sentinel;
  faceMesh(3) = sentinel;
  stars[0].planets[3]->ChangeLOD2Map();  // not the selected planet
  EXPECT_TRUE(meshes->m_kHighMesh.empty());
  EXPECT_EQ(faceMesh(2), sentinel);
  EXPECT_EQ(faceMesh(3), sentinel);

  // A turn to the page's face ends with the finer mesh on that face.
  ASSERT_TRUE(page.IsShow());
  // Face 4 is also the page's face, and planet 2 is the selected one, so all the conditions hold
  // once the turn ends.
  galaxy->Rotate(4);
  h.stepSeconds(ZRPlanet::kRotateTime + 0.1f);
  const std::string key = ZRMeshManager::Key(117, ZRMeshManager::kLevelFineGood);
  // Exactly one entry: the finer mesh is made for the shown face alone.
  EXPECT_EQ(meshes->m_kHighMesh, (std::vector<std::string>{key}));
  EXPECT_EQ(faceMesh(2), meshes->m_kMeshList[key]);
  EXPECT_NE(faceMesh(2), nullptr);
  EXPECT_EQ(faceMesh(3), sentinel);

  // The next solar-system view frees it.
  galaxy->OnSolaMap(nullptr);
  // The mesh has to leave both the list of fine keys and the mesh table; one left in the table
  // would stay loaded.
  EXPECT_TRUE(meshes->m_kHighMesh.empty());
  EXPECT_FALSE(meshes->m_kMeshList.contains(key));
}

}  // namespace
