#pragma once
// Easing curves: a map from normalised time [0, 1] to progress, 0 at 0 and exactly 1 at 1.
// Back and Elastic overshoot in between. Plain functions over a plain enumeration.

#include <cstdint>

namespace engine::tween {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The library's default easing: every tween starts with it (sequences and punches excepted).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped into [0, 1]; the result is exactly 0 at t <= 0 and exactly 1 at t >= 1.
float evaluate(Ease ease, float t);

// The enumeration's registered value names ("Linear", "OutQuad", ...), in declaration order.
const char* easeName(Ease ease);

}  // namespace engine::tween
