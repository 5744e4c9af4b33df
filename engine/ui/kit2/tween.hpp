#pragma once
// kit2 tweens: components that animate one property of their object from `from` to `to`.
// Enabling plays (after `delay`); Once disables itself at the end and runs onFinished, Loop
// starts over, PingPong turns around at each end. `factor` runs 0..1 (forward) or 1..0
// (reverse). Stepped at the tween step with the unscaled delta when ignoreTimeScale.
// Components owned by their object.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"

namespace engine::ui::kit2 {

enum class TweenStyle { Once, Loop, PingPong };
enum class TweenEase { Linear, EaseIn, EaseOut, EaseInOut };

class Tween : public Component {
 public:
  float duration = 1.0f;
  float delay = 0.0f;
  TweenStyle style = TweenStyle::Once;
  TweenEase ease = TweenEase::Linear;
  int group = 0;
  bool ignoreTimeScale = true;
  CallList onFinished;

  float factor() const { return factor_; }
  bool forward() const { return direction_ > 0.0f; }
  // Back to the start of the current direction and shows it; does not enable.
  void resetToBeginning();
  void playForward() { play(true); }
  void playReverse() { play(false); }
  void play(bool forwardDirection);
  // Shows the value at factor f (0..1) without changing the play state.
  void sample(float f);

  void onEnable() override;
  void onDisable() override;
  void step(float scaledDelta, float unscaledDelta);

  static const std::vector<Tween*>& active();

 protected:
  // t is the eased factor.
  virtual void apply(float t) = 0;

 private:
  float factor_ = 0.0f;
  float direction_ = 1.0f;
  float delayLeft_ = 0.0f;
};

class PositionTween : public Tween {
 public:
  Vec3 from;
  Vec3 to;
  static PositionTween& begin(SceneObject& obj, float duration, const Vec3& localPosition);

 protected:
  void apply(float t) override;
};

class ScaleTween : public Tween {
 public:
  Vec3 from = Vec3::one();
  Vec3 to = Vec3::one();
  static ScaleTween& begin(SceneObject& obj, float duration, const Vec3& scale);

 protected:
  void apply(float t) override;
};

// Euler degrees, interpolated per axis.
class RotationTween : public Tween {
 public:
  Vec3 from;
  Vec3 to;
  static RotationTween& begin(SceneObject& obj, float duration, const Vec3& euler);

 protected:
  void apply(float t) override;
};

// The object's ClipPanel alpha when it has one, else its Graphic's colour alpha.
class AlphaTween : public Tween {
 public:
  float from = 1.0f;
  float to = 1.0f;
  static AlphaTween& begin(SceneObject& obj, float duration, float alpha);
  // The alpha it animates, as it is now.
  static float currentAlpha(const SceneObject& obj);

 protected:
  void apply(float t) override;
};

// The object's Graphic colour.
class ColorTween : public Tween {
 public:
  Color from{1, 1, 1, 1};
  Color to{1, 1, 1, 1};
  static ColorTween& begin(SceneObject& obj, float duration, const Color& color);

 protected:
  void apply(float t) override;
};

// Plays every tween of `group` on obj in the given direction from its beginning.
void playGroup(SceneObject& obj, int group, bool forward);

namespace detail {
// Steps every enabled tween and spring mover; the UiSystem calls it at the tween step.
void stepAnimations(float scaledDelta, float unscaledDelta);
}  // namespace detail

}  // namespace engine::ui::kit2
