#pragma once
// Test fixture for the galaxy model: two solar systems as the scene lays them out (a sun, the
// anchors "TitlePos" and "GalaxyPos", six planets each with a body, six face holders, two camera
// anchors, an axis spinner, an orbit around the sun and a trail, and a multiplayer planet with
// its orbit), the main camera, the pan control, the scene hub, the coarse-mesh manager and a
// stage table whose stage n plays map 100 + n; on a GOOD device, whose coarse face meshes are
// the baked "MeshAsset/{map}" and whose finer ones are built from "MapData/Map_{map}".

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blockworld/face/ZRMapFile.hpp"
#include "blockworld/map/ZRMeshManager.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_drawer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/resources/mesh_file.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "shell/Game_App.hpp"
#include "shell/spacemap/SpaceMapCtrl.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "shell/galaxy/ZRPlanet.hpp"
#include "shell/galaxy/ZRStar.hpp"
#include "shell/movers/MoveObject.hpp"
#include "shell/register_types.hpp"
#include "ui/animators/Movers.hpp"
#include "ui/animators/RotateAround.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace galaxytest {

using engine::Ref;
using engine::SceneObject;

struct StarParts {
  ZRStar* star = nullptr;
  SceneObject* sun = nullptr;
  SceneObject* title = nullptr;
  SceneObject* galaxyPos = nullptr;
  std::vector<ZRPlanet*> planets;
  std::vector<engine::render::MaterialPtr> trails;  // planet i's trail material
  MultiPlanet* multi = nullptr;
};

class Galaxy : public ::testing::Test {
 protected:
  Galaxy() {
    ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::GOOD;
    ZRGlobal::g_bStopHeroCamera = false;
    data = &SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    data->m_kStageDataList.resize(72);
    for (int n = 1; n <= 72; ++n) data->m_kStageDataList[static_cast<std::size_t>(n - 1)].m_nMapID = 100 + n;
    SceneObject::create("Resources", root.get())->addComponent<ZRResourceManager>();
    meshes = &SceneObject::create("Meshes", root.get())->addComponent<ZRMeshManager>();
    app = &SceneObject::create("Game_App", root.get())->addComponent<Game_App>();

    cameraObject = SceneObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    camera = &cameraObject->addComponent<engine::render::Camera>();
    cameraObject->transform().setPosition({0, 300, -300});

    ctrl = &SceneObject::create("Pan", root.get())->addComponent<SpaceMapCtrl>();
    Ref<SceneObject> galaxyObject = SceneObject::create("Galaxy", root.get());
    for (int k = 0; k < 2; ++k) stars.push_back(MakeStar(*galaxyObject, k));
    galaxy = &galaxyObject->addComponent<ZRGalaxy>();
    galaxy->m_kCtrl = Ref<SpaceMapCtrl>(ctrl);
    for (const StarParts& s : stars) galaxy->m_kStarList.emplace_back(s.star);
  }
  ~Galaxy() override {
    ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
    ZRGlobal::g_bStopHeroCamera = false;
  }

