/*
 * Finds the tween on the component's own object and drives or listens to it; without one, the
 * components do nothing.
 */
#include "ui/animators/TweenAddons.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/kit2/tween.hpp"

void TweenClose::onWake() {
  auto* tween = object().getComponent<engine::ui::kit2::Tween>();
  if (tween == nullptr) return;
  tween->onFinished.addListener([self = engine::Ref<TweenClose>(this)] {
    if (TweenClose* close = self.get()) close->Close();
  });
}

void TweenClose::Close() { object().setActive(false); }

void ActiveTweenRun::onEnable() {
  auto* tween = object().getComponent<engine::ui::kit2::PositionTween>();
  if (tween == nullptr) return;
  // Saved once, because onDisable writes the two ends back swapped; reading them again on a later
  // enable would take the swapped pair for the original.
  if (!bflag) {
    m_vStart = tween->from;
    m_vEnd = tween->to;
    bflag = true;
  }
  tween->from = m_vStart;
  tween->to = m_vEnd;
  tween->duration = kDuration;
  // The reset goes to the start of the tween's current direction: turn it first.
  tween->playForward();
  tween->resetToBeginning();
}

void ActiveTweenRun::onDisable() {
  auto* tween = object().getComponent<engine::ui::kit2::PositionTween>();
  if (tween == nullptr) return;
  tween->from = m_vEnd;
  tween->to = m_vStart;
  tween->duration = kDuration;
  tween->playReverse();
  tween->resetToBeginning();
}
