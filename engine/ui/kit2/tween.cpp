#include "engine/ui/kit2/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/kit2/clip_panel.hpp"
#include "engine/ui/kit2/spring_mover.hpp"
#include "engine/ui/screen_conversion.hpp"

namespace engine::ui::kit2 {
namespace {

std::vector<Tween*>& activeList() {
  static std::vector<Tween*> list;
  return list;
}

// Factor steps of 1/60 s add up with float error; ends this close count as reached.
constexpr float kEndTolerance = 1e-5f;

float eased(TweenEase e, float t) {
  switch (e) {
    case TweenEase::Linear: return t;
    case TweenEase::EaseIn: return t * t;
    case TweenEase::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case TweenEase::EaseInOut: return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

float safeDelta(float dt) { return std::isfinite(dt) && dt > 0.0f ? dt : 0.0f; }

template <class T>
T& getOrAdd(SceneObject& obj) {
  if (T* t = obj.getComponent<T>()) return *t;
  return obj.addComponent<T>();
}

// Restarts t as a one-shot toward its `to`, the way the begin helpers want.
void restart(Tween& t, float duration) {
  t.duration = duration;
  t.delay = 0.0f;
  t.style = TweenStyle::Once;
  t.resetToBeginning();
  if (duration <= 0.0f) {
    t.sample(1.0f);
    t.setEnabled(false);
    return;
  }
  t.playForward();
}

}  // namespace

const std::vector<Tween*>& Tween::active() { return activeList(); }

void Tween::onEnable() {
  delayLeft_ = delay;
  auto& list = activeList();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Tween::onDisable() { std::erase(activeList(), this); }

void Tween::resetToBeginning() {
  factor_ = direction_ > 0.0f ? 0.0f : 1.0f;
  delayLeft_ = delay;
  sample(factor_);
}

void Tween::play(bool forwardDirection) {
  direction_ = forwardDirection ? 1.0f : -1.0f;
  setEnabled(true);
}

void Tween::sample(float f) {
  if (std::isnan(f)) f = 0.0f;
  apply(eased(ease, math::clamp01(f)));
}

void Tween::step(float scaledDelta, float unscaledDelta) {
  float dt = safeDelta(ignoreTimeScale ? unscaledDelta : scaledDelta);
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
    dt = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  if (duration <= 0.0f) {
    factor_ = direction_ > 0.0f ? 1.0f : 0.0f;
  } else {
    factor_ += direction_ * dt / duration;
  }
  if (std::fabs(factor_ - 1.0f) < kEndTolerance) factor_ = 1.0f;
  if (std::fabs(factor_) < kEndTolerance) factor_ = 0.0f;

  switch (style) {
    case TweenStyle::Once:
      if ((direction_ > 0.0f && factor_ >= 1.0f) || (direction_ < 0.0f && factor_ <= 0.0f)) {
        factor_ = math::clamp01(factor_);
        sample(factor_);
        setEnabled(false);
        onFinished.invoke();
        return;
      }
      break;
    case TweenStyle::Loop:
      if (factor_ > 1.0f || factor_ < 0.0f) factor_ -= std::floor(factor_);
      break;
    case TweenStyle::PingPong:
      for (int guard = 0; guard < 64 && (factor_ > 1.0f || factor_ < 0.0f); ++guard) {
        if (factor_ > 1.0f) {
          factor_ = 2.0f - factor_;
          direction_ = -1.0f;
        } else {
          factor_ = -factor_;
          direction_ = 1.0f;
        }
      }
      factor_ = math::clamp01(factor_);
      break;
  }
  sample(factor_);
}

void PositionTween::apply(float t) { ui::setLocalPosition(object(), Vec3::lerpUnclamped(from, to, t)); }

PositionTween& PositionTween::begin(SceneObject& obj, float duration, const Vec3& localPosition) {
  PositionTween& tw = getOrAdd<PositionTween>(obj);
  tw.from = obj.transform().localPosition();
  tw.to = localPosition;
  restart(tw, duration);
  return tw;
}

void ScaleTween::apply(float t) { transform().setLocalScale(Vec3::lerpUnclamped(from, to, t)); }

ScaleTween& ScaleTween::begin(SceneObject& obj, float duration, const Vec3& scale) {
  ScaleTween& tw = getOrAdd<ScaleTween>(obj);
  tw.from = obj.transform().localScale();
  tw.to = scale;
  restart(tw, duration);
  return tw;
}

void RotationTween::apply(float t) {
  transform().setLocalRotation(Quat::euler(Vec3::lerpUnclamped(from, to, t)));
}

RotationTween& RotationTween::begin(SceneObject& obj, float duration, const Vec3& euler) {
  RotationTween& tw = getOrAdd<RotationTween>(obj);
  tw.from = obj.transform().localEuler();
  tw.to = euler;
  restart(tw, duration);
  return tw;
}

float AlphaTween::currentAlpha(const SceneObject& obj) {
  if (ClipPanel* p = obj.getComponent<ClipPanel>()) return p->alpha;
  if (ui::Graphic* g = obj.getComponent<ui::Graphic>()) return g->color.a;
  return 1.0f;
}

void AlphaTween::apply(float t) {
  const float a = from + (to - from) * t;
  if (ClipPanel* p = object().getComponent<ClipPanel>()) {
    p->alpha = a;
  } else if (ui::Graphic* g = object().getComponent<ui::Graphic>()) {
    g->color.a = a;
  }
}

AlphaTween& AlphaTween::begin(SceneObject& obj, float duration, float alpha) {
  AlphaTween& tw = getOrAdd<AlphaTween>(obj);
  tw.from = currentAlpha(obj);
  tw.to = alpha;
  restart(tw, duration);
  return tw;
}

void ColorTween::apply(float t) {
  if (ui::Graphic* g = object().getComponent<ui::Graphic>()) g->color = from + (to - from) * t;
}

ColorTween& ColorTween::begin(SceneObject& obj, float duration, const Color& color) {
  ColorTween& tw = getOrAdd<ColorTween>(obj);
  ui::Graphic* g = obj.getComponent<ui::Graphic>();
  tw.from = g ? g->color : Color{1, 1, 1, 1};
  tw.to = color;
  restart(tw, duration);
  return tw;
}

void playGroup(SceneObject& obj, int group, bool forward) {
  for (Tween* t : obj.getComponents<Tween>()) {
    if (t->group != group) continue;
    t->play(forward);
    t->resetToBeginning();
  }
}

namespace detail {

void stepAnimations(float scaledDelta, float unscaledDelta) {
  SceneWorld* w = SceneWorld::current();
  const std::vector<Tween*> tweens = Tween::active();
  for (Tween* t : tweens) {
    if (!t->isActiveAndEnabled() || t->isDestroyed()) continue;
    if (w) w->guard(*t, "tween", [&] { t->step(scaledDelta, unscaledDelta); });
    else t->step(scaledDelta, unscaledDelta);
  }
  const std::vector<SpringMover*> movers = SpringMover::active();
  for (SpringMover* m : movers) {
    if (!m->isActiveAndEnabled() || m->isDestroyed()) continue;
    if (w) w->guard(*m, "spring", [&] { m->step(unscaledDelta); });
    else m->step(unscaledDelta);
  }
}

}  // namespace detail

}  // namespace engine::ui::kit2
