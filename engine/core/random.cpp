/*
 * Produces pseudo-random sequences from two seeded generators and unpredictable words from the
 * operating system. The subtractive generator walks two cursors round a table, and its integer and
 * floating results are all scaled from one internal sample, so the number of samples per call is
 * part of the sequence. The fast generator turns raw 32-bit words into ranges, unit values and
 * points, with a queue of forced values consulted first by every draw except the raw one. The
 * operating system source seeds the process-wide instance of the fast generator and also serves
 * unbiased integer ranges.
 */
#include "engine/core/random.hpp"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr std::int32_t kMBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMSeed = 161803398;

// The published generator relies on 32-bit two's-complement wrap-around for seeds above
// the seed constant; these reproduce it without signed overflow.
std::int32_t sub32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t add32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The state is taken by reference so that successive calls continue one stream.
std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must lie in 1..31; a shift by 32 would be undefined.
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

// ---------------------------------------------------------------------------------------

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
  // The sign is dropped, so seeds 5 and -5 give the same sequence. The minimum has no positive
  // counterpart and is mapped to the maximum.
  std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? kMBig : (seed < 0 ? -seed : seed);
  std::int32_t mj = kMSeed - subtraction;
  seedArray_[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 have no common factor, so ii visits 1..54 once each (21, 42, 8, ...). Entry 55 is
    // already set and entry 0 stays unused.
    int ii = (21 * i) % 55;
    seedArray_[ii] = mk;
    mk = sub32(mj, mk);
    if (mk < 0) mk = add32(mk, kMBig);
    mj = seedArray_[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      // Each entry is reduced by the one 31 places ahead, wrapping within 1..55: i = 1 uses 32, i
      // = 25 uses 1. Updates happen in place, so the loop order affects the sequence.
      seedArray_[i] = sub32(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
      if (seedArray_[i] < 0) seedArray_[i] = add32(seedArray_[i], kMBig);
    }
  }
  inext_ = 0;
  inextp_ = 21;
}

std::int32_t SubtractiveRandom::internalSample() {
  // Both cursors advance before use and wrap from 55 to 1. The new sample replaces the entry it
  // came from, which feeds later draws.
  int locINext = inext_ + 1;
  int locINextp = inextp_ + 1;
  if (locINext >= 56) locINext = 1;
  if (locINextp >= 56) locINextp = 1;
  std::int32_t retVal = sub32(seedArray_[locINext], seedArray_[locINextp]);
  // Lowering this one value keeps sample() below 1.
  if (retVal == kMBig) --retVal;
  if (retVal < 0) retVal = add32(retVal, kMBig);
  seedArray_[locINext] = retVal;
  inext_ = locINext;
  inextp_ = locINextp;
  return retVal;
}

double SubtractiveRandom::sample() { return internalSample() * (1.0 / kMBig); }

double SubtractiveRandom::sampleForLargeRange() {
  // One sample has too few distinct values for a range above 2^31 - 1, so a second draw supplies
  // the sign. The sum is shifted to 0..2 * kMBig - 2 and divided by 2 * kMBig - 1, which keeps it
  // below 1.
  std::int32_t result = internalSample();
  bool negative = internalSample() % 2 == 0;
  if (negative) result = -result;
  double d = result;
  d += kMBig - 1;
  d /= 2.0 * static_cast<std::uint32_t>(kMBig) - 1;
  return d;
}

std::int32_t SubtractiveRandom::next() { return internalSample(); }

std::int32_t SubtractiveRandom::next(std::int32_t max) {
  if (max < 0) {
    log::warn("SubtractiveRandom::next: negative max " + std::to_string(max) + "; returning 0");
    return 0;
  }
  // A max of 0 still consumes a sample, so the sequence moves on.
  return static_cast<std::int32_t>(sample() * max);
}

std::int32_t SubtractiveRandom::next(std::int32_t min, std::int32_t max) {
  if (max < min) {
    log::warn("SubtractiveRandom::next: max " + std::to_string(max) + " below min " + std::to_string(min) +
              "; returning min");
    return min;
  }
  // The difference can reach 2^32 - 1, hence 64 bits.
  std::int64_t range = static_cast<std::int64_t>(max) - min;
  // This threshold decides whether one or two samples are consumed; moving it would change every
  // later result for the same seed.
  if (range <= kMBig) return static_cast<std::int32_t>(sample() * static_cast<double>(range)) + min;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(sampleForLargeRange() * static_cast<double>(range)) + min);
}

double SubtractiveRandom::nextDouble() { return sample(); }

// ---------------------------------------------------------------------------------------

Random::Random() { seed(0); }
Random::Random(std::uint32_t s) { seed(s); }

void Random::seed(std::uint32_t value) {
  std::uint64_t state = value;
  std::uint64_t a = splitmix64(state);
  std::uint64_t b = splitmix64(state);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state never leaves zero
  // Reseeding also discards queued forced values.
  forced_.clear();
}

