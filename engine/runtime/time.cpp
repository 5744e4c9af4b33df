/*
 * Serves time queries from the current runtime's clock, looked up afresh on every call, so a
 * change of runtime takes effect at once. Reads fall back to a default clock when there is no
 * runtime. Setters reject a bad value first, then write to the live clock, or warn and change
 * nothing without one.
 */
#include "engine/runtime/time.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {
namespace {

// Without a runtime the times and deltas read 0, but fixedDelta() gives 0.02, timeScale() 1 and
// maximumDelta() 1/3.
const Runtime::Clock& clock() {
  static const Runtime::Clock none{};
  Runtime* rt = Runtime::currentOrNull();
  return rt ? rt->clock() : none;
}

Runtime::Clock* mutableClock(const char* what) {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) {
    log::warn(std::string(what) + ": no runtime is running");
    return nullptr;
  }
  return &rt->mutableClock();
}

}  // namespace

// Float steps grow with the value: near 20000 s they are about 0.002 s apart, so use nowPrecise()
// for long sessions.
float Time::now() { return static_cast<float>(clock().now); }
double Time::nowPrecise() { return clock().now; }
float Time::delta() {
  const Runtime::Clock& c = clock();
  return c.inFixedStep ? c.fixedDelta : c.delta;
}
float Time::unscaledDelta() { return clock().unscaledDelta; }
float Time::unscaledNow() { return static_cast<float>(clock().unscaledNow); }
double Time::realNow() { return clock().realNow; }
float Time::fixedDelta() { return clock().fixedDelta; }
float Time::timeScale() { return clock().timeScale; }
std::int64_t Time::frameCount() { return clock().frameCount; }
bool Time::inFixedStep() { return clock().inFixedStep; }
float Time::maximumDelta() { return clock().maximumDelta; }

void Time::setFixedDelta(float seconds) {
  // Negated because comparisons with NaN are false: NaN is refused here too, and isfinite stops
  // infinity.
  if (!(seconds >= 1e-4f) || !std::isfinite(seconds)) {
    log::warn("Time::setFixedDelta(" + std::to_string(seconds) + ") refused: below 0.0001 s");
    return;
  }
  if (Runtime::Clock* c = mutableClock("Time::setFixedDelta")) c->fixedDelta = seconds;
}

void Time::setTimeScale(float scale) {
  if (!(scale >= 0.0f) || !std::isfinite(scale)) {
    log::warn("Time::setTimeScale(" + std::to_string(scale) + ") refused: negative or not finite");
    return;
  }
  if (Runtime::Clock* c = mutableClock("Time::setTimeScale")) c->timeScale = scale;
}

void Time::setMaximumDelta(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    log::warn("Time::setMaximumDelta(" + std::to_string(seconds) + ") refused");
    return;
  }
  if (Runtime::Clock* c = mutableClock("Time::setMaximumDelta")) c->maximumDelta = seconds;
}

}  // namespace engine
