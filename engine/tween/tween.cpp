/*
 * Turns a position in seconds into plays, eased fractions and callbacks. goTo is the centre: it
 * takes off the delay, captures the start values once, finds the play the position falls in and
 * calls applyPlay, which eases the fraction and hands it to apply. kill, pause, play and restart
 * are refused while owner_ is set, because a sequence drives its children through goTo itself.
 * epoch_ counts restarts, so code that has just run a callback can tell whether the tween was
 * restarted under it.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_system.hpp"

namespace engine::tween {
namespace {

// Same tolerance as the game clock, so sixty 1/60 frames make exactly one second.
constexpr double kEps = 1e-6;
// Plays a single call may step through one by one (each with its callback); beyond that the
// surplus is skipped. A 1 ms endless tween at a 1/3 s frame needs ~333.
constexpr double kMaxStepsPerCall = 10000.0;

}  // namespace

Tween::Tween(const char* kind, float duration) : kind_(kind ? kind : "tween") {
  if (!std::isfinite(duration) || duration < 0.0f) {
    log::warn(std::string("tween ") + kind_ + ": bad duration; using 0");
    duration = 0.0f;
  }
  duration_ = duration;
}

Tween::~Tween() = default;

bool Tween::refuseWhenChild(const char* what) const {
  if (!owner_) return false;
  log::warn(std::string("tween ") + kind_ + ": " + what +
            " ignored; a tween inside a sequence is driven by its sequence");
  return true;
}

TweenPtr Tween::ease(Ease e) {
  ease_ = e;
  // easeAt prefers curve_ whenever one is set, so an old curve left here would hide the new ease.
  curve_ = nullptr;
  return shared_from_this();
}

TweenPtr Tween::ease(std::function<float(float)> curve) {
  curve_ = std::move(curve);
  return shared_from_this();
}

TweenPtr Tween::loops(int count, LoopKind kind) {
  if (owner_) {
    refuseWhenChild("loops()");
    return shared_from_this();
  }
  if (count == 0 || count < -1) {
    log::warn(std::string("tween ") + kind_ + ": loops(" + std::to_string(count) + ") means 1");
    count = 1;
  }
  loops_ = count;
  loopKind_ = kind;
  return shared_from_this();
}

TweenPtr Tween::delay(float seconds) {
  if (owner_) {
    refuseWhenChild("delay()");
    return shared_from_this();
  }
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    // A negative delay becomes 0 without a warning; the negated test picks out NaN and positive
    // infinity.
    if (!(seconds < 0.0f)) log::warn(std::string("tween ") + kind_ + ": bad delay; using 0");
    seconds = 0.0f;
  }
  delay_ = seconds;
  return shared_from_this();
}

TweenPtr Tween::relative(bool on) {
  if (captured_) log::warn(std::string("tween ") + kind_ + ": relative() after the start has no effect");
  relative_ = on;
  return shared_from_this();
}

TweenPtr Tween::from(bool on) {
  if (captured_) log::warn(std::string("tween ") + kind_ + ": from() after the start has no effect");
  from_ = on;
  return shared_from_this();
}

TweenPtr Tween::clock(TweenClock c) {
  clock_ = c;
  return shared_from_this();
}

TweenPtr Tween::timeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    log::warn(std::string("tween ") + kind_ + ": bad timeScale refused");
  } else {
    timeScale_ = scale;
  }
  return shared_from_this();
}

TweenPtr Tween::target(SceneObject& object) {
  bindObject(object);
  return shared_from_this();
}

TweenPtr Tween::onComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return shared_from_this();
}

TweenPtr Tween::onStepComplete(std::function<void()> fn) {
  onStepComplete_ = std::move(fn);
  return shared_from_this();
}

void Tween::kill(bool complete) {
  if (done_ || refuseWhenChild("kill()")) return;
  if (complete && !targetGone()) {
    // An endless tween has no last play to go to, so completing it means finishing the play under
    // way and running onComplete.
    if (loops_ < 0 && duration_ > 0.0) {
      if (!captured_) {
        captured_ = true;
        capture();
      }
      applyPlay(playsDone_, 1.0);
      lastPos_ = currentPlayEnd();
      reachedEnd_ = true;
      completeFired_ = true;
      done_ = true;
      if (onComplete_) fire(onComplete_, "onComplete");
    } else {
      // Never less than lastPos_, as goTo runs onComplete only on a forward move, and the span may
      // have been shortened since. Step callbacks are not run for the plays skipped.
      goTo(std::max(span(), std::max(lastPos_, 0.0)), false);
    }
  }
  die();
}

void Tween::pause() {
  if (done_ || refuseWhenChild("pause()")) return;
  paused_ = true;
}

void Tween::play() {
  if (done_ || refuseWhenChild("play()")) return;
  paused_ = false;
}

void Tween::restart() {
  if (refuseWhenChild("restart()")) return;
  if (killed_) {
    log::warn(std::string("tween ") + kind_ + ": restart() of a killed tween ignored");
    return;
  }
  // Tells a goTo or driveTo still on the call stack that its position is out of date.
  ++epoch_;
  paused_ = false;
  playsDone_ = 0;
  reachedEnd_ = false;
  completeFired_ = false;
  // captured_ stays set, so a restarted tween goes back to the start values it first read and does
  // not read new ones.
  if (captured_) {
    rewound();
    applyPlay(0, 0.0);
    lastPos_ = 0.0;
  }
  if (done_) {
    done_ = false;
    if (!inSystem_) {
      if (TweenSystem* s = TweenSystem::current()) {
        s->add(shared_from_this());
      } else {
        log::error(std::string("tween ") + kind_ + ": restart() without a running TweenSystem");
        done_ = true;
      }
    }
  }
}

bool Tween::active() const {
  if (done_) return false;
  // goTo does not mark a child done at its end, so the sequence's own state decides here.
  return owner_ ? owner_->active() : true;
}

float Tween::elapsed() const {
  if (lastPos_ < 0.0) return 0.0f;
  return static_cast<float>(std::max(0.0, lastPos_ - delay_));
}

bool Tween::targets(const SceneObject& object) const {
  return hasObject_ && object_.get() == &object;
}

// The address alone is not enough: a new material may sit where a freed one was, so the weak
// pointer must still be alive too.
bool Tween::targets(const render::Material& material) const {
  return hasMaterial_ && materialId_ == static_cast<const void*>(&material) && !material_.expired();
}

// The flags tell "never bound" from "bound and now gone"; a tween without a target never counts as
// gone through this test.
bool Tween::targetGone() const {
  return (hasObject_ && !object_.get()) || (hasComponent_ && !component_.get()) ||
         (hasMaterial_ && material_.expired());
}

void Tween::bindObject(SceneObject& object) {
  object_ = object.ref();
  hasObject_ = true;
}

void Tween::bindComponent(Component& component) {
  component_ = Ref<Component>(&component);
  hasComponent_ = true;
  bindObject(component.object());
}

void Tween::bindMaterial(std::weak_ptr<const void> material, const void* identity) {
  material_ = std::move(material);
  materialId_ = identity;
  hasMaterial_ = true;
}

void Tween::die() {
  done_ = true;
  killed_ = true;
}

// The ends bypass the curve, so a play starts and finishes exactly on its values whatever the
// curve returns there; NaN counts as 0. A curve that throws or returns a non-finite number falls
// back to f, which is linear.
float Tween::easeAt(float f) const {
  if (!(f > 0.0f)) return 0.0f;
  if (f >= 1.0f) return 1.0f;
  if (!curve_) return evaluate(ease_, f);
  try {
    float v = curve_(f);
    return std::isfinite(v) ? v : f;
  } catch (const std::exception& e) {
    log::error(std::string("tween ") + kind_ + " ease curve: " + e.what());
  } catch (...) {
    log::error(std::string("tween ") + kind_ + " ease curve: unknown exception");
  }
  return f;
}

void Tween::applyPlay(int play, double f) {
  // Odd Yoyo plays run backward: f = 0.25 in play 1 is applied as 0.75.
  double raw = (loopKind_ == LoopKind::Yoyo && (play % 2) == 1) ? 1.0 - f : f;
  apply(loopKind_ == LoopKind::Incremental ? play : 0, easeAt(static_cast<float>(raw)));
}

// Length including the delay: 0.5 s of delay and three plays of 2 s give 6.5. With zero duration
// only the delay counts, even for an endless tween.
double Tween::span() const {
  if (duration_ <= 0.0) return delay_;
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return delay_ + duration_ * loops_;
}

double Tween::currentPlayEnd() const {
  if (loops_ >= 0 || duration_ <= 0.0) return span();
  // With a delay of 1, a duration of 2 and three plays done, the current play ends at 9.
  return delay_ + duration_ * (playsDone_ + 1);
}

bool Tween::goTo(double pos, bool stepCallbacks) {
  const bool forward = pos >= lastPos_;
  // Nothing is captured during the delay, so the start values are those found when it is over.
  // Moving back into it returns a captured tween to its start and lets it complete again.
  if (pos + kEps < delay_) {
    if (!forward) {
      if (captured_) applyPlay(0, 0.0);  // rewound into the delay: back at the start
      playsDone_ = 0;
      completeFired_ = false;
      reachedEnd_ = false;
    }
    lastPos_ = pos;
    return false;
  }
  if (!captured_) {
    captured_ = true;
    capture();
  }
  const double t = std::max(0.0, pos - delay_);
  const bool endless = loops_ < 0 && duration_ > 0.0;
  const int plays = loops_ < 0 ? 1 : loops_;
  // A zero duration is always at its end, which keeps the divisions by duration_ below from being
  // reached.
  const bool atEnd = !endless && (duration_ <= 0.0 || t + kEps >= duration_ * plays);
  // With a duration of 0.5 and three loops, t = 1.2 gives reached = 2 and, further down, f = 0.4;
  // at t = 1.5 atEnd holds and reached is 3.
  double reachedD = atEnd ? plays : std::floor((t + kEps) / duration_);
  const int reached = static_cast<int>(std::min(reachedD, 2.0e9));

  bool appliedFinal = false;
  if (forward && stepCallbacks) {
    if (reached - playsDone_ > kMaxStepsPerCall) {
      playsDone_ = reached - static_cast<int>(kMaxStepsPerCall);
    }
    while (playsDone_ < reached) {
      // Each finished play is shown at its end and counted before its callback runs, so the
      // callback finds the end value in place.
      applyPlay(playsDone_, 1.0);
      ++playsDone_;
      appliedFinal = atEnd && playsDone_ == reached;
      if (onStepComplete_) {
        const std::uint32_t epoch = epoch_;
        fire(onStepComplete_, "onStepComplete");
        if (killed_ || epoch != epoch_) return false;  // killed or restarted by the callback
      }
    }
  } else {
    // A jump or a move back sets the count directly. Leaving the end clears both flags, so
    // reaching it again can run onComplete again.
    playsDone_ = reached;
    if (!atEnd) {
      completeFired_ = false;
      reachedEnd_ = false;
    }
  }
  if (atEnd) {
    if (!appliedFinal) applyPlay(plays - 1, 1.0);
  } else {
    double f = (t - reached * duration_) / duration_;
    // kEps may count a play as done just before its end, which makes f slightly negative; hence
    // the clamp.
    applyPlay(reached, std::clamp(f, 0.0, 1.0));
  }
  lastPos_ = pos;
  if (atEnd && forward && !completeFired_) {
    completeFired_ = true;
    reachedEnd_ = true;
    // A child is left not done, since its sequence may rewind it and play it again.
    if (!owner_) done_ = true;  // before the callback, so a restart() inside it sticks
    if (onComplete_) fire(onComplete_, "onComplete");
  }
  return atEnd;
}

// Goes through the world's guard when there is a world; without one, exceptions are caught and
// logged here, so a failing callback does not break off the caller.
void Tween::fire(const std::function<void()>& fn, const char* step) {
  std::function<void()> call = fn;  // the callback may replace itself
  std::string who = std::string("tween ") + kind_;
  if (SceneWorld* w = SceneWorld::current()) {
    w->guard(who, boundObject(), step, call);
    return;
  }
  try {
    call();
  } catch (const std::exception& e) {
    log::error(who + " " + step + ": " + e.what());
  } catch (...) {
    log::error(who + " " + step + ": unknown exception");
  }
}

}  // namespace engine::tween
