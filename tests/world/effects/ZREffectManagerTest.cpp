/*
 * Requests effects by name from ZREffectManager and checks which pooled object comes back, where
 * it stands and when it closes. Each test first writes a template under Effect/, because GetEffect
 * returns null for a name without one. A pool holds four objects per name; a fifth request replays
 * the one started longest ago, and several tests use that to get a known object back. The lifetime
 * comes from the template, and the third argument of GetEffect can shorten it but not extend it.
 */
#include "world/effects/ZREffectManager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/world/WorldFixture.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/effects/ZREffect.hpp"
#include "world/object/ZRObject.hpp"

namespace {

using engine::Json;
using engine::SceneObject;
using engine::Vec3;
using worldtest::World;

// Builds a template with a single ZREffect on its root. A lifetime of 0 makes an effect that stays
// open; the multiplier scales particle systems and changes nothing at its default of 1.
Json EffectTemplate(const std::string& name, float lifetime, float multiplier = 1.0f) {
  return Json{{"format", "engine-template/1"},
              {"root",
               {{"name", name},
                {"components", Json::array({{{"type", "ZREffect"}, {"m_fLifetime", lifetime}, {"multiplier", multiplier}}})}}}};
}

// Members are initialised in the order they are declared, so the root has to stay ahead of the two
// managers created below it.
struct Effects : World {
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRResourceManager& resources = SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
  ZREffectManager& effects = SceneObject::create("ZREffectManager", root.get())->addComponent<ZREffectManager>();
};

TEST_F(Effects, AFifthRequestInOneFrameRestartsTheOldestAtTheNewPlace) {
  ASSERT_TRUE(h.content.writeTemplate("Effect/Explosion2", EffectTemplate("Explosion2", 2.0f)));
  std::vector<SceneObject*> got;
  // Request i is placed at x = i, so an object's position tells which request used it last.
  for (int i = 0; i < 5; ++i) got.push_back(effects.GetEffect(Vec3(static_cast<float>(i), 0, 0), "Explosion2", 0.0f));
  ASSERT_NE(got[0], nullptr);
  // Five requests, four different objects: the fifth is the first one again, moved from x = 0 to x
  // = 4.
  EXPECT_EQ(std::set<SceneObject*>(got.begin(), got.end()).size(), 4u);
  EXPECT_EQ(got[4], got[0]);
  EXPECT_EQ(got[4]->transform().position(), Vec3(4, 0, 0));
  EXPECT_EQ(got[1]->parent(), &effects.object());
  // An empty name and a name without a template both give null instead of an object.
  EXPECT_EQ(effects.GetEffect(Vec3::zero(), "", 0.0f), nullptr);
  EXPECT_EQ(effects.GetEffect(Vec3::zero(), "Missing", 0.0f), nullptr);
}

TEST_F(Effects, AShortenedPlayDoesNotShortenTheNextAndZeroLifetimeNeverCloses) {
  ASSERT_TRUE(h.content.writeTemplate("Effect/Spark", EffectTemplate("Spark", 2.0f)));
  ASSERT_TRUE(h.content.writeTemplate("Effect/Smoke", EffectTemplate("Smoke", 0.0f)));
  SceneObject* smoke = effects.GetEffect(Vec3::zero(), "Smoke", 0.0f);
  // The play time of 0.5 s cuts the template's 2 s; the 0 passed for the smoke leaves the
  // template's lifetime as it is.
  SceneObject* spark = effects.GetEffect(Vec3::zero(), "Spark", 0.5f);
  ASSERT_NE(spark, nullptr);
  h.stepSeconds(0.6f);
  EXPECT_FALSE(spark->activeSelf());

  // Three more objects fill the spark's pool; the fifth request plays the first spark again, at
  // the template's lifetime.
  for (int i = 0; i < 3; ++i) effects.GetEffect(Vec3::zero(), "Spark", 0.0f);
  SceneObject* again = effects.GetEffect(Vec3::zero(), "Spark", 0.0f);
  ASSERT_EQ(again, spark);
  // One second into the replay the spark would be long closed if the earlier 0.5 s had been kept.
  h.stepSeconds(1.0f);
  EXPECT_TRUE(spark->activeSelf());
  // 2.1 s into the replay, past the template's 2 s. The smoke, with lifetime 0, has been open for
  // 2.7 s by then.
  h.stepSeconds(1.1f);
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_TRUE(smoke->activeSelf());
}

TEST_F(Effects, AReplayCancelsTheEarlierCloseAndParticleScalesDoNotGrow) {
  ASSERT_TRUE(h.content.writeTemplate("Effect/Burst", EffectTemplate("Burst", 1.0f, 2.0f)));
  SceneObject* burst = effects.GetEffect(Vec3::zero(), "Burst", 0.0f);
  ASSERT_NE(burst, nullptr);
  // Added after the first play, so the first scaling it can receive comes from a replay.
  auto& emitter = burst->addComponent<engine::render::ParticleEmitter>();
  // Three more objects fill the pool; the fifth request replays the first at once.
  for (int i = 0; i < 3; ++i) effects.GetEffect(Vec3::zero(), "Burst", 0.0f);
  ASSERT_EQ(effects.GetEffect(Vec3::zero(), "Burst", 0.0f), burst);
  h.stepSeconds(0.8f);
  // The pool is full now, so these three replay the second to the fourth object, and the request
  // after them reaches the first again.
  for (int i = 0; i < 3; ++i) effects.GetEffect(Vec3::zero(), "Burst", 0.0f);
  ASSERT_EQ(effects.GetEffect(Vec3::zero(), "Burst", 0.0f), burst);  // again, for one more second
  // 1.3 s after the previous play, whose close was due at 1.0 s; the newest play runs until 1.8 s.
  h.stepSeconds(0.5f);  // past the close the earlier play had set
  EXPECT_TRUE(burst->activeSelf());
  // Two plays have scaled the emitter. If each built on the last, the size factor would be 4, not
  // 2; the factors are worked out from the original values each time.
  EXPECT_FLOAT_EQ(emitter.main.startSize.multiplier, 2.0f);
  EXPECT_FLOAT_EQ(emitter.main.startLifetime.multiplier, 1.5f);
}

TEST_F(Effects, ALongerPlayTimeKeepsTheTemplateLifetime) {
  ASSERT_TRUE(h.content.writeTemplate("Effect/Spark", EffectTemplate("Spark", 2.0f)));
  // Asks for 3 s where the template says 2, so the effect closes between 1.9 s and 2.1 s.
  SceneObject* spark = effects.GetEffect(Vec3::zero(), "Spark", 3.0f);
  ASSERT_NE(spark, nullptr);
  h.stepSeconds(1.9f);
  EXPECT_TRUE(spark->activeSelf());
  h.stepSeconds(0.2f);
  EXPECT_FALSE(spark->activeSelf());
}

TEST_F(Effects, NetworkPlaySkipsEffectsFarFromTheShipInXZ) {
  ASSERT_TRUE(h.content.writeTemplate("Effect/Explosion2", EffectTemplate("Explosion2", 2.0f)));
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  // Distances are measured from the player's ship, which has not been moved, so the positions
  // below are also offsets from it.
  profile.m_gHero = &Make<ZRObject>("Hero");
  struct Case {
    bool single;
    Vec3 at;
    bool plays;
  };
  const Case cases[] = {
      {false, {128, 0, 0}, true},     // 128 units is not beyond
      {false, {0, 900, 0}, true},     // height does not count
      {false, {100, 0, 100}, false},  // 141 units in XZ
      {true, {1000, 0, 1000}, true},  // single play plays everything
  };
  for (const Case& c : cases) {
    ZRGlobal::g_bSingleGame = c.single;
    SceneObject* got = effects.GetEffect(c.at, "Explosion2", 0.0f);
    EXPECT_EQ(got != nullptr, c.plays) << c.at.x << ", " << c.at.y << ", " << c.at.z;
  }
  // The flag is static and would otherwise carry over into later tests. A failed EXPECT does not
  // leave the test, so this line is reached either way.
  ZRGlobal::g_bSingleGame = true;
}

TEST_F(Effects, ABlockEffectCapsItsFirstParticleSystem) {
  Json t = EffectTemplate("BlockEffect", 1.0f);
  // The particle system sits on a child, so the effect has to search below its root to find it.
  t["root"]["children"] = Json::array(
      {{{"name", "Sparks"}, {"components", Json::array({{{"type", "engine.render.ParticleEmitter"}}})}}});
  ASSERT_TRUE(h.content.writeTemplate("Effect/BlockEffect", t));
  // The second argument becomes the upper limit of live particles in that system.
  effects.BlockEfect({1, 2, 3}, 12);
  const auto& pool = effects.m_Pool.at("BlockEffect").m_List;
  ASSERT_EQ(pool.size(), 1u);
  auto* sparks = pool.front()->getComponentInChildren<engine::render::ParticleEmitter>(true);
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->main.maxParticles, 12);
  EXPECT_EQ(pool.front()->transform().position(), Vec3(1, 2, 3));
}

TEST_F(Effects, AServerHitPlaysTheExplosionAtTheObject) {
  ASSERT_TRUE(h.content.writeTemplate("Effect/Explosion2", EffectTemplate("Explosion2", 2.0f)));
  ZRObject& ship = Make<ZRObject>("Ship");
  ship.transform().setPosition({7, 8, 9});
  // Nothing here calls the effect manager; the damage call itself has to request the explosion at
  // the ship's position.
  ship.SetDamage(0, 10, 0.5f);
  const auto& pool = effects.m_Pool.at("Explosion2").m_List;
  ASSERT_EQ(pool.size(), 1u);
  EXPECT_EQ(pool.front()->transform().position(), Vec3(7, 8, 9));
}

}  // namespace
