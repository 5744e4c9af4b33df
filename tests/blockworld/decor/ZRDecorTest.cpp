// The decor and leftover components: the test cube, the battle box mirrored into the face, the
// cloud layer and the map tint, and the scene settings they take.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/blockworld/FaceMapFixture.hpp"
#include "../MeshCompare.hpp"
#include "blockworld/decor/MakeCloud.hpp"
#include "blockworld/decor/ZRBattleBlock.hpp"
#include "blockworld/decor/ZRCube.hpp"
#include "blockworld/map/BuildStage.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/type_registry.hpp"
#include <cmath>

namespace {

using facetest::STONE;

TEST(ZRCube, GetMeshGivesTheSameUnitCubeEveryTime) {
  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<engine::SceneObject> o = engine::SceneObject::create("Cube");
  ZRCube& cube = o->addComponent<ZRCube>();
  const engine::render::MeshPtr a = cube.GetMesh();
  const engine::render::MeshPtr b = cube.GetMesh();
  ASSERT_EQ(a->vertices.size(), 24u);
  ASSERT_EQ(a->indices.size(), 36u);
  // Face f may use only its own four vertices; face 2, for example, has indices 12 to 17 and
  // vertices 8 to 11. QuadsOf depends on this, as it takes the lowest index of each six and reads
  // four vertices from there.
  for (std::size_t f = 0; f < 6; ++f) {
    for (std::size_t j = 0; j < 6; ++j) {
      const std::uint32_t i = a->indices[6 * f + j];
      EXPECT_GE(i, 4 * f);
      EXPECT_LE(i, 4 * f + 3);
    }
  }
  std::vector<blocktest::Quad> box;
  // The cube spans 0 to 1 on each axis, so its origin is a corner and not the centre.
  blocktest::AddBox(box, {0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(blocktest::SameQuads(a, box));
  EXPECT_EQ(a->vertices, b->vertices);
  EXPECT_EQ(a->indices, b->indices);
  EXPECT_EQ(a->uv, b->uv);
  EXPECT_TRUE(a->colors.empty());
  EXPECT_EQ(a->normals.size(), 24u);
}

class BattleBox : public facetest::FaceMap {
 protected:
  // The base SetUp has to run first, since it makes root and face. The test hands its box no face,
  // so the one that receives the writes must be reached through the state set up here.
  void SetUp() override {
    facetest::FaceMap::SetUp();
    face->CreateMap(1, 128);
    map = &engine::SceneObject::create("Map", root.get())->addComponent<ZRMapManager>();
    map->m_kSelectMap = face;
  }
  ZRMapManager* map = nullptr;
};

TEST_F(BattleBox, WritesGoToTheBoxAndTheFaceUnderIt) {
  ZRBattleBlock box;
  // Before a box is created, reads give 0, unlike the -1 for a cell outside an existing box.
  EXPECT_EQ(box.GetMaxCount(), 0);
  EXPECT_EQ(box.GetBlock(0, 0, 0), 0);
  // The x size serves for z as well, so the 9 is ignored and the box is 4 x 2 x 4. It starts half
  // a size below the centre with the fraction dropped: x 50.7 gives 48, y 20 gives 19 and z 60
  // gives 58. The cells run to (51, 20, 61).
  box.CreateBlockList({50.7f, 20, 60}, {4, 2, 9});
  ASSERT_EQ(box.GetMaxCount(), 4 * 4 * 2);
  EXPECT_EQ((std::tuple{box.GetStartX(), box.GetStartY(), box.GetStartZ()}), (std::tuple{48, 19, 58}));
  EXPECT_EQ(box.GetNextBlockPos(), (engine::Vec3{48, 19, 58}));

  // Four stones fill z 58 to 61 at x 48 and the fifth lands on (49, 19, 58), which makes (49, 19,
  // 59) the next free cell.
  box.AddWorldBlock(STONE, 5);  // y outer, x, z inner: (0,0,0..3), then (1,0,0)
  EXPECT_EQ(face->GetBlock(48, 19, 61), STONE);
  EXPECT_EQ(face->GetBlock(49, 19, 58), STONE);
  EXPECT_EQ(face->GetBlock(49, 19, 59), 0);
  EXPECT_EQ(box.GetNextBlockPos(), (engine::Vec3{49, 19, 59}));
  EXPECT_TRUE(box.FindBlock({48, 19, 60}));
  EXPECT_EQ(box.GetBlock(52, 19, 58), -1);  // outside the box
  // This read answers 0 for a position outside the box, where GetBlock answers -1.
  EXPECT_EQ(box._GetBlock(9, 0, 0), 0);

  // Removal starts from the first cell of the fill order, not from the stone placed last: z 58 and
  // 59 are emptied and z 60 stays.
  box.AddWorldBlock(STONE, -2);  // clears among the first two cells
  EXPECT_EQ(face->GetBlock(48, 19, 58), 0);
  EXPECT_EQ(face->GetBlock(48, 19, 59), 0);
  EXPECT_EQ(face->GetBlock(48, 19, 60), STONE);
  box.AddWorldBlock(STONE, 0);  // looks at one cell, already empty
  EXPECT_EQ(face->GetBlock(48, 19, 60), STONE);

  // A box of no size, or one larger than a face, has no buffer.
  box.CreateBlockList({0, 0, 0}, {-3, 2, 0});
  EXPECT_EQ(box.GetMaxCount(), 0);
  // With x used for z too, this would be 4096 * 4096 * 4096 = 2^36 cells, more than a 32-bit int
  // can count.
  box.CreateBlockList({0, 0, 0}, {4096, 4096, 0});
  EXPECT_EQ(box.GetMaxCount(), 0);
  // One warning for each of the two refused sizes, and none for the valid box.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "ZRBattleBlock::CreateBlockList"), 2);
}

TEST(MakeCloud, ScattersCloudsFromTheTemplatesAndSlidesTheLayer) {
  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<engine::SceneObject> puff = engine::SceneObject::create("Puff");
  const std::shared_ptr<engine::Template> templ = engine::Template::fromObject(*puff);
  engine::destroy(puff.get());
  engine::Ref<engine::SceneObject> o = engine::SceneObject::create("Sky");
  MakeCloud& clouds = o->addComponent<MakeCloud>();
  // Scale and templates must be set before the first step, because that step builds the layer.
  clouds.m_fScale = 2;
  clouds.m_gCloud = {templ};
  h.step();  // starts
  engine::SceneObject* dir = clouds.m_gDir.get();
  ASSERT_NE(dir, nullptr);
  EXPECT_EQ(dir->parent(), o.get());
  const int n = dir->childCount();
  // The number of clouds varies, so the bounds are wide: 48 * 48 / 20 is 115 in integer
  // arithmetic, and 58 to 229 clouds pass.
  EXPECT_GT(n, 48 * 48 / 20 / 2);
  EXPECT_LT(n, 48 * 48 / 20 * 2);
  for (int i = 0; i < n; ++i) {
    const engine::Transform& t = dir->child(i)->transform();
    const engine::Vec3 p = t.localPosition();
    // Clouds sit on a grid of 16 units. Cells -8 to 39 make 48 per axis, from -128 to 624.
    EXPECT_EQ(std::fmod(p.x, 16.0f), 0.0f);
    EXPECT_GE(p.x, -8 * 16.0f);
    EXPECT_LE(p.z, 39 * 16.0f);
    EXPECT_GE(t.localScale().x, 2.0f);
    EXPECT_LE(t.localScale().x, 6.2f);
    EXPECT_EQ(t.localScale().y, 1.0f);
  }
  h.stepSeconds(10.0f);
  EXPECT_GT(dir->transform().localPosition().z, 0.0f);
  // A second layer replaces the first.
  clouds.Make();
  EXPECT_NE(clouds.m_gDir.get(), dir);
  // No step runs after Make, so the old layer must have left the parent by the time Make returns.
  EXPECT_EQ(o->childCount(), 1);
}

TEST(Mapmaterial, TintsByTheDirectionTheObjectFaces) {
  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<engine::SceneObject> o = engine::SceneObject::create("Side");
  engine::Ref<engine::SceneObject> light = engine::SceneObject::create("Light");
  auto& drawer = o->addComponent<engine::render::MeshDrawer>();
  Mapmaterial& tint = o->addComponent<Mapmaterial>();
  tint.m_gLight = light;
  // The order matters. The last row expects no colour change, so it must follow the +x row, whose
  // 0.8 grey it finds still in place. The light is on only while up is +y.
  const std::tuple<engine::Vec3, bool, engine::Color> cases[] = {
      {{0, 0, 0}, true, engine::Color::white()},                   // up is +y
      {{-90, 0, 0}, false, {0.5f, 0.5f, 0.5f, 1}},                 // up is -z
      {{0, 0, -90}, false, {0.8f, 0.8f, 0.8f, 1}},                 // up is +x
      {{0, 0, 90}, false, {0.8f, 0.8f, 0.8f, 1}},                  // up is -x: the colour stays
  };
  for (const auto& [euler, lit, colour] : cases) {
    o->transform().setEuler(euler);
    // The tint follows the rotation during a step, so each new angle needs one before the checks.
    h.step();
    EXPECT_EQ(light->activeSelf(), lit) << euler.x << "," << euler.z;
    EXPECT_EQ(drawer.material()->color(), colour) << euler.x << "," << euler.z;
  }
}

TEST(BlockWorldTypes, TheStageMapAndDecorTakeTheirSceneSettings) {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes}}};
  const engine::TypeRegistry& r = h.rt.registry();
  for (const char* name : {"ZRMapManager", "ZRMeshManager", "LODMapMesh", "ZRSetLOD", "ZRWater", "BuildStage",
                           "RestStage", "UserBuildStage", "StageDummy", "MakeCloud", "Mapmaterial", "ZRCube",
                           "ZRCubeMap", "ZRCullCheck", "ZRDetectFace"}) {
    const engine::ClassInfo* info = r.find(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->canCreate()) << name;
  }
  engine::Ref<engine::SceneObject> o = engine::SceneObject::create("Stage");
  RestStage& rest = o->addComponent<RestStage>();
  // Sets the member by its name from a JSON value, the way a scene setting arrives.
  EXPECT_TRUE(r.find("RestStage")->readField(rest, "m_nUserID", engine::Json(5)));
  EXPECT_EQ(rest.m_nUserID, 5);
  // The object is already active, so it is switched off first to make the next call a real enable,
  // which resets the user to 0.
  o->setActive(false);
  o->setActive(true);
  EXPECT_EQ(rest.m_nUserID, 0);  // free again when enabled
}

}  // namespace
