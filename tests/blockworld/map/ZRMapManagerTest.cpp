// The stage map manager: entering a map with its background faces, the planet root's turns,
// the boundary wall, the clouds, the face's load end and close; the water that follows the ship.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MapFixture.hpp"
#include "blockworld/map/LODMapMesh.hpp"
#include "blockworld/map/ZRWater.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/destroy.hpp"

namespace {

using maptest::StageMap;

TEST_F(StageMap, SelectMapIsTheManagersFaceAndNoneWithoutAManager) {
  EXPECT_EQ(ZRMapManager::SelectMap(), face);
  // SelectMap is static and answers through the live manager, so once that object is destroyed
  // callers get null even though the face itself still exists.
  engine::destroy(&map->object());
  EXPECT_EQ(ZRMapManager::SelectMap(), nullptr);
}

TEST_F(StageMap, LoadMapOnPlanetTwoDrawsTheCoarseMeshesOfStagesSevenToEleven) {
  // Planet 2 begins at stage 7, since each planet holds six stages: (2 - 1) * 6 + 1. Stage n plays
  // map 100 + n, so the five background faces want maps 107 to 111.
  ZRFaceMap::g_kServices.GetPlanetID = [] { return 2; };
  // Files exist on both sides of the wanted range, so a wrong first stage would load a wrong mesh
  // here instead of failing for lack of a file.
  for (int id = 101; id <= 112; ++id) PutMap(id);
  // A leftover turn and a visible wall stand in for the state of an earlier map; entering a map
  // has to reset both.
  planet->transform().setEuler({0, 0, 90});
  wall->setActive(true);
  map->LoadMap(109);

  EXPECT_TRUE(face->m_bLoad);
  EXPECT_EQ(face->m_nMapID, 109);
  EXPECT_TRUE(face->m_bILoadRun);  // selected: the meshing pass runs
  EXPECT_TRUE(planet->activeSelf());
  EXPECT_EQ(planet->transform().rotation(), engine::Quat{});
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_TRUE(single->activeSelf());
  EXPECT_FALSE(multi->activeSelf());
  for (int i = 0; i < 5; ++i) {
    const std::string key = ZRMeshManager::Key(107 + i, 8);
    // This comes before the indexing below because indexing a standard map with an absent key adds
    // an empty entry, which would equal a null holder and upset the final count.
    ASSERT_TRUE(meshes->m_kMeshList.contains(key)) << key;
    EXPECT_EQ(map->m_kMeshs[static_cast<std::size_t>(i)]->mesh, meshes->m_kMeshList[key]) << i;
  }
  // Map 112 has a file too, but there are only five background faces, so the planet's sixth stage
  // must not be meshed.
  EXPECT_EQ(meshes->m_kMeshList.size(), 5u);
}

TEST_F(StageMap, BackgroundFacesWithoutAMeshShowNothing) {
  // The multiplayer planet, no profile planet (stages 1 to 5), and no map files at all.
  ZRFaceMap::g_kServices.IsMulti = [] { return true; };
  PutMap(7);
  // Every holder starts with a mesh, so the nulls checked later prove that LoadMap cleared them
  // and did not merely leave them alone.
  for (auto& holder : map->m_kMeshs) holder->mesh = std::make_shared<engine::render::Mesh>();
  map->LoadMap(7);
  EXPECT_FALSE(single->activeSelf());
  EXPECT_TRUE(multi->activeSelf());
  for (auto& holder : map->m_kMeshs) EXPECT_EQ(holder->mesh, nullptr);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "MapData/Map_101"), 1);
}

TEST_F(StageMap, RotateTurnsThePlanetRootInTwoSeconds) {
  map->Rotate(5);
  // Half of the two seconds: the root must still be on its way, which rules out a turn that jumps
  // straight to its end.
  h.stepSeconds(1.0f);
  EXPECT_NE(planet->transform().rotation(), engine::Quat::euler({180, 0, 0}));
  h.stepSeconds(1.0f);
  EXPECT_EQ(planet->transform().rotation(), engine::Quat::euler({180, 0, 0}));
  // Turn 5 is accepted while 6 and -1 lie just outside the range. Stepping the full two seconds
  // gives a turn started by mistake time to show.
  for (int bad : {6, -1}) {
    map->Rotate(bad);
    h.stepSeconds(2.0f);
    EXPECT_EQ(planet->transform().rotation(), engine::Quat::euler({180, 0, 0})) << bad;
  }
}

TEST_F(StageMap, RotateToTheStageShowsItsMeshOnTheFirstFace) {
  ZRFaceMap::g_kServices.GetStageNumber = [] { return 4; };
  PutMap(104);
  auto* drawer = map->m_kMeshs[0]->object().getComponent<engine::render::MeshDrawer>();
  // Tinted grey beforehand, so that the white found after Rotate must have been set by it.
  drawer->material()->setColor({0.2f, 0.2f, 0.2f, 1});
  // Without an argument the stage number service picks the turn: stage 4 gives map 104. Mesh and
  // colour change at once, before any frame is stepped, while the rotation still takes its two
  // seconds.
  map->Rotate();
  EXPECT_EQ(map->m_kMeshs[0]->mesh, meshes->m_kMeshList[ZRMeshManager::Key(104, 8)]);
  EXPECT_EQ(drawer->material()->color(), engine::Color::white());
  h.stepSeconds(2.0f);
  EXPECT_EQ(planet->transform().rotation(), engine::Quat::euler({0, 0, 90}));
}