std::uint32_t Random::nextU32() {
  // The output is taken from s_[1] before the state changes. The updates below use words already
  // altered by the lines above them, so their order is fixed.
  std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
  std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

void Random::force(std::vector<float> values) {
  // Values are appended behind any still waiting.
  for (float v : values) forced_.push_back(v);
}

float Random::unit() {
  if (!forced_.empty()) {
    float v = forced_.front();
    forced_.pop_front();
    if (std::isnan(v)) return 0.0f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  }
  // The top 24 bits divided by 2^24 - 1 make both 0 and 1 reachable.
  return static_cast<float>((nextU32() >> 8) / 16777215.0);
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  if (!forced_.empty()) {
    float v = forced_.front();
    forced_.pop_front();
    // Works in double because a forced float may lie outside int. For range(0, 5), 9.8 becomes 4
    // and -2.7 becomes 0.
    double t = std::isnan(v) ? min : std::trunc(static_cast<double>(v));
    if (t < min) t = min;
    if (t > static_cast<double>(max) - 1) t = static_cast<double>(max) - 1;
    return static_cast<int>(t);
  }
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Scales by multiply and shift instead of a remainder: a span of 6 and the word 0x80000000 give
  // offset 3. The span is below 2^32, so the product fits in 64 bits.
  std::uint64_t offset = (static_cast<std::uint64_t>(nextU32()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::range(float min, float max) {
  // The bounds may come in either order; lo and hi serve the clamps.
  float lo = min < max ? min : max;
  float hi = min < max ? max : min;
  if (!forced_.empty()) {
    float v = forced_.front();
    forced_.pop_front();
    if (std::isnan(v)) return lo;
    return v < lo ? lo : (v > hi ? hi : v);
  }
  double u = (nextU32() >> 8) / 16777215.0;
  // Weighted sum so that u = 0 and u = 1 give exactly min and max.
  double r = static_cast<double>(min) * (1.0 - u) + static_cast<double>(max) * u;
  float f = static_cast<float>(r);
  return f < lo ? lo : (f > hi ? hi : f);
}

float Random::value() { return unit(); }

Vec3 Random::insideUnitSphere() {
  // Rejection keeps the distribution uniform; the cap only matters for forced values.
  for (int attempt = 0; attempt < 64; ++attempt) {
    // Separate statements fix the order x, y, z in which draws, and forced values, are consumed. A
    // rejected attempt uses up its three values too.
    float x = unit() * 2.0f - 1.0f;
    float y = unit() * 2.0f - 1.0f;
    float z = unit() * 2.0f - 1.0f;
    if (x * x + y * y + z * z <= 1.0f) return Vec3(x, y, z);
  }
  return Vec3(0.0f, 0.0f, 0.0f);
}

Vec2 Random::insideUnitCircle() {
  for (int attempt = 0; attempt < 64; ++attempt) {
    float x = unit() * 2.0f - 1.0f;
    float y = unit() * 2.0f - 1.0f;
    if (x * x + y * y <= 1.0f) return Vec2(x, y);
  }
  return Vec2(0.0f, 0.0f);
}

Vec3 Random::onUnitSphere() {
  for (int attempt = 0; attempt < 64; ++attempt) {
    float x = unit() * 2.0f - 1.0f;
    float y = unit() * 2.0f - 1.0f;
    float z = unit() * 2.0f - 1.0f;
    float sq = x * x + y * y + z * z;
    // The lower bound avoids dividing by a length close to zero.
    if (sq <= 1.0f && sq > 1e-6f) {
      float inv = 1.0f / std::sqrt(sq);
      return Vec3(x * inv, y * inv, z * inv);
    }
  }
  // The fallback must itself have unit length, so the origin would not do.
  return Vec3(0.0f, 0.0f, 1.0f);
}

Random& globalRandom() {
  // The language guarantees that this initialisation runs once, even with concurrent first calls;
  // later draws on the instance are not synchronised.
  static Random instance(secureRandomU32());
  return instance;
}

// ---------------------------------------------------------------------------------------

std::uint32_t secureRandomU32() {
  std::uint32_t value = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&value);
  std::size_t got = 0;
  while (got < sizeof value) {
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // resumes at the first unfilled byte.
    ssize_t n = getrandom(bytes + got, sizeof value - got, 0);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      break;
    }
  }
  if (got == sizeof value) return value;

  if (std::FILE* f = std::fopen("/dev/urandom", "rb")) {
    std::size_t n = std::fread(&value, 1, sizeof value, f);
    std::fclose(f);
    if (n == sizeof value) return value;
  }
  static std::mutex mutex;
  static std::uint64_t state = 0;
  std::lock_guard lock(mutex);
  log::error("secureRandomU32: no secure source available; using a clock mix");
  // The kept state makes successive results differ even if the clock has not advanced; the mutex
  // protects it.
  state ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           std::hash<std::thread::id>{}(std::this_thread::get_id());
  return static_cast<std::uint32_t>(splitmix64(state));
}

int secureRandomInt(int min, int max) {
  if (max < min) {
    log::warn("secureRandomInt: max " + std::to_string(max) + " below min " + std::to_string(min) +
              "; returning min");
    return min;
  }
  // The + 1 counts both ends, giving 1 to 2^32 possible results.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
  if (span == (1ull << 32)) return static_cast<int>(static_cast<std::int32_t>(secureRandomU32()));
  // Values at or above the largest multiple of span would favour the low results.
  std::uint64_t limit = (1ull << 32) - (1ull << 32) % span;
  // For a span of 10 the limit is 4294967290, so the six words from there up are drawn again.
  std::uint64_t u = 0;
  do {
    u = secureRandomU32();
  } while (u >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(u % span));
}

}  // namespace engine
