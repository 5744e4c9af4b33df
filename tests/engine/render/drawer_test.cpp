/*
 * Checks the drawing components by the state they compute, without reading any pixels: which
 * material a drawer owns, its bounds, a baked skin, line and trail points, and terrain heights.
 * Each test starts with a RenderFixture. Only the trail test steps frames, because its points are
 * added and expire with time; the others get their results from direct calls.
 */
#include "engine/render/mesh_drawer.hpp"

#include <gtest/gtest.h>

#include "engine/render/line_drawer.hpp"
#include "engine/render/tool_stubs.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "render_fixture.hpp"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using namespace engine::render;

TEST(Renderer, MaterialCopiesOnceAndSparesTheSharedOne) {
  RenderFixture f;
  auto shared = std::make_shared<Material>(Shader::find("Standard"), "hull");
  shared->setColor(Color::white());
  auto o1 = SceneObject::create("one");
  auto& r1 = o1->addComponent<MeshDrawer>();
  auto o2 = SceneObject::create("two");
  auto& r2 = o2->addComponent<MeshDrawer>();
  r1.setSharedMaterial(shared);
  r2.setSharedMaterial(shared);

  // The first call to material() makes a private copy and puts it in place of the shared one, so
  // sharedMaterial() returns the copy from then on.
  MaterialPtr own = r1.material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(r1.material(), own);  // copied once
  EXPECT_EQ(r1.sharedMaterial(), own);
  EXPECT_EQ(own->shader, shared->shader);
  own->setColor("_TintColor", Color::red());
  own->setFloat("radius", 3.0f);

  EXPECT_EQ(shared->getColor("_TintColor"), Color::white());
  EXPECT_FALSE(shared->hasProperty("radius"));
  EXPECT_EQ(r2.sharedMaterial(), shared);
  EXPECT_FLOAT_EQ(own->getFloat("radius"), 3.0f);

  // A copied renderer gets its own instance too, not the source's.
  auto copy = engine::instantiate(o1.get());
  // The copy starts from the source's current values, hence the red tint, but later changes to
  // either must not reach the other.
  auto* r3 = copy->getComponent<MeshDrawer>();
  ASSERT_NE(r3, nullptr);
  EXPECT_NE(r3->material(), own);
  EXPECT_EQ(r3->material()->getColor("_TintColor"), Color::red());
}

TEST(Renderer, MeshDrawerBoundsFollowTheTransform) {
  RenderFixture f;
  auto mesh = std::make_shared<Mesh>("box");
  mesh->vertices = {{-1, -1, -1}, {1, 1, 1}};
  mesh->markChanged();
  auto obj = SceneObject::create("drawn");
  obj->addComponent<MeshHolder>(mesh);
  auto& drawer = obj->addComponent<MeshDrawer>();
  obj->transform().setPosition({10, 0, 0});
  // Scale applies before position: x of -1..1 becomes -2..2 and then 8..12.
  obj->transform().setLocalScale({2, 1, 1});
  EXPECT_EQ(drawer.bounds().min(), Vec3(8, -1, -1));
  EXPECT_EQ(drawer.bounds().max(), Vec3(12, 1, 1));
  // The holder still has its pointer to the mesh, yet the drawer must report a destroyed mesh as
  // none.
  mesh->destroy();
  EXPECT_EQ(drawer.mesh(), nullptr);
}

TEST(Renderer, SkinnedMeshBakesTheBonePose) {
  RenderFixture f;
  auto mesh = std::make_shared<Mesh>("arm");
  mesh->vertices = {{0, 0, 0}, {0, 1, 0}};
  BoneWeight w;
  // The full weight is on a single bone, so each vertex follows that bone exactly.
  w.weight = {1, 0, 0, 0};
  mesh->boneWeights = {w, w};
  auto root = SceneObject::create("root");
  auto bone = SceneObject::create("bone", root.get());
  auto& skin = root->addComponent<SkinnedMeshDrawer>();
  skin.mesh = mesh;
  skin.bones = {bone};
  skin.bindPoses = {engine::Mat4::identity()};

  Mesh baked;
  skin.bakeMesh(baked);
  EXPECT_EQ(baked.vertices[1], Vec3(0, 1, 0));  // bind pose
  bone->transform().setLocalPosition({5, 0, 0});
  // Baking again into the same mesh replaces the earlier result: (0, 1, 0) moved by (5, 0, 0) is
  // (5, 1, 0).
  skin.bakeMesh(baked);
  EXPECT_EQ(baked.vertices[1], Vec3(5, 1, 0));
}

TEST(Drawers, LinePositionsAreBoundedAndTrailsExpire) {
  RenderFixture f;
  auto obj = SceneObject::create("beam");
  auto& line = obj->addComponent<LineDrawer>();
  line.setPositionCount(2);
  line.setPosition(1, {0, 0, 50});
  line.setPosition(2, {1, 1, 1});  // outside: warning, no change
  // A negative count is treated as 0 and logs the second of the two warnings.
  line.setPositionCount(-4);
  EXPECT_EQ(line.positionCount(), 0);
  EXPECT_EQ(f.h.log().count(engine::log::Level::Warning), 2);

  auto mover = SceneObject::create("mover");
  auto& trail = mover->addComponent<TrailDrawer>();
  trail.time = 0.5f;
  // The object moves one unit a frame, and each frame adds one point.
  for (int i = 0; i < 20; ++i) {
    mover->transform().setPosition({static_cast<float>(i), 0, 0});
    f.h.step();
  }
  // Points older than half a second are gone: about 30 frames' worth would be 20, so all live.
  EXPECT_EQ(trail.positionCount(), 20);
  // Without this the steps below would keep adding fresh points and the count could not reach 0.
  trail.emitting = false;
  f.h.step(31);
  EXPECT_EQ(trail.positionCount(), 0);
}

TEST(Tools, TerrainHeightsInterpolate) {
  RenderFixture f;
  auto obj = SceneObject::create("terrain");
  auto& t = obj->addComponent<TerrainField>();
  // Three samples along each 10-unit side put them 5 units apart.
  t.setResolution(3);
  t.size = {10, 20, 10};
  // Writes from column 1, row 0, so along x the first two rows read 0, 0.5, 1. Heights are
  // fractions of size.y: 0.5 * 20 = 10 at x = 5, and at x = 7.5 halfway between 0.5 and 1, 0.75 *
  // 20 = 15.
  t.setHeights(1, 0, {{0.5f, 1.0f}, {0.5f, 1.0f}});
  EXPECT_FLOAT_EQ(t.heightAt(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(t.heightAt(5, 0), 10.0f);
  EXPECT_FLOAT_EQ(t.heightAt(7.5f, 2.5f), 15.0f);
  EXPECT_FLOAT_EQ(t.heightAt(50, 0), 20.0f);  // outside: edge
}

}  // namespace
