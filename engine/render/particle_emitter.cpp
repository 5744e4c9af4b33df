/*
 * Simulates particle effects on the CPU. Enabled emitters sit in a shared list, from which the
 * render step calls simulate(). One such call ages and drops particles, moves the survivors, then
 * emits by rate and by bursts; both go through spawn(), which holds the capacity limit. The play
 * state decides whether emission runs and where in the cycle it stands, while live particles keep
 * moving after a stop but freeze during a pause.
 */
#include "engine/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/enabled_list.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::render {
namespace {

detail::EnabledList<ParticleEmitter>& emitters() {
  static detail::EnabledList<ParticleEmitter> list;
  return list;
}

// Distinct default seeds per emitter, independent of every other generator.
std::uint32_t nextSeed() {
  static std::uint32_t counter = 0;
  // The multiplier is odd, so successive counter values give different seeds until the 32-bit
  // counter wraps.
  return 0x9E3779B9u * ++counter;
}

constexpr float kMinDuration = 0.05f;
constexpr int kMaxCyclesPerStep = 1000;
constexpr int kMaxBurstRepeats = 10000;
const Vec3 kGravity{0.0f, -9.81f, 0.0f};

float seedFraction(std::uint32_t seed) {
  return static_cast<float>(seed & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

}  // namespace

float MinMax::evaluate(Random& random) const {
  if (mode == Mode::Constant) return constant * multiplier;
  return random.range(std::min(min, max), std::max(min, max)) * multiplier;
}

float MinMax::evaluateAt(float fraction) const {
  if (mode == Mode::Constant) return constant * multiplier;
  // Runs from min to max without sorting them: 2..4 at fraction 0.25 gives 2.5, or 5 with a
  // multiplier of 2.
  return math::lerpUnclamped(min, max, math::clamp01(fraction)) * multiplier;
}

Color MinMaxColor::evaluate(Random& random) const {
  if (mode == Mode::Constant) return color;
  return Color::lerp(min, max, random.value());
}

ParticleEmitter::ParticleEmitter() : random_(nextSeed()) {}

ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Component(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      velocityOverLifetime(other.velocityOverLifetime),
      random_(nextSeed()) {}

const std::vector<ParticleEmitter*>& ParticleEmitter::active() { return emitters().items(); }

void ParticleEmitter::onEnable() {
  emitters().add(this);
  if (main.playOnAwake) {
    // Each enable starts the effect afresh (pooled effects replay on reuse).
    clear();
    // Both flags must fall before play(), which would otherwise resume a paused cycle or return
    // early, leaving time_ where it was.
    playing_ = false;
    paused_ = false;
    play();
  }
}

void ParticleEmitter::onDisable() { emitters().remove(this); }

int ParticleEmitter::capacity() const { return math::clamp(main.maxParticles, 0, kMaxParticles); }

void ParticleEmitter::play() {
  if (paused_) {
    paused_ = false;
    playing_ = true;
    return;
  }
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleEmitter::stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::pause() {
  // An idle, empty emitter ignores the pause; otherwise the next play() would take the resume
  // branch and not rewind the cycle.
  if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleEmitter::emit(int count) {
  if (count > 0) spawn(count);
}

int ParticleEmitter::getParticles(std::span<Particle> out) const {
  const std::size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleEmitter::setParticles(std::span<const Particle> values, int count) {
  const std::size_t n = static_cast<std::size_t>(
      std::clamp<std::int64_t>(count, 0, std::min<std::int64_t>(values.size(), capacity())));
  particles_.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleEmitter::spawn(int count) {
  // Room turns negative when maxParticles is lowered below the live count; nothing spawns then,
  // and the existing particles live on.
  const int room = capacity() - particleCount();
  const int n = std::min(count, room);
  if (n <= 0) return;
  const bool world = main.simulationSpace == SimulationSpace::World;
  const Transform* t = world ? &transform() : nullptr;
  particles_.reserve(particles_.size() + static_cast<std::size_t>(n));
  // The order of the draws is part of the result: swapping two of them changes what a given seed
  // produces.
  for (int i = 0; i < n; ++i) {
    Vec3 position;
    Vec3 direction = Vec3::forward();
    if (shape.enabled) {
      if (shape.shape == EmitterShape::Cone) {
        const Vec2 c = random_.insideUnitCircle();
        const float a = math::clamp(shape.angle, 0.0f, 90.0f) * math::kDeg2Rad;
        position = {c.x * shape.radius, c.y * shape.radius, 0.0f};
        // Points at the rim lean out by the full angle, the centre goes straight ahead.
        direction = Vec3(c.x * std::sin(a), c.y * std::sin(a), std::cos(a)).normalized();
        if (direction == Vec3::zero()) direction = Vec3::forward();
      } else {
        const Vec3 s = random_.insideUnitSphere();
        position = s * shape.radius;
        direction = s.normalized();
        if (direction == Vec3::zero()) direction = random_.onUnitSphere();
      }
    }
    Particle p;
    p.velocity = direction * main.startSpeed.evaluate(random_);
    p.position = position;
    if (t) {
      p.position = t->transformPoint(position);
      p.velocity = t->transformDirection(p.velocity);
    }
    p.startLifetime = main.startLifetime.evaluate(random_);
    p.remainingLifetime = p.startLifetime;
    p.startSize = main.startSize.evaluate(random_);
    p.startColor = main.startColor.evaluate(random_).toColor32();
    p.seed = random_.nextU32();
    particles_.push_back(p);
  }
}

void ParticleEmitter::emitBursts(float from, float to) {
  for (const Burst& b : emission.bursts) {
    if (b.count <= 0) continue;
    const float interval = std::max(b.interval, 1e-3f);
    const int cycles = b.cycles <= 0 ? kMaxBurstRepeats : std::min(b.cycles, kMaxBurstRepeats);
    // Jumps to the first repeat at or after from: time 0.5, interval 0.25 and from 1.0 give k = 2,
    // due at 1.0. The window includes from and excludes to, so a repeat on the border of two steps
    // fires once.
    int k = from > b.time ? static_cast<int>(std::ceil((from - b.time) / interval)) : 0;
    for (; k < cycles; ++k) {
      const float at = b.time + static_cast<float>(k) * interval;
      if (at >= to) break;
      if (at >= from) spawn(b.count);
    }
  }
}

void ParticleEmitter::simulate(float dt) {
  if (paused_ || !(dt > 0.0f)) return;

  // Ageing and moving come before emission, so a particle born in this step is neither aged nor
  // moved until the next.
  for (Particle& p : particles_) p.remainingLifetime -= dt;
  std::erase_if(particles_, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });
  const float gravity = main.gravityModifier.evaluateAt(0.5f);
  const bool modify = velocityOverLifetime.enabled;
  for (Particle& p : particles_) {
    p.velocity += kGravity * (gravity * dt);
    // Scales the displacement only; the stored velocity stays unscaled, so the modifier does not
    // compound over steps. The seed gives a particle the same fraction each time.
    const float speed = modify ? velocityOverLifetime.speedModifier.evaluateAt(seedFraction(p.seed)) : 1.0f;
    p.position += p.velocity * (speed * dt);
  }

  const float duration = std::max(main.duration, kMinDuration);
  float remaining = dt;
  // Splits dt at cycle ends: with duration 1, time_ 0.9 and dt 0.3, one pass covers 0.1, then a
  // looping emitter wraps to 0 and covers the other 0.2.
  for (int cycle = 0; playing_ && remaining > 0.0f && cycle < kMaxCyclesPerStep; ++cycle) {
    const float step = std::max(0.0f, std::min(remaining, duration - time_));
    if (emission.enabled) {
      // Fractions carry over: rate 10 and a step of 0.25 make 2.5, so 2 spawn now, 0.5 waits, and
      // an equal next step spawns 3.
      emitCarry_ += std::max(emission.rateOverTime.evaluate(random_), 0.0f) * step;
      const float whole = std::floor(emitCarry_);
      emitCarry_ -= whole;
      spawn(static_cast<int>(std::min(whole, static_cast<float>(kMaxParticles))));
      emitBursts(time_, time_ + step);
    }
    time_ += step;
    remaining -= step;
    if (time_ >= duration) {
      if (main.looping) {
        time_ = 0.0f;
      } else {
        playing_ = false;
        time_ = duration;
      }
    }
  }
}

}  // namespace engine::render
