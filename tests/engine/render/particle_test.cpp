#include "engine/render/particle_emitter.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "render_fixture.hpp"

namespace {

using engine::SceneObject;
using engine::Vec3;
using namespace engine::render;

// An emitter that only emits what a test asks for.
ParticleEmitter& quietEmitter(const char* name, bool playOnAwake = false) {
  auto obj = SceneObject::create(name);
  auto& e = obj->addComponent<ParticleEmitter>();
  e.main.playOnAwake = playOnAwake;
  e.emission.rateOverTime = 0.0f;
  return e;
}

TEST(Particles, BufferRoundTripMovesParticles) {
  RenderFixture f;
  auto& e = quietEmitter("fx");
  e.main.startSpeed = 0.0f;
  e.emit(10);
  ASSERT_EQ(e.particleCount(), 10);

  std::vector<Particle> buffer(e.main.maxParticles);
  const int n = e.getParticles(buffer);
  ASSERT_EQ(n, 10);
  for (int i = 0; i < n; ++i) buffer[i].position = Vec3(static_cast<float>(i), 100, 0);
  buffer[9].remainingLifetime = 0;  // written back dead: gone at the next step
  e.setParticles(buffer, n);

  std::vector<Particle> again(4);
  ASSERT_EQ(e.getParticles(again), 4);  // limited by the span
  EXPECT_EQ(again[3].position, Vec3(3, 100, 0));
  f.h.step();
  EXPECT_EQ(e.particleCount(), 9);
  std::vector<Particle> after(16);
  ASSERT_EQ(e.getParticles(after), 9);
  EXPECT_EQ(after[8].position, Vec3(8, 100, 0));  // no speed, no gravity: still there
}

TEST(Particles, BurstsAndEmitStopAtTheMaximum) {
  RenderFixture f;
  auto& e = quietEmitter("burst", true);
  e.main.maxParticles = 200;
  e.emission.bursts.push_back({0.0f, 250, 1, 0.01f});
  f.h.step();
  EXPECT_EQ(e.particleCount(), 200);
  e.emit(50);
  EXPECT_EQ(e.particleCount(), 200);

  // setParticles is bounded by the maximum too.
  std::vector<Particle> many(300);
  for (auto& p : many) p.remainingLifetime = 1;
  e.setParticles(many);
  EXPECT_EQ(e.particleCount(), 200);
}

TEST(Particles, RateDurationAndSimulationSpeed) {
  RenderFixture f;
  auto& e = quietEmitter("rate");
  e.main.duration = 1.0f;
  e.main.looping = false;
  e.main.startLifetime = 0.5f;
  e.main.simulationSpeed = 2.0f;  // one second of effect in half a second of game time
  e.emission.rateOverTime = 60.0f;
  e.play();
  EXPECT_TRUE(e.isPlaying());

  f.h.step(15);  // 0.25 s of game time = 0.5 s of effect
  EXPECT_TRUE(e.isPlaying());
  EXPECT_NEAR(e.particleCount(), 30, 1);
  f.h.step(16);
  EXPECT_FALSE(e.isPlaying());
  EXPECT_TRUE(e.isAlive());  // the last particles still live
  f.h.step(20);
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_FALSE(e.isAlive());
}

TEST(Particles, PauseFreezesAndStopLetsParticlesRunOut) {
  RenderFixture f;
  auto& e = quietEmitter("pause");
  e.main.startLifetime = 0.1f;
  e.emit(5);
  e.pause();
  f.h.step(30);
  EXPECT_EQ(e.particleCount(), 5);
  e.play();
  EXPECT_TRUE(e.isPlaying());
  e.stop();
  EXPECT_FALSE(e.isPlaying());
  f.h.step(10);
  EXPECT_EQ(e.particleCount(), 0);
}

TEST(Particles, OwnGeneratorLeavesTheGameDrawsAlone) {
  RenderFixture f;
  engine::Random before = engine::globalRandom();
  auto& e = quietEmitter("rng", true);
  e.main.startSpeed = engine::render::MinMax(1.0f, 5.0f);
  e.main.startLifetime = engine::render::MinMax(1.0f, 2.0f);
  e.shape.shape = EmitterShape::Sphere;
  e.emission.rateOverTime = 100.0f;
  f.h.step(10);
  EXPECT_GT(e.particleCount(), 0);
  EXPECT_EQ(before.nextU32(), engine::globalRandom().nextU32());

  // Two emitters on the same seed produce the same particles.
  auto& a = quietEmitter("a");
  auto& b = quietEmitter("b");
  for (ParticleEmitter* x : {&a, &b}) {
    x->setRandomSeed(7);
    x->main.startSpeed = engine::render::MinMax(1.0f, 5.0f);
    x->emit(3);
  }
  std::vector<Particle> pa(3), pb(3);
  a.getParticles(pa);
  b.getParticles(pb);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pa[i].velocity, pb[i].velocity);
}

}  // namespace
