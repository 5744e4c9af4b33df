#pragma once
// Random sources: Knuth's subtractive generator (the same sequence for a seed everywhere),
// the engine's own fast generator, and the operating system's secure source.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// Knuth's subtractive generator in its common published form (modulus 2^31 - 1, seed
// constant 161803398, 55-entry table, taps 21 apart, four warm-up passes), bit-for-bit
// the sequence other platforms give for the same seed. Owned by value by whoever draws
// from it; not thread-safe.
class SubtractiveRandom {
 public:
  explicit SubtractiveRandom(std::int32_t seed);

  // [0, 2^31 - 1).
  std::int32_t next();
  // [0, max); max <= 0 gives 0 (negative max logs a warning and draws nothing).
  std::int32_t next(std::int32_t max);
  // [min, max); min when max == min; max < min logs a warning and returns min without
  // drawing.
  std::int32_t next(std::int32_t min, std::int32_t max);
  // [0, 1).
  double nextDouble();

 private:
  std::int32_t internalSample();
  double sample();
  double sampleForLargeRange();

  std::int32_t seedArray_[56] = {};
  int inext_ = 0;
  int inextp_ = 21;
};

// The engine's own generator: xoshiro128** seeded through splitmix64. Owned by value (or
// the process-wide one below); not thread-safe.
class Random {
 public:
  Random();  // seeded with 0
  explicit Random(std::uint32_t seed);

  void seed(std::uint32_t seed);

  // [min, max); min when max <= min (nothing drawn).
  int range(int min, int max);
  // [min, max] with both ends reachable.
  float range(float min, float max);
  // [0, 1] with both ends reachable.
  float value();

  Vec3 insideUnitSphere();
  Vec2 insideUnitCircle();
  Vec3 onUnitSphere();

  // For tests: the next draws return these values in order instead of generated ones.
  // value() clamps into [0, 1], range(float) into [min, max], range(int) truncates toward
  // zero and clamps into [min, max - 1]. The composite draws consume one value per
  // coordinate they draw.
  void force(std::vector<float> values);
  std::size_t forcedLeft() const { return forced_.size(); }

  // Raw 32-bit output.
  std::uint32_t nextU32();

 private:
  // A draw in [0, 1]; takes a forced value when one is queued.
  float unit();

  std::uint32_t s_[4] = {};
  std::deque<float> forced_;
};

// The process-wide engine generator, seeded from the secure source on first use.
// Main thread only.
Random& globalRandom();

// From getrandom(2) (falls back to /dev/urandom, then to a clock mix with an error logged).
// Thread-safe.
std::uint32_t secureRandomU32();
// Uniform in [min, max], both included, without modulo bias; max < min logs a warning and
// returns min.
int secureRandomInt(int min, int max);

}  // namespace engine