TEST_F(StageMap, EachFaceOfTheSpaceMapsPlanetShowsTheMeshOfItsOwnStage) {
  // Planet 2 holds stages 7..12; face number n (from 1) is stage 6 + n, map 106 + n.
  ZRFaceMap::g_kServices.GetSpaceMapPlanetID = [] { return 2; };
  for (int id = 107; id <= 112; ++id) PutMap(id);
  ZRGlobal::g_bGameStart = true;
  for (int n = 1; n <= 6; ++n) {
    engine::Ref<engine::SceneObject> o = engine::SceneObject::create("LOD" + std::to_string(n), root.get());
    // The object stays inactive until its number is set, because the mesh is chosen on activation;
    // no frame is stepped before the checks.
    o->setActive(false);
    o->addComponent<LODMapMesh>().m_nNumber = n;
    o->setActive(true);
    const auto* holder = o->getComponent<engine::render::MeshHolder>();
    ASSERT_NE(holder, nullptr) << n;
    EXPECT_EQ(holder->mesh, meshes->m_kMeshList[ZRMeshManager::Key(106 + n, 8)]) << n;
    // The comparison above would also hold if both sides were null, so a real mesh is required
    // separately.
    EXPECT_NE(holder->mesh, nullptr) << n;
  }
  ZRGlobal::g_bGameStart = false;
}

TEST_F(StageMap, CloudsAreNeverShownOnABadDevice) {
  // Each row is the device state, the flag passed in, and whether the cloud object ends up active.
  const std::tuple<ZRGlobal::SYSTEMSTATE, bool, bool> cases[] = {{ZRGlobal::SYSTEMSTATE::BEST, true, true},
                                                                 {ZRGlobal::SYSTEMSTATE::GOOD, true, true},
                                                                 {ZRGlobal::SYSTEMSTATE::BAD, true, false},
                                                                 {ZRGlobal::SYSTEMSTATE::BEST, false, false}};
  for (const auto& [state, flag, shown] : cases) {
    ZRGlobal::g_SystemState = state;
    map->SetCloud(flag);
    EXPECT_EQ(cloud->activeSelf(), shown) << static_cast<int>(state) << flag;
  }
}

TEST_F(StageMap, TheWallFadesOnceWhileAStageIsPlayed) {
  std::vector<std::string> toasts;
  ZRGlobal::g_kServices.ShowNotice = [&](const std::string& s) { toasts.push_back(s); };
  // The service captures this by reference, so flipping it later starts play without installing a
  // new callback.
  bool playing = false;
  ZRFaceMap::g_kServices.IsGamePlay = [&] { return playing; };
  ZRGlobal::g_bVibration = true;
  wall->setActive(false);
  map->SetBound();
  EXPECT_TRUE(toasts.empty());
  EXPECT_FALSE(wall->activeSelf());

  playing = true;
  map->SetBound();
  EXPECT_TRUE(wall->activeSelf());
  h.stepSeconds(0.5f);
  const float half = map->m_kMatBound->color().a;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 1.0f);
  // The alpha must go on falling from its halfway value; a restarted fade would jump back towards
  // 1 and fail the comparison below.
  map->SetBound();  // toast and vibration again; the fade goes on
  h.step();
  EXPECT_LT(map->m_kMatBound->color().a, half);
  h.stepSeconds(0.5f);
  EXPECT_FALSE(wall->activeSelf());
  // The shared material is opaque again once the wall is hidden, so the next fade starts from full
  // alpha.
  EXPECT_EQ(map->m_kMatBound->color().a, 1.0f);
  EXPECT_EQ(toasts, (std::vector<std::string>{"더이상 가지 못합니다!", "더이상 가지 못합니다!"}));
  EXPECT_EQ(h.rt.device().vibrationLog().size(), 2u);
  // The callback refers to the local toast list and lives in a global, so it must be dropped
  // before this test returns.
  ZRGlobal::g_kServices.ShowNotice = nullptr;
  ZRGlobal::g_bVibration = false;
}

TEST_F(StageMap, LoadEndAndCloseReachTheNeighbours) {
  PutMap(3);
  std::vector<std::string> calls;
  auto& s = ZRFaceMap::g_kServices;
  s.ClearUsers = [&] { calls.push_back("users"); };
  s.ClearAIOwner = [&] { calls.push_back("owners"); };
  s.CloseTurrets = [&] { calls.push_back("turrets"); };
  s.LoadTurretList = [&](const std::vector<TURRETINFO>&) { calls.push_back("select"); };
  map->LoadMap(3);
  // Loading may call the same services, so the record is emptied to hold just what OnLoadEnd and
  // Close cause, in that order.
  calls.clear();
  map->OnLoadEnd();
  EXPECT_TRUE(ZRMapManager::m_bLoadingFlag);
  map->Close();
  EXPECT_EQ(calls, (std::vector<std::string>{"users", "owners", "select", "turrets"}));
  EXPECT_FALSE(face->m_bLoad);
  EXPECT_FALSE(planet->activeSelf());
  ZRMapManager::m_bLoadingFlag = false;
}

