/*
 * Turns an easing choice and a normalised time into progress. evaluate settles both ends itself
 * and passes only times strictly between 0 and 1 to raw, which picks the formula; the power and
 * bounce families share helpers, the others are written in place. Nothing here keeps state, so
 * calls may come in any order. easeName stands apart: it indexes a table that must follow the
 * order of the enumeration.
 */
#include "engine/tween/ease.hpp"

#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42 before it rises,
// and OutBack mirrors that with a peak of about 1.1.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas, each with t shifted to its own lowest point and lifted by a constant. Since n
// equals d * d, neighbouring arcs meet at 1: at t = 1 / 2.75 the first gives 1 and the second
// gives 0.25 + 0.75. Changing one constant alone opens a jump between arcs.
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float inPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float outPow(float t, int p) { return 1.0f - std::pow(1.0f - t, static_cast<float>(p)); }
// The halves meet at 0.5: for p = 2 and t = 0.5 the first gives 2 * 0.25 and the second 1 - 1 / 2.
float inOutPow(float t, int p) {
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                  : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(p)) / 2.0f;
}

// Expects t inside (0, 1). Some formulas miss the ends, such as InExpo, which gives about 0.001 at
// 0, and the Circ roots turn to NaN outside the range.
float raw(Ease e, float t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return inPow(t, 2);
    case Ease::OutQuad: return outPow(t, 2);
    case Ease::InOutQuad: return inOutPow(t, 2);
    case Ease::InCubic: return inPow(t, 3);
    case Ease::OutCubic: return outPow(t, 3);
    case Ease::InOutCubic: return inOutPow(t, 3);
    case Ease::InQuart: return inPow(t, 4);
    case Ease::OutQuart: return outPow(t, 4);
    case Ease::InOutQuart: return inOutPow(t, 4);
    case Ease::InQuint: return inPow(t, 5);
    case Ease::OutQuint: return outPow(t, 5);
    case Ease::InOutQuint: return inOutPow(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f
                 ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                 : (std::pow(2.0f * t - 2.0f, 2.0f) *
                        ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                    2.0f) /
                       2.0f;
    case Ease::InElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    // The phase 11.125 joins the halves: at t = 0.5 the sine's argument is -1.125 * c = -pi / 2,
    // so the sine is -1 and both branches give 0.5.
    case Ease::InOutElastic: {
      constexpr float c = 2.0f * kPi / 4.5f;
      return t < 0.5f
                 ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                 : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f +
                       1.0f;
    }
    case Ease::InBounce: return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;  // out-of-range enumerator values behave as Linear
}

}  // namespace

float evaluate(Ease ease, float t) {
  // Written as a negated comparison because NaN fails both t <= 0 and t >= 1 and would otherwise
  // reach the formulas.
  if (!(t > 0.0f)) return 0.0f;  // NaN included
  if (t >= 1.0f) return 1.0f;
  return raw(ease, t);
}

const char* easeName(Ease ease) {
  static const char* const kNames[] = {
      "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
      "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",
      "InOutQuart", "InQuint",  "OutQuint",   "InOutQuint",   "InExpo",    "OutExpo",
      "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc",    "InBack",    "OutBack",
      "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce",  "OutBounce",
      "InOutBounce"};
  // The bound comes from the table itself, so a value without an entry reads as "Linear", matching
  // the fallback in raw.
  auto i = static_cast<unsigned>(ease);
  return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "Linear";
}

}  // namespace engine::tween
