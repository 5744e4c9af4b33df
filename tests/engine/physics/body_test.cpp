/*
 * Tests rigid bodies: falling and resting, explosion forces, drag, kinematic bodies and the link
 * between a body and its colliders. Most tests call world.fixedStep(0.02f) directly, so expected
 * values can be worked out by hand, while the falling crate goes through the runtime's own
 * stepping. Gravity is a global setting that some tests switch off; the fixture resets the
 * settings afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/destroy.hpp"
#include "physics_fixture.hpp"

namespace engine::physics::test {
namespace {

TEST_F(PhysicsTest, BodyFallsAndRestsOnABox) {
  box("ground", {0, 0, 0}, {10, 1, 10});
  SceneObject& crate = make("crate", {0, 4, 0});
  crate.addComponent<BoxShape>();
  auto& body = crate.addComponent<RigidBody>();
  // Ten steps catch the crate in mid-fall; the 200 that follow let it land and come to rest.
  fixedSteps(10);
  EXPECT_LT(crate.transform().position().y, 4.0f);
  EXPECT_LT(body.velocity().y, -1.0f);
  fixedSteps(200);
  Vec3 p = crate.transform().position();
  EXPECT_NEAR(p.y, 1.0f, 0.05f);  // ground top 0.5 + half a crate
  EXPECT_NEAR(p.x, 0.0f, 0.05f);
  EXPECT_NEAR(p.z, 0.0f, 0.05f);
  EXPECT_LT(body.velocity().magnitude(), 0.05f);
}

TEST_F(PhysicsTest, ExplosionPushesAwayAndUp) {
  Physics::gravity = Vec3::zero();
  struct Case {
    Vec3 at;
    float radius;
    float upwards;
    ForceMode mode;
    Vec3 expected;  // velocity after one 0.02 s step, mass 2
  };
  // Upwards 1 lowers the blast centre by 1, so the push runs from (0, -1, 0) to (2, 0, 0):
  // direction (2, 1, 0), distance about 2.236. At radius 5 the strength left is 1 - 2.236 / 5 =
  // 0.553, so an impulse of 10 on mass 2 gives a speed of 2.76.
  float d = std::sqrt(5.0f);
  Vec3 dir = Vec3(2, 1, 0) / d;
  // Radius 0 means no falloff. Force is spread over the step and so is multiplied by 0.02. At
  // radius 2 the lowered centre is already too far away, as 2.236 > 2. VelocityChange ignores the
  // mass: 10 * (1 - 0.4) = 6.
  Case cases[] = {
      {{2, 0, 0}, 5, 1, ForceMode::Impulse, dir * (10 * (1 - d / 5) / 2)},
      {{2, 0, 0}, 0, 1, ForceMode::Impulse, dir * (10.0f / 2)},
      {{2, 0, 0}, 5, 1, ForceMode::Force, dir * (10 * (1 - d / 5) / 2 * 0.02f)},
      {{2, 0, 0}, 2, 1, ForceMode::Impulse, {}},  // beyond the radius
      {{0, 0, 2}, 5, 0, ForceMode::VelocityChange, Vec3(0, 0, 1) * (10 * (1 - 2.0f / 5))},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    // The bodies stand 100 units apart, so they cannot touch one another.
    SceneObject& o = make("debris" + std::to_string(i), c.at + Vec3(100.0f * i, 0, 0));
    o.addComponent<SphereShape>().setRadius(0.25f);
    auto& body = o.addComponent<RigidBody>();
    body.mass = 2;
    body.angularDrag = 0;
    body.addExplosionForce(10, Vec3(100.0f * i, 0, 0), c.radius, c.upwards, c.mode);
    // The velocity is read after a step, because the Force case depends on its length.
    world.fixedStep(0.02f);
    Vec3 v = body.velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
    ++i;
  }
}

TEST_F(PhysicsTest, DragGravitySwitchAndKinematicBodies) {
  SceneObject& puck = make("puck", {0, 0, 0});
  auto& body = puck.addComponent<RigidBody>();
  body.useGravity = false;
  body.drag = 1.0f;
  body.setVelocity({10, 0, 0});
  // 50 steps of 0.02 are one second, so drag 1 leaves about 10 / e = 3.68. Damping by 0.98 per
  // step would give 3.64, which the tolerance admits.
  for (int i = 0; i < 50; ++i) world.fixedStep(0.02f);
  EXPECT_NEAR(body.velocity().x, 10 * std::exp(-1.0f), 0.05f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 1e-5f);

  SceneObject& lift = make("lift", {5, 0, 0});
  lift.addComponent<BoxShape>();
  auto& kin = lift.addComponent<RigidBody>();
  kin.isKinematic = true;
  kin.addForce({0, 1000, 0});
  world.fixedStep(0.02f);
  EXPECT_NEAR(lift.transform().position().y, 0.0f, 1e-6f);
  // No step follows the move: the ray must find the box top at 3 + 0.5 straight away.
  lift.transform().setPosition({5, 3, 0});
  RayHit hit;
  ASSERT_TRUE(Physics::rayCast(Ray({5, 10, 0}, {0, -1, 0}), hit));
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);
  EXPECT_EQ(hit.collider->attachedBody(), &kin);
}

TEST_F(PhysicsTest, BodyCollidersAreQueryableAndReturnToTransformsWhenTheBodyGoes) {
  Physics::gravity = Vec3::zero();
  SceneObject& ship = make("ship", {0, 0, 10});
  auto& body = ship.addComponent<RigidBody>();
  auto& hullBox = ship.addComponent<BoxShape>();
  auto& nose = make("nose", {0, 0, 9}, 0, &ship).addComponent<SphereShape>();
  RayHit hit;
  // The ship has not been stepped yet. The nose, centred at z = 9, hides the hull, whose front is
  // at 9.5.
  ASSERT_TRUE(Physics::rayCast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, &nose);
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
  EXPECT_EQ(nose.attachedBody(), &body);

  // 50 units per second for 0.02 s moves the ship by exactly 1.
  body.setVelocity({0, 0, 50});
  world.fixedStep(0.02f);
  EXPECT_NEAR(ship.transform().position().z, 11.0f, 1e-3f);
  ASSERT_TRUE(Physics::rayCast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);  // the child moved with its body

  destroy(&body);
  EXPECT_EQ(world.bodyCount(), 0);
  // The nose keeps its offset of -1 from the ship, so it is now centred at 19 and its front is at
  // 18.5.
  ship.transform().setPosition({0, 0, 20});
  world.fixedStep(0.02f);
  EXPECT_NEAR(ship.transform().position().z, 20.0f, 1e-6f);  // no body: nothing moves it
  ASSERT_TRUE(Physics::rayCast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, &nose);
  EXPECT_NEAR(hit.distance, 18.5f, 1e-4f);
  // Straight down at z = 20 the ray misses the nose, which ends at 19.5, and reaches the hull.
  ASSERT_TRUE(Physics::rayCast(Ray({0, 5, 20}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, &hullBox);
  EXPECT_EQ(hullBox.attachedBody(), nullptr);
  h.step();
}

}  // namespace
}  // namespace engine::physics::test