TEST_F(StageMap, WaterFollowsTheShipInStepsOf500) {
  engine::Ref<engine::SceneObject> sea = engine::SceneObject::create("Water");
  sea->addComponent<ZRWater>();
  sea->transform().setPosition({0, -3, 0});
  std::optional<engine::Vec3> ship;
  ZRFaceMap::g_kServices.GetHeroPosition = [&] { return ship; };
  // Each axis is cut to a multiple of 500 towards zero: 499 gives 0, 999 gives 500, and -999 gives
  // -500 where rounding down would give -1000. The ship's height of 40 never reaches the water,
  // which stays at -3.
  const std::tuple<std::optional<engine::Vec3>, engine::Vec3> cases[] = {
      {std::nullopt, {0, -3, 0}},          // no profile: the water stays
      {engine::Vec3{499, 40, -499}, {0, -3, 0}},
      {engine::Vec3{500, 40, 10}, {500, -3, 0}},
      {engine::Vec3{-500.5f, 40, 999}, {-500, -3, 500}},
      {engine::Vec3{-999, 40, 501}, {-500, -3, 500}},
  };
  for (const auto& [at, water] : cases) {
    ship = at;
    h.step();
    EXPECT_EQ(sea->transform().position(), water) << (at ? at->x : 0.0f);
  }
}

TEST_F(StageMap, TheCursorIsTheTerrainCellUnderThePointer) {
  engine::render::Screen::setSize(1280, 720);
  engine::Ref<engine::SceneObject> eye = engine::SceneObject::create("Camera");
  eye->setTag("MainCamera");
  eye->addComponent<engine::render::Camera>();
  eye->transform().setPosition({20.5f, 60, 30.5f});
  eye->transform().setEuler({90, 0, 0});  // looking straight down
  // A terrain collider whose top is at y 10, and a nearer one on another layer.
  engine::Ref<engine::SceneObject> ground = engine::SceneObject::create("Ground");
  ground->setLayer(11);
  // Centred on the origin, the box tops out at y 10, so the ray lands at (20.5, 10, 30.5). The
  // expected cell is the one beneath that surface, hence y 9 and not 10.
  ground->addComponent<engine::physics::BoxShape>().setSize({100, 20, 100});
  engine::Ref<engine::SceneObject> detect = engine::SceneObject::create("Detect");
  detect->setLayer(10);
  detect->transform().setPosition({20, 40, 30});
  // This box spans y 38 to 42 right under the camera, so a cast that included layer 10 would stop
  // at 42 and never reach the ground.
  detect->addComponent<engine::physics::BoxShape>().setSize({4, 4, 4});
  // The middle of a 1280 by 720 screen, so the ray runs along the camera's own axis.
  h.rt.input().injector().mouseMove({640, 360});
  h.step();
  EXPECT_EQ(ZRMapManager::m_vCursor, (engine::Vec3Int{20, 9, 30}));
  // Without a face nothing is cast.
  map->m_kSelectMap = nullptr;
  // Cleared first, because the static cursor would otherwise keep the last hit and hide whether a
  // cast took place.
  ZRMapManager::m_vCursor = {};
  h.step();
  EXPECT_EQ(ZRMapManager::m_vCursor, (engine::Vec3Int{0, 0, 0}));
}

TEST_F(StageMap, TheFogMaskStaysOffWhileTheSwitchIsOff) {
  map->m_kMaterial = std::make_shared<engine::render::Material>();
  PutMap(3);
  map->LoadMap(3);  // every load asks for the mask
  map->ReStartMask();
  EXPECT_EQ(map->m_kMaterial->getTexture("_DecalTex"), nullptr);
  EXPECT_FALSE(map->GetMask(0, 0));
  EXPECT_FALSE(map->GetMask(256, 0));

  ZRMapManager::g_bLight = true;
  map->CreateMask();
  EXPECT_NE(map->m_kMaterial->getTexture("_DecalTex"), nullptr);
  EXPECT_FALSE(map->GetMask(10, 10));  // dark at 0.7
  map->_UpdateMask(10, 10, 8);
  EXPECT_TRUE(map->GetMask(10, 10));   // the centre clears
  // With radius 8 the half radius is 4, and x 14 is exactly 4 from the centre at 10.
  EXPECT_FALSE(map->GetMask(14, 10));  // the edge of the half radius keeps its darkness
  EXPECT_FALSE(map->GetMask(256, 0));
  map->ClearMask();
  EXPECT_EQ(map->m_kMaterial->getTexture("_DecalTex"), nullptr);
  // The switch is static and outlives the fixture, so it is put back for the tests that follow.
  ZRMapManager::g_bLight = false;
}

}  // namespace