  // Star k at x = 1000·k: planet i orbits its sun at radius 50·(i + 1).
  static StarParts MakeStar(SceneObject& parent, int k) {
    StarParts s;
    Ref<SceneObject> o = SceneObject::create("Star" + std::to_string(k), &parent);
    o->transform().setPosition({1000.0f * static_cast<float>(k), 0, 0});
    s.sun = SceneObject::create("Sun", o.get()).get();
    s.title = SceneObject::create("TitlePos", o.get()).get();
    s.galaxyPos = SceneObject::create("GalaxyPos", o.get()).get();
    for (int i = 0; i < 6; ++i) {
      Ref<SceneObject> p = SceneObject::create("Planet" + std::to_string(i), o.get());
      p->transform().setLocalPosition({0, 0, 50.0f * static_cast<float>(i + 1)});
      ZRPlanet& planet = p->addComponent<ZRPlanet>();
      Ref<SceneObject> body = SceneObject::create("Body", p.get());
      planet.m_visible = body;
      for (int f = 0; f < 6; ++f) {
        Ref<SceneObject> face = SceneObject::create("Face" + std::to_string(f), body.get());
        face->addComponent<engine::render::MeshDrawer>();
        planet.m_kMeshs.emplace_back(&face->addComponent<engine::render::MeshHolder>());
      }
      planet.m_gMapCameraPos = {SceneObject::create("Near", p.get()), SceneObject::create("Far", p.get())};
      AxisRotate& spin = p->addComponent<AxisRotate>();
      spin.m_vAxis = {0, 1, 0};
      planet.m_kAxisRotate = Ref<AxisRotate>(&spin);
      p->addComponent<RotateAround>().Target = Ref<SceneObject>(s.sun);
      p->addComponent<engine::render::TrailDrawer>();
      s.planets.push_back(&planet);
      s.trails.push_back(std::make_shared<engine::render::Material>());
    }
    Ref<SceneObject> m = SceneObject::create("Multi", o.get());
    m->transform().setLocalPosition({0, 0, 400});
    s.multi = &m->addComponent<MultiPlanet>();
    s.multi->m_kFilter = Ref<engine::render::MeshHolder>(&m->addComponent<engine::render::MeshHolder>());
    s.multi->m_gMapCameraPos = SceneObject::create("MultiPos", m.get());
    m->addComponent<RotateAround>().Target = Ref<SceneObject>(s.sun);
    // The star gathers what lies below it when it wakes, so it comes last.
    o->setActive(false);
    s.star = &o->addComponent<ZRStar>();
    s.star->m_kPtMaterial = s.trails;
    o->setActive(true);
    return s;
  }

  // The first frame (the galaxy numbers its stars, each star starts up), then past the start-up.
  void Settle() {
    h.step();
    h.stepSeconds(ZRStar::kStartTime + 0.1f);
  }

  // Where the camera's flights go, in the order they were added.
  std::vector<SceneObject*> Flights() const {
    std::vector<SceneObject*> ends;
    for (MoveObject* move : cameraObject->getComponents<MoveObject>()) ends.push_back(move->m_gEndObject.get());
    return ends;
  }
  void ClearFlights() {
    for (MoveObject* move : cameraObject->getComponents<MoveObject>()) engine::destroy(move);
  }

  std::vector<RotateAround*> Orbits(int k) const {
    return stars[static_cast<std::size_t>(k)].star->object().getComponentsInChildren<RotateAround>(true);
  }

  // A baked coarse mesh "MeshAsset/{map}"; the resource manager hands out the same one each time.
  void PutBaked(int map) {
    engine::render::Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.indices = {0, 1, 2};
    ASSERT_TRUE(h.content.writeBytes("MeshAsset/" + std::to_string(map) + ".mesh", engine::meshfile::encode(mesh)));
  }
  engine::render::MeshPtr Baked(int map) { return ZRResourceManager::Instance()->GetMeshAsset(std::to_string(map)); }

  // A face map with one solid column, from which the finer mesh is built.
  void PutMap(int map) {
    constexpr int w = 128;
    ZRMapFile f;
    f.Worldsize = w;
    f.Blockdata.assign(ZRMapFile::CellCount(w), 0);
    f.Lightdata.assign(ZRMapFile::CellCount(w), 0);
    // Cell (x, y, z) at y + 64·(z + w·x); the column stands at x = z = 16.
    for (int y = 0; y < 20; ++y) f.Blockdata[static_cast<std::size_t>(y) + 64u * (16u + w * 16u)] = 1;
    std::string error;
    const std::optional<engine::Bytes> bytes = f.Save(error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_TRUE(h.content.writeBytes("MapData/Map_" + std::to_string(map) + ".bytes", *bytes));
  }

  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                            ui::registerTypes, dialogs::registerTypes, shell::registerTypes}}};
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRArrayManager* data = nullptr;
  ZRMeshManager* meshes = nullptr;
  Game_App* app = nullptr;
  Ref<SceneObject> cameraObject;
  engine::render::Camera* camera = nullptr;
  SpaceMapCtrl* ctrl = nullptr;
  ZRGalaxy* galaxy = nullptr;
  std::vector<StarParts> stars;
};

}  // namespace galaxytest
