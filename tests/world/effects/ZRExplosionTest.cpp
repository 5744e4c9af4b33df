/*
 * Steps flying and falling objects through time: ZRExplosion pieces, ZRFollowEffect trails and
 * ZRFallDown crates. A piece flies a free arc first; with a target it then homes in on it and ends
 * on arrival, without one it ends after 2 s. A follow effect starts to trail at once or after a
 * climb of its own. The checks sit just before and just after each change of phase, so a changed
 * duration shows up as a failure at that point.
 */
#include "world/effects/ZRExplosion.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/physics/rigid_body.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/effects/ZRFallDown.hpp"
#include "world/effects/ZRFollowEffect.hpp"

namespace {

using engine::SceneObject;
using engine::Vec3;
using worldtest::World;

using Flight = World;

TEST_F(Flight, APieceWithoutTargetLaunchesByItselfAndClosesAfterItsLifetime) {
  ZRExplosion& piece = Make<ZRExplosion>("Piece");
  // Stands in for Begin: the piece launches itself on its first frame.
  piece.m_AutoStart = true;
  h.step();
  ASSERT_TRUE(piece.m_bflag);
  const Vec3 start = piece.transform().position();
  h.stepSeconds(1.9f);
  EXPECT_TRUE(piece.m_bflag);
  EXPECT_GT(Vec3::distance(piece.transform().position(), start), 1.0f);
  // Shrinking belongs to homing, so a piece without a target keeps its full size.
  EXPECT_EQ(piece.transform().localScale(), Vec3::one());
  h.stepSeconds(0.2f);
  EXPECT_FALSE(piece.m_bflag);
}

TEST_F(Flight, APieceWithTargetFliesFreeForOneSecondThenHomesShrinksAndReportsItsEnd) {
  SceneObject& target = *SceneObject::create("Target");
  target.transform().setPosition({0, 0, 300});
  ZRExplosion& piece = Make<ZRExplosion>("Piece");
  piece.m_FollowTarget = &target;
  // A fixed launch: speed 10, pitch -40.
  piece.m_fPowerMin = piece.m_fPowerMax = 10.0f;
  piece.m_fPitchMin = piece.m_fPitchMax = -40.0f;
  int closes = 0;
  SceneObject* closed = nullptr;
  // Keeps the object the callback receives, to check that the piece reports itself and not its
  // target.
  piece.Begin(1.0f, [&](SceneObject& o) {
    ++closes;
    closed = &o;
  });
  EXPECT_FLOAT_EQ(piece.m_fSpeed, 10.0f);

  h.stepSeconds(0.95f);
  EXPECT_EQ(piece.transform().localScale(), Vec3::one());  // still the free arc
  const float before = Vec3::distance(piece.transform().position(), target.transform().position());
  // 1.45 s after the launch the free second is over, so the piece both shrinks and comes closer.
  h.stepSeconds(0.5f);
  EXPECT_LT(piece.transform().localScale().x, 1.0f);
  EXPECT_LT(Vec3::distance(piece.transform().position(), target.transform().position()), before);
  // 2.45 s after the launch, where a piece without a target would have closed at 2 s.
  h.stepSeconds(1.0f);  // past the lifetime: homing does not end there
  EXPECT_TRUE(piece.m_bflag);
  EXPECT_EQ(closes, 0);

  // Arrival depends on the flight path, so this waits for the flag to drop, for at most 30 s of
  // frames.
  ASSERT_TRUE(h.stepUntil([&] { return !piece.m_bflag; }, 60 * 30));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(closed, &piece.object());
  // On arrival the piece is parked far below the origin.
  EXPECT_EQ(piece.transform().localPosition(), Vec3(0, -100, 0));
}

TEST_F(Flight, AHomingPieceWhoseTargetGoesFallsBackToItsLifetime) {
  engine::Ref<SceneObject> target = SceneObject::create("Target");
  target->transform().setPosition({0, 0, 300});
  ZRExplosion& piece = Make<ZRExplosion>("Piece");
  piece.m_FollowTarget = target;
  piece.Begin(1.0f, nullptr);
  // Into the homing phase but still within the lifetime, so the loss of the target can be seen to
  // bring the 2 s limit back.
  h.stepSeconds(1.5f);
  ASSERT_TRUE(piece.m_bflag);
  engine::destroy(target.get());
  // 1.9 s after the launch: losing the target does not end the piece at once.
  h.stepSeconds(0.4f);
  EXPECT_TRUE(piece.m_bflag);
  h.stepSeconds(0.2f);
  EXPECT_FALSE(piece.m_bflag);
  // Ended by time and not by arrival, so it is not moved to the parking place.
  EXPECT_NE(piece.transform().localPosition(), Vec3(0, -100, 0));
}

TEST_F(Flight, AFollowEffectTrailsItsTargetAtOnceOrAfterItsBurst) {
  SceneObject& target = *SceneObject::create("Target");
  target.transform().setPosition({10, 0, 0});
  ZRFollowEffect& now = Make<ZRFollowEffect>("Now");
  ZRFollowEffect& burst = Make<ZRFollowEffect>("Burst");
  now.Begin(&target, false);
  burst.Begin(&target, true);
  h.stepSeconds(0.5f);
  // 1 - e^(-8 t) of the way after t seconds.
  EXPECT_NEAR(now.transform().position().x, 10.0f * (1.0f - std::exp(-8.0f * 0.5f)), 0.2f);
  // The burst variant is still climbing at 0.5 s and has not begun to follow; by 1.1 s it has.
  EXPECT_FALSE(burst.m_bStart);
  EXPECT_GT(burst.transform().position().y, 1.0f);  // the burst climbs
  h.stepSeconds(0.6f);
  EXPECT_TRUE(burst.m_bStart);
  const float gap = Vec3::distance(burst.transform().position(), target.transform().position());
  h.stepSeconds(0.5f);
  // Half a second of following leaves e^-4 of the gap, about 2 %, well under a tenth.
  EXPECT_LT(Vec3::distance(burst.transform().position(), target.transform().position()), gap * 0.1f);

  // A reused object starts idle.
  now.object().setActive(false);
  // Enabling clears the flag and the target, so an object from a pool does not chase the target of
  // its previous use.
  now.object().setActive(true);
  EXPECT_FALSE(now.m_bStart);
  EXPECT_FALSE(now.m_gTarget);
}

TEST_F(Flight, ThePoolStartsItsFollowParticlesThroughTheFollowEffect) {
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
  ZRPoolManager& pools = SceneObject::create("ZRPoolManager", root.get())->addComponent<ZRPoolManager>();
  // The template has no components at all, so a ZRFollowEffect found later must have been added by
  // the pool.
  ASSERT_TRUE(h.content.writeTemplate(
      "Particle/Spark", engine::Json{{"format", "engine-template/1"}, {"root", {{"name", "Spark"}}}}));
  SceneObject& target = *SceneObject::create("Target");
  pools.GetFollowParticle(&target, {5, 0, 0}, "Spark", 5.0f, false);
  auto follows = engine::Scene::findObjectsOfType<ZRFollowEffect>();
  ASSERT_EQ(follows.size(), 1u);
  EXPECT_TRUE(follows[0]->m_bStart);
  EXPECT_EQ(follows[0]->m_gTarget.get(), &target);
}

TEST_F(Flight, AFallingObjectKeepsItsBodyWhenTheComponentGoes) {
  SceneObject& o = *SceneObject::create("Crate");
  auto& fall = o.addComponent<ZRFallDown>();
  engine::Ref<ZRFallDown> ref(&fall);
  // The body does not exist until the component has had its first frame.
  h.step();
  auto* body = o.getComponent<engine::physics::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->useGravity);
  h.stepSeconds(1.9f);
  EXPECT_TRUE(ref);
  h.stepSeconds(0.2f);
  EXPECT_FALSE(ref);
  // After about 2 s the component removes itself but leaves the body, so the crate goes on falling
  // under gravity.
  EXPECT_NE(o.getComponent<engine::physics::RigidBody>(), nullptr);
  EXPECT_LT(o.transform().position().y, -1.0f);
}

}  // namespace
