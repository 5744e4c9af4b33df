#pragma once
// ParticleEmitter: a particle system simulated on the CPU at the render step (scaled delta times
// main.simulationSpeed) with its own random generator, so effects never shift the game's draws.
// A component owned by its object; its particles live in it. Particle, MinMax, MinMaxColor,
// Burst and the module structs are plain values, copied freely.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/component.hpp"

namespace engine::render {

struct Particle {
  Vec3 position;  // in the simulation space
  Vec3 velocity;
  float startLifetime = 0.0f;
  float remainingLifetime = 0.0f;  // <= 0: removed at the next simulation step
  float startSize = 1.0f;
  Color32 startColor{255, 255, 255, 255};
  float rotation = 0.0f;  // degrees
  std::uint32_t seed = 0;
};

// A value given as a constant or a range, scaled by multiplier.
struct MinMax {
  enum class Mode { Constant, TwoConstants };
  Mode mode = Mode::Constant;
  float constant = 0.0f;
  float min = 0.0f;
  float max = 0.0f;
  float multiplier = 1.0f;

  MinMax() = default;
  MinMax(float c) : constant(c), min(c), max(c) {}  // NOLINT: implicit like a plain float
  MinMax(float lo, float hi) : mode(Mode::TwoConstants), min(lo), max(hi) {}

  // Constant: constant x multiplier; TwoConstants: a draw in [min, max] x multiplier.
  float evaluate(Random& random) const;
  // The value at fraction f (0..1) of the range: fixed per-particle values without a draw.
  float evaluateAt(float fraction) const;
};

struct MinMaxColor {
  enum class Mode { Constant, TwoConstants };
  Mode mode = Mode::Constant;
  Color color = Color::white();
  Color min = Color::white();
  Color max = Color::white();

  MinMaxColor() = default;
  MinMaxColor(const Color& c) : color(c), min(c), max(c) {}  // NOLINT
  MinMaxColor(const Color& lo, const Color& hi) : mode(Mode::TwoConstants), min(lo), max(hi) {}
  Color evaluate(Random& random) const;
};

enum class SimulationSpace { Local, World };
enum class ScalingMode { Hierarchy, Local, Shape };
enum class EmitterShape { Cone, Sphere };

struct Burst {
  float time = 0.0f;  // seconds into the cycle
  int count = 0;
  int cycles = 1;     // 0: every interval while the cycle lasts
  float interval = 0.01f;
};

struct MainModule {
  float duration = 5.0f;
  bool looping = true;
  MinMax startLifetime{5.0f};
  MinMax startSpeed{5.0f};
  MinMax startSize{1.0f};
  MinMaxColor startColor{Color::white()};
  MinMax gravityModifier{0.0f};
  int maxParticles = 1000;  // clamped into 0..kMaxParticles when used
  SimulationSpace simulationSpace = SimulationSpace::Local;
  ScalingMode scaling = ScalingMode::Local;
  float simulationSpeed = 1.0f;
  bool playOnAwake = true;
};

struct EmissionModule {
  bool enabled = true;
  MinMax rateOverTime{10.0f};  // particles per second
  std::vector<Burst> bursts;
};

struct ShapeModule {
  bool enabled = true;
  EmitterShape shape = EmitterShape::Cone;
  float radius = 1.0f;
  float angle = 25.0f;  // cone half-angle, degrees
};

struct VelocityOverLifetimeModule {
  bool enabled = false;
  MinMax speedModifier{1.0f};
};

class ParticleEmitter : public Component {
 public:
  // No emitter holds more particles than this, whatever maxParticles says.
  static constexpr int kMaxParticles = 100000;

  ParticleEmitter();
  // A copy takes the modules, not the particles or the play state, and draws its own seed.
  ParticleEmitter(const ParticleEmitter& other);

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  VelocityOverLifetimeModule velocityOverLifetime;

  void onEnable() override;
  void onDisable() override;

  // Starts emitting (from the cycle start unless paused, when it resumes).
  void play();
  // Stops emitting; live particles run out their lifetimes (clear() removes them).
  void stop();
  void clear();
  // Freezes simulation and emission until play().
  void pause();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // Playing or holding particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Emits count particles at once (playing or not), as many as room allows.
  void emit(int count);
  // Copies up to out.size() particles; returns how many.
  int getParticles(std::span<Particle> out) const;
  // Replaces the particles with the first count of values (count clamped to the span and to
  // the maximum).
  void setParticles(std::span<const Particle> values, int count);
  void setParticles(std::span<const Particle> values) {
    setParticles(values, static_cast<int>(values.size()));
  }

  // Advances by dt seconds of simulation time (already scaled by simulationSpeed).
  void simulate(float dt);

  void setRandomSeed(std::uint32_t seed) { random_.seed(seed); }
  Random& random() { return random_; }

  // Enabled emitters on active objects, in enable order.
  static const std::vector<ParticleEmitter*>& active();

 private:
  int capacity() const;
  void spawn(int count);
  void emitBursts(float from, float to);

  std::vector<Particle> particles_;
  Random random_;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine::render
