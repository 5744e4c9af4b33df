#pragma once
// Time: static accessors over the current runtime's clock (zero values when none is running).
// Game time is scaled and accumulates in double; timed comparisons allow 1e-6 s.

#include <cstdint>

namespace engine {

struct Time {
  static float now();             // scaled game time since the start
  static double nowPrecise();
  // Scaled frame delta; fixedDelta() inside a fixed step.
  static float delta();
  static float unscaledDelta();
  static float unscaledNow();
  static double realNow();
  static float fixedDelta();
  // Any time; values below 0.0001 s (or NaN) log a warning and are refused.
  static void setFixedDelta(float seconds);
  static float timeScale();
  // Any time; negative or NaN values log a warning and are refused.
  static void setTimeScale(float scale);
  static std::int64_t frameCount();
  static bool inFixedStep();
  // Cap on a measured frame delta (real clock only); 1/3 s by default.
  static float maximumDelta();
  static void setMaximumDelta(float seconds);
};

}  // namespace engine
