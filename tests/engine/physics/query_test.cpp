/*
 * Tests the ray and sphere queries against box, sphere and mesh colliders: which collider is
 * found, where, in what order and through which filters. The builders place colliders at round
 * positions so that distances follow from simple sums. Most queries run without a physics step
 * after the scene changed, so they also check that a query picks up moves, setters and removals by
 * itself. The last two tests skip the fixture, to control which physics world is current, if any.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

#include "engine/scene/destroy.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/type_registry.hpp"
#include "physics_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace engine::physics::test {
namespace {

// Layer numbers, not masks. Layer n is selected by bit 1 << n, so these two answer to 1024 and
// 2048.
constexpr int kDetect = 10;
constexpr int kBlockMap = 11;

// Compares axis by axis, so a failure names the component that is off.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(PhysicsTest, MaskSelectsLayersAndBoxHitsLieOnTheFace) {
  SphereShape& detect = sphere("detect", {0, 0, 5}, 0.5f, kDetect);
  BoxShape& block = box("block", {0, 0, 10}, Vec3::one(), kBlockMap);
  struct Case {
    std::uint32_t mask;
    Collider* expected;
    float distance;
    // 3072 selects both layers and the nearer sphere wins at 5 - 0.5 = 4.5; 2048 looks past it to
    // the box face at 10 - 0.5 = 9.5. 4096 is layer 12, where nothing stands.
    Vec3 normal;
  } cases[] = {
      {2048, &block, 9.5f, {0, 0, -1}},
      {3072, &detect, 4.5f, {0, 0, -1}},
      {1024, &detect, 4.5f, {0, 0, -1}},
      {4096, nullptr, 0, {}},
      {kDefaultLayers, &detect, 4.5f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    RayHit hit;
    bool any = Physics::rayCast(Ray({0, 0, 0}, {0, 0, 1}), hit, math::kInfinity, c.mask);
    ASSERT_EQ(any, c.expected != nullptr);
    // For a miss there is no hit to inspect, so the remaining checks are skipped.
    if (!any) continue;
    EXPECT_EQ(hit.collider, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    expectNear(hit.point, {0, 0, c.distance});
    expectNear(hit.normal, c.normal);
    // Only mesh hits have a triangle; boxes and spheres report -1.
    EXPECT_EQ(hit.triangleIndex, -1);
  }
  // Too short a ray stops before the box.
  RayHit hit;
  EXPECT_FALSE(Physics::rayCast(Ray({0, 0, 0}, {0, 0, 1}), hit, 9.0f, 2048));
}

TEST_F(PhysicsTest, RotatedScaledBoxAndSphereHitsUseWorldGeometry) {
  BoxShape& b = box("box", {5, 0, 0});
  // The centre offset is in local units: scaled by 2 it becomes 0.5, and the half size grows from
  // 0.5 to 1. The quarter turn about y leaves the cube's outline unchanged.
  b.setCenter({0, 0.25f, 0});
  b.transform().setLocalScale({2, 2, 2});
  b.transform().setEuler({0, 90, 0});
  SphereShape& s = sphere("ball", {-5, 0, 0}, 0.5f);
  s.transform().setLocalScale({1, 3, 1});  // radius scales by the largest axis

  RayHit hit;
  ASSERT_TRUE(Physics::rayCast(Ray({5, 10, 0}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, &b);
  expectNear(hit.point, {5, 1.5f, 0});  // centre 0.5 up, half height 1
  expectNear(hit.normal, {0, 1, 0});
  ASSERT_TRUE(Physics::rayCast(Ray({5, 0, -10}, {0, 0, 1}), hit));
  expectNear(hit.point, {5, 0, -1});
  expectNear(hit.normal, {0, 0, -1});

  // The largest scale is 3, so the radius is 0.5 * 3 = 1.5 and the ball's top is at y = 1.5.
  ASSERT_TRUE(Physics::rayCast(Ray({-5, 10, 0}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, &s);
  expectNear(hit.point, {-5, 1.5f, 0});
  expectNear(hit.normal, {0, 1, 0});

  // The bounds are in world space and follow the same offset and scale.
  Bounds bb = b.bounds();
  expectNear(bb.center, {5, 0.5f, 0});
  expectNear(bb.extents, {1, 1, 1});
}

TEST_F(PhysicsTest, MeshHitGivesTriangleIndexUvAndFrontFacesOnly) {
  auto& chunk = make("chunk", {10, 0, 0}).addComponent<MeshShape>();
  chunk.setMesh(quadMesh());
  struct Case {
    float x, z;
    // The quad's diagonal is x + z = 1: 0.2 + 0.6 lies below it, in triangle 0, and 0.7 + 0.8
    // above it, in triangle 1. The uv equals the position inside the quad, without the object's
    // offset of 10.
    int triangle;
    Vec2 uv;
  } cases[] = {{0.2f, 0.6f, 0, {0.2f, 0.6f}}, {0.7f, 0.8f, 1, {0.7f, 0.8f}}};
  for (const Case& c : cases) {
    RayHit hit;
    ASSERT_TRUE(Physics::rayCast(Ray({10 + c.x, 5, c.z}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider, &chunk);
    EXPECT_EQ(hit.triangleIndex, c.triangle);
    EXPECT_NEAR(hit.uv.x, c.uv.x, 1e-4f);
    EXPECT_NEAR(hit.uv.y, c.uv.y, 1e-4f);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    expectNear(hit.point, {10 + c.x, 0, c.z});
    expectNear(hit.normal, {0, 1, 0});
    EXPECT_NEAR(hit.barycentric.x + hit.barycentric.y + hit.barycentric.z, 1.0f, 1e-5f);
  }
  RayHit hit;
  ASSERT_TRUE(Physics::rayCast(Ray({10.2f, 5, 0.6f}, {0, -1, 0}), hit));
  // Vertex 1 is at z = 1 and vertex 3 at x = 1, so their weights are z = 0.6 and x = 0.2; vertex 0
  // gets the rest, 0.2.
  expectNear(hit.barycentric, {0.2f, 0.6f, 0.2f});  // weights of vertices 0, 1, 3

  // From below the faces point away: no hit unless back faces are asked for.
  EXPECT_FALSE(Physics::rayCast(Ray({10.2f, -5, 0.6f}, {0, 1, 0}), hit));
  Physics::queriesHitBackfaces = true;
  ASSERT_TRUE(Physics::rayCast(Ray({10.2f, -5, 0.6f}, {0, 1, 0}), hit));
  EXPECT_EQ(hit.triangleIndex, 0);
  // A back-face hit keeps its triangle index, but the normal is turned towards the ray's origin.
  expectNear(hit.normal, {0, -1, 0});
}

TEST_F(PhysicsTest, ScaledMeshAndBadTrianglesKeepIndices) {
  auto mesh = quadMesh();
  mesh->indices = {0, 1, 3, 7, 1, 2, 1, 2, 3};  // the middle triangle names a missing vertex
  auto& chunk = make("chunk").addComponent<MeshShape>();
  chunk.transform().setLocalScale({4, 1, 4});
  chunk.setMesh(mesh);
  EXPECT_EQ(h.log().countContaining(log::Level::Warning, "missing vertices"), 1);
  // The bad triangle is still counted. Dropping it would shift the indices behind it, and a caller
  // could no longer match a hit to the mesh's index list.
  EXPECT_EQ(chunk.triangleCount(), 3);
  RayHit hit;
  // Divided by the scale of 4 this is (0.7, 0.8) in the mesh, on the far side of the diagonal.
  // That half is the third triangle here, so index 2.
  ASSERT_TRUE(Physics::rayCast(Ray({2.8f, 3, 3.2f}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.triangleIndex, 2);
  EXPECT_NEAR(hit.uv.x, 0.7f, 1e-4f);
  EXPECT_NEAR(hit.uv.y, 0.8f, 1e-4f);
}

TEST_F(PhysicsTest, RayStartingInsideABoxOrSphereIgnoresIt) {
  SphereShape& shooter = sphere("shooter", {0, 0, 0}, 1.0f);
  BoxShape& hull = box("hull", {0, 0, 0}, {3, 3, 0.5f});
  BoxShape& target = box("target", {0, 0, 5});
  RayHit hit;
  // z = 0.1 is inside both the sphere of radius 1 and the hull, which is 0.25 deep on either side.
  // The first hit left is the target's face at 4.5, at distance 4.4.
  ASSERT_TRUE(Physics::rayCast(Ray({0, 0, 0.1f}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, &target);
  EXPECT_NEAR(hit.distance, 4.4f, 1e-4f);
  // From outside the same colliders are hit.
  ASSERT_TRUE(Physics::rayCast(Ray({0, 0, -5}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, &shooter);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  // Along y the hull reaches 1.5 and the sphere only 1, so the hull comes first, at 5 - 1.5 = 3.5.
  ASSERT_TRUE(Physics::rayCast(Ray({0, -5, 0}, {0, 1, 0}), hit));
  EXPECT_EQ(hit.collider, &hull);
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

TEST_F(PhysicsTest, RayCastAllIsSortedOncePerColliderAndHonoursTriggers) {
  // The farthest box is created first, so results in creation order would fail the checks below.
  BoxShape& far = box("far", {0, 0, 9});
  BoxShape& nearBox = box("near", {0, 0, 3});
  BoxShape& zone = box("zone", {0, 0, 4.5f});
  zone.setIsTrigger(true);
  auto& wall = make("wall", {-1, -1, 6}).addComponent<MeshShape>();
  auto m = gridMesh(2);  // faces +y; turned to face -z below
  wall.setMesh(m);
  // The turn stands the grid upright at z = 6, covering -1 to 1 in x and y. The ray then goes
  // through its middle vertex, which six triangles share, yet the wall may appear only once.
  wall.transform().setEuler({-90, 0, 0});
  box("aside", {5, 0, 5});

  auto hits = Physics::rayCastAll(Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, &nearBox);
  EXPECT_EQ(hits[1].collider, &zone);
  EXPECT_EQ(hits[2].collider, &wall);
  EXPECT_EQ(hits[3].collider, &far);
  // Strictly increasing: the entry faces are at 2.5, 4, 6 and 8.5.
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
  EXPECT_NEAR(hits[2].distance, 6.0f, 1e-4f);
  expectNear(hits[2].normal, {0, 0, -1});

  hits = Physics::rayCastAll(Ray({0, 0, 0}, {0, 0, 1}), math::kInfinity, kDefaultLayers,
                             Triggers::Ignore);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[1].collider, &wall);
  RayHit hit;
  // Starts just past the near box, which ends at 3.5, so the zone at 4 is the first thing in the
  // way and has to be skipped as a trigger.
  ASSERT_TRUE(Physics::rayCast(Ray({0, 0, 3.6f}, {0, 0, 1}), hit, math::kInfinity,
                               kDefaultLayers, Triggers::Ignore));
  EXPECT_EQ(hit.collider, &wall);
  // A limit of 5 admits the faces at 2.5 and 4, but not the wall at 6.
  EXPECT_EQ(Physics::rayCastAll(Ray({0, 0, 0}, {0, 0, 1}), 5.0f).size(), 2u);
}

TEST_F(PhysicsTest, OverlapSphereListsEachColliderOnceInCreationOrder) {
  auto& ground = make("ground", {-5, 0, -5}).addComponent<MeshShape>();
  ground.setMesh(gridMesh(10));  // many triangles touch the sphere
  SphereShape& a = sphere("a", {0.5f, 0.5f, 0}, 0.5f);
  BoxShape& hidden = box("hidden", {0, 0.5f, 0.5f}, Vec3::one(), 5);
  SceneObject& ship = make("ship", {0, 1, 0});
  ship.addComponent<RigidBody>().useGravity = false;
  auto& cellA = ship.addComponent<BoxShape>();
  auto& cellB = make("cell", {0.5f, 1, 0}, 0, &ship).addComponent<BoxShape>();
  box("faraway", {20, 0, 0});
  BoxShape& trig = box("trigger", {0, 0, -0.5f});
  trig.setIsTrigger(true);

  // Triggers and layer 5 are included by default, so only the far box is left out.
  auto found = Physics::overlapSphere({0, 0.5f, 0}, 1.0f);
  std::vector<Collider*> expected{&ground, &a, &hidden, &cellA, &cellB, &trig};
  EXPECT_EQ(found, expected);
  // The mask clears just bit 5, which removes `hidden`; Triggers::Ignore removes `trig`. The order
  // of the others stays the same.
  found = Physics::overlapSphere({0, 0.5f, 0}, 1.0f, ~(1u << 5), Triggers::Ignore);
  expected = {&ground, &a, &cellA, &cellB};
  EXPECT_EQ(found, expected);
  // "Each body once" is the caller's: both cells name the same body.
  EXPECT_EQ(cellA.attachedBody(), cellB.attachedBody());
  EXPECT_TRUE(Physics::overlapSphere({0, 50, 0}, 1.0f).empty());
}

TEST_F(PhysicsTest, RefreshedChunkMeshHitsItsNewGeometryAtOnce) {
  auto& chunk = make("chunk").addComponent<MeshShape>();
  chunk.setMesh(gridMesh(4));
  RayHit hit;
  ASSERT_TRUE(Physics::rayCast(Ray({1.5f, 10, 1.5f}, {0, -1, 0}), hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);

  auto raised = gridMesh(4, [](int, int) { return 2.0f; });
  // No step runs between setMesh() and the next ray, so the new height has to be in place when the
  // call returns.
  chunk.setMesh(raised);
  raised->destroy();  // the collider kept its own copy
  ASSERT_TRUE(Physics::rayCast(Ray({1.5f, 10, 1.5f}, {0, -1, 0}), hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
  EXPECT_EQ(hit.collider, &chunk);

  // A null mesh leaves the collider without geometry but usable: the next setMesh() brings it
  // back.
  chunk.setMesh(nullptr);
  EXPECT_FALSE(Physics::rayCast(Ray({1.5f, 10, 1.5f}, {0, -1, 0}), hit));
  chunk.setMesh(quadMesh(1.0f));
  // Aimed at (0.5, 0.5) because the quad covers only 0 to 1, where the grid reached 4.
  ASSERT_TRUE(Physics::rayCast(Ray({0.5f, 10, 0.5f}, {0, -1, 0}), hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}

// Back-to-back queries skip the colliders while no transform moved and no collider field was set
// anywhere; a move of the object or of an ancestor, a setter, a new mesh and a field read from a
// file (through the registry) still show in the next one.
TEST_F(PhysicsTest, MovesAndFieldWritesBetweenQueriesShowInTheNext) {
  SceneObject& parent = make("parent");
  SceneObject& ground = make("ground");
  ground.setParent(&parent);
  MeshShape& mesh = ground.addComponent<MeshShape>();
  mesh.setMesh(gridMesh(4));
  BoxShape& b = box("b", {20, 0, 0});
  SphereShape& s = sphere("s", {-20, 0, 0}, 1.0f);
  const Ray onGround({1.5f, 10, 1.5f}, {0, -1, 0}), onBox({20, 10, 0}, {0, -1, 0}), onSphere({-20, 10, 0}, {0, -1, 0});
  const ClassInfo* boxInfo = h.rt.registry().find("engine.physics.BoxShape");
  const ClassInfo* sphereInfo = h.rt.registry().find("engine.physics.SphereShape");
  ASSERT_TRUE(boxInfo && sphereInfo);
  // `fits` is the result expected from readField(): false for a value of the wrong type.
  auto read = [](const ClassInfo* info, Component& c, const char* field, const char* json, bool fits = true) {
    EXPECT_EQ(info->readField(c, field, Json::parse(json)), fits) << field;
  };
  // A miss is reported as -1, which no real hit distance can be, so hits and misses fit in one
  // table column.
  auto distance = [](const Ray& r, Triggers t = Triggers::Hit) {
    RayHit hit;
    return Physics::rayCast(r, hit, math::kInfinity, kDefaultLayers, t) ? hit.distance : -1.0f;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    const Ray* ray;
    float distance;
    Triggers triggers = Triggers::Hit;
  };
  // The steps build on one another, so their order matters. The ground goes from y = 0 to 3, then
  // 1, then 2 with the raised mesh, giving 10, 7, 9 and 8. Turning the parent swings the mesh to
  // negative z, out of the ray's path. The box top ends at 1 + 4 = 5 and the sphere's at 2 + 3 =
  // 5; the refused radius must leave that last distance of 5 as it was.
  const Step steps[] = {
      {"nothing", [] {}, &onGround, 10.0f},
      {"nothing again", [] {}, &onGround, 10.0f},
      {"the parent moves", [&] { parent.transform().setPosition({0, 3, 0}); }, &onGround, 7.0f},
      {"nothing after the move", [] {}, &onGround, 7.0f},
      {"the object itself moves", [&] { ground.transform().setLocalPosition({0, -2, 0}); }, &onGround, 9.0f},
      {"the mesh is replaced", [&] { mesh.setMesh(gridMesh(4, nullptr, {0, 1, 0})); }, &onGround, 8.0f},
      {"the parent turns over", [&] { parent.transform().setRotation(Quat::euler(180, 0, 0)); }, &onGround, -1.0f},
      {"box size", [&] { b.setSize({1, 4, 1}); }, &onBox, 8.0f},
      {"box centre", [&] { b.setCenter({0, 1, 0}); }, &onBox, 7.0f},
      {"box becomes a trigger", [&] { b.setIsTrigger(true); }, &onBox, -1.0f, Triggers::Ignore},
      {"sphere radius", [&] { s.setRadius(2.0f); }, &onSphere, 8.0f},
      {"sphere centre", [&] { s.setCenter({0, 1, 0}); }, &onSphere, 7.0f},
      {"box solid again, from a file", [&] { read(boxInfo, b, "isTrigger", "false"); }, &onBox, 7.0f, Triggers::Ignore},
      {"box size from a file", [&] { read(boxInfo, b, "size", "[1, 8, 1]"); }, &onBox, 5.0f},
      {"sphere radius from a file", [&] { read(sphereInfo, s, "radius", "3"); }, &onSphere, 6.0f},
      {"sphere centre from a file", [&] { read(sphereInfo, s, "center", "[0, 2, 0]"); }, &onSphere, 5.0f},
      {"a value that does not fit is refused", [&] { read(sphereInfo, s, "radius", "\"big\"", false); }, &onSphere, 5.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The change runs right before the query, with no physics step or frame in between.
    step.change();
    EXPECT_NEAR(distance(*step.ray, step.triggers), step.distance, 1e-4f);
  }
}

TEST_F(PhysicsTest, DisabledDestroyedAndInactiveCollidersLeaveQueriesAtOnce) {
  BoxShape& b = box("b", {0, 0, 5});
  SceneObject& o = b.object();
  RayHit hit;
  Ray ray({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(Physics::rayCast(ray, hit));
  b.setEnabled(false);
  EXPECT_FALSE(Physics::rayCast(ray, hit));
  b.setEnabled(true);
  EXPECT_TRUE(Physics::rayCast(ray, hit));
  // Deactivating the object has the same effect as disabling the component, although the component
  // itself stays enabled.
  o.setActive(false);
  EXPECT_FALSE(Physics::rayCast(ray, hit));
  o.setActive(true);
  b.object().transform().setPosition({0, 0, 7});  // moved this frame: seen at once
  ASSERT_TRUE(Physics::rayCast(ray, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
  destroy(&o);
  EXPECT_FALSE(Physics::rayCast(ray, hit));
  // The world has dropped the collider before the next frame runs.
  EXPECT_EQ(world.colliderCount(), 0);
  h.step();
}

TEST_F(PhysicsTest, BadQueriesWarnAndFindNothing) {
  // A sound query would find this box, so the empty results below come from the bad arguments.
  box("b", {0, 0, 5});
  RayHit hit;
  // A zero direction, a NaN limit, a negative limit and a negative radius must each be turned down
  // without a crash.
  EXPECT_FALSE(Physics::rayCast(Ray({0, 0, 0}, {0, 0, 0}), hit));
  EXPECT_FALSE(Physics::rayCast(Ray({0, 0, 0}, {0, 0, 1}), hit, std::nanf("")));
  EXPECT_FALSE(Physics::rayCast(Ray({0, 0, 0}, {0, 0, 1}), hit, -1.0f));
  EXPECT_TRUE(Physics::overlapSphere({0, 0, 5}, -1.0f).empty());
  EXPECT_GE(h.log().count(log::Level::Warning), 3);
}

TEST_F(PhysicsTest, ComponentsAreRegisteredWithTheirFields) {
  const ClassInfo* info = h.rt.registry().find("engine.physics.BoxShape");
  ASSERT_NE(info, nullptr);
  SceneObject& o = make("o", {0, 0, 5});
  auto* c = dynamic_cast<BoxShape*>(h.rt.registry().addComponent(o, "engine.physics.BoxShape"));
  ASSERT_NE(c, nullptr);
  // Size 2 moves the front face from 4.5 to 4, so the distance below proves that the value reached
  // the collider's shape and not just its field.
  EXPECT_TRUE(info->readField(*c, "size", Json::parse("[2, 2, 2]")));
  EXPECT_TRUE(info->readField(*c, "isTrigger", Json(true)));
  EXPECT_TRUE(c->isTrigger());
  RayHit hit;
  // The box is a trigger by now and is still hit, since queries include triggers unless told
  // otherwise.
  ASSERT_TRUE(Physics::rayCast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  for (const char* name : {"engine.physics.SphereShape", "engine.physics.MeshShape",
                           "engine.physics.RigidBody", "engine.physics.Collider"}) {
    EXPECT_NE(h.rt.registry().find(name), nullptr) << name;
  }
}

TEST(PhysicsWithoutWorld, QueriesFindNothing) {
  testsupport::ScopedLogCapture log;  // no runtime, so no world: one warning
  // Asserted first, because with a leftover world the empty results below would prove nothing.
  ASSERT_EQ(PhysicsWorld::current(), nullptr);
  RayHit hit;
  EXPECT_FALSE(Physics::rayCast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_TRUE(Physics::rayCastAll(Ray({0, 0, 0}, {0, 0, 1})).empty());
  EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 1.0f).empty());
}

TEST(PhysicsWorldNesting, ASecondWorldTakesOverAndHandsBack) {
  engine::test::Harness h;
  h.expectErrors(0);
  EXPECT_EQ(PhysicsWorld::current(), &h.rt.physics());
  SceneObject* o = SceneObject::create("early").get();
  o->transform().setPosition({0, 0, 5});
  o->addComponent<BoxShape>();
  RayHit hit;
  {
    PhysicsWorld world;  // the collider stays with the runtime's world
    EXPECT_EQ(PhysicsWorld::current(), &world);
    // Queries go to the current world only, so the box in the runtime's world is not found.
    EXPECT_FALSE(Physics::rayCast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    world.shutdown();
  }
  EXPECT_EQ(PhysicsWorld::current(), &h.rt.physics());
  // The first world still holds its collider after the handover, without anything being registered
  // again.
  EXPECT_TRUE(Physics::rayCast(Ray({0, 0, 0}, {0, 0, 1}), hit));
}

}  // namespace
}  // namespace engine::physics::test
