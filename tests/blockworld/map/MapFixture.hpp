#pragma once
// Test fixture for the stage map: the face map fixture with a coarse-mesh manager, a map
// manager holding the face, a planet root, a wall with its material, a cloud layer, the two
// scene groups and five background faces, and a stage table whose stage n plays map 100 + n.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/blockworld/FaceMapFixture.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/map/ZRMeshManager.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "foundation/framework/ZRGlobal.hpp"

namespace maptest {

using facetest::Column;
using facetest::EmptyMap;

class StageMap : public facetest::FaceMap {
 protected:
  void SetUp() override {
    facetest::FaceMap::SetUp();
    ZRMakeMesh::G_MeshCount(0);
    meshes = &engine::SceneObject::create("Meshes", root.get())->addComponent<ZRMeshManager>();
    planet = engine::SceneObject::create("Planet");
    wall = engine::SceneObject::create("Bound");
    cloud = engine::SceneObject::create("Cloud");
    single = engine::SceneObject::create("Single");
    multi = engine::SceneObject::create("Multi");
    map = &engine::SceneObject::create("Map", root.get())->addComponent<ZRMapManager>();
    map->m_kSelectMap = face;
    map->m_gVisable = planet;
    map->m_gBound = wall;
    map->m_kMatBound = std::make_shared<engine::render::Material>();
    map->m_gCloud = cloud;
    map->m_gSingle = single;
    map->m_gMulti = multi;
    for (int i = 0; i < 5; ++i) {
      engine::Ref<engine::SceneObject> o = engine::SceneObject::create("Face" + std::to_string(i), planet.get());
      o->addComponent<engine::render::MeshDrawer>();
      map->m_kMeshs.emplace_back(&o->addComponent<engine::render::MeshHolder>());
    }
    data->m_kStageDataList.resize(30);
    for (int n = 1; n <= 30; ++n) data->m_kStageDataList[static_cast<std::size_t>(n - 1)].m_nMapID = 100 + n;
  }
  void TearDown() override { ZRMakeMesh::G_MeshCount(0); }

  // A map file of width 128 with one solid column, so its coarse mesh is not empty.
  void PutMap(int id) {
    ZRMapFile f = EmptyMap(128);
    Column(f, 16, 16, 0, 20);
    Put(id, f);
  }

  ZRMeshManager* meshes = nullptr;
  ZRMapManager* map = nullptr;
  engine::Ref<engine::SceneObject> planet, wall, cloud, single, multi;
};

}  // namespace maptest
