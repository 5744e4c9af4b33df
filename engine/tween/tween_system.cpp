#include "engine/tween/tween_system.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::tween {
namespace {

// Live systems in creation order; the last is current.
std::vector<TweenSystem*>& liveSystems() {
  static std::vector<TweenSystem*> systems;
  return systems;
}

double cleanDelta(float dt) {
  if (!std::isfinite(dt) || dt < 0.0f) return 0.0;
  return static_cast<double>(dt);
}

}  // namespace

TweenSystem::TweenSystem() {
  auto& live = liveSystems();
  if (!live.empty()) log::warn("TweenSystem: another one is running; the new one takes over");
  live.push_back(this);
}

TweenSystem::~TweenSystem() {
  auto& live = liveSystems();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  for (auto& t : tweens_) {
    t->inSystem_ = false;
    t->done_ = true;
  }
}

TweenSystem* TweenSystem::current() {
  auto& live = liveSystems();
  return live.empty() ? nullptr : live.back();
}

TweenPtr TweenSystem::add(TweenPtr tween) {
  if (!tween || tween->inSystem_) return tween;
  tween->inSystem_ = true;
  tweens_.push_back(tween);
  return tween;
}

void TweenSystem::advance(float scaledDelta, float unscaledDelta) {
  if (advancing_) {
    log::warn("TweenSystem::advance: nested call ignored");
    return;
  }
  if (!std::isfinite(scaledDelta) || scaledDelta < 0.0f || !std::isfinite(unscaledDelta) ||
      unscaledDelta < 0.0f) {
    log::warn("TweenSystem::advance: bad delta counts as 0");
  }
  const double scaled = cleanDelta(scaledDelta);
  const double unscaled = cleanDelta(unscaledDelta);
  advancing_ = true;
  // By index: tweens made by callbacks are appended and begin in this same call.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    TweenPtr t = tweens_[i];
    if (t->done_ || t->owner_) continue;
    if (t->targetGone()) {
      t->die();
      continue;
    }
    if (t->paused_) continue;
    double dt = (t->clock_ == TweenClock::Unscaled ? unscaled : scaled) * t->timeScale_;
    double pos = t->started() ? t->lastPos_ + dt : 0.0;
    t->goTo(pos, true);
  }
  advancing_ = false;
  sweep();
}

void TweenSystem::sweep() {
  if (advancing_) return;
  auto gone = [](const TweenPtr& t) {
    if (!(t->done_ || t->owner_)) return false;
    t->inSystem_ = false;
    return true;
  };
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), gone), tweens_.end());
}

template <class Match>
int TweenSystem::killMatching(Match match, bool complete) {
  std::vector<TweenPtr> snapshot = tweens_;  // completion callbacks may add or kill tweens
  int count = 0;
  for (auto& t : snapshot) {
    if (t->done_ || t->owner_ || !match(*t)) continue;
    t->kill(complete);
    ++count;
  }
  sweep();
  return count;
}

int TweenSystem::killTweensOf(const SceneObject& object, bool complete) {
  return killMatching([&](const Tween& t) { return t.targets(object); }, complete);
}

int TweenSystem::killTweensOf(const render::Material& material, bool complete) {
  return killMatching([&](const Tween& t) { return t.targets(material); }, complete);
}

int TweenSystem::killAll(bool complete) {
  return killMatching([](const Tween&) { return true; }, complete);
}

bool TweenSystem::isTweening(const SceneObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const TweenPtr& t) {
    return !t->done_ && !t->owner_ && t->targets(object);
  });
}

std::size_t TweenSystem::runningCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
    return !t->done_ && !t->owner_;
  }));
}

namespace {
TweenSystem* systemFor(const char* what) {
  TweenSystem* s = TweenSystem::current();
  if (!s) log::warn(std::string("tween ") + what + ": no TweenSystem is running");
  return s;
}
}  // namespace

int killTweensOf(const SceneObject& object, bool complete) {
  TweenSystem* s = systemFor("killTweensOf");
  return s ? s->killTweensOf(object, complete) : 0;
}

int killTweensOf(const Transform& transform, bool complete) {
  return killTweensOf(transform.object(), complete);
}

int killTweensOf(const render::Material& material, bool complete) {
  TweenSystem* s = systemFor("killTweensOf");
  return s ? s->killTweensOf(material, complete) : 0;
}

int killAll(bool complete) {
  TweenSystem* s = systemFor("killAll");
  return s ? s->killAll(complete) : 0;
}

void seed(std::uint32_t value) {
  if (TweenSystem* s = systemFor("seed")) s->seed(value);
}

TweenPtr TweenSystem::launch(TweenPtr tween) {
  if (TweenSystem* s = TweenSystem::current()) return s->add(std::move(tween));
  log::error(std::string("tween ") + tween->kind() + ": no TweenSystem is running; it does nothing");
  tween->die();
  return tween;
}

TweenPtr TweenSystem::dead(const char* kind) {
  auto t = std::make_shared<Tween>(kind, 0.0f);
  t->die();
  return t;
}

}  // namespace engine::tween
