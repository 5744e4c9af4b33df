#pragma once
// Tween: one timed change of one value (a position, a scale, a colour, a plain number ...).
// Made by the operations in operations.hpp; owned through shared pointers: the TweenSystem holds a
// running tween until it completes or is killed, a Sequence holds its children, and a TweenPtr the
// caller keeps stays safe to call (as an inactive tween) after both let go. Main thread only.
//
// Timing: a tween begins in the first tween phase at or after its creation (elapsed 0 there) and
// takes its start value then, or when its delay has run out; d seconds later it lands exactly on its
// end value and calls onComplete once, after the value is applied.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ref.hpp"
#include "engine/tween/ease.hpp"

namespace engine {
class SceneObject;
class Component;
namespace render {
class Material;
}
}  // namespace engine

namespace engine::tween {

// How the plays of a looping tween follow one another.
enum class LoopKind : std::uint8_t {
  Restart,      // each play starts again from the start value
  Yoyo,         // plays alternate forward and backward
  Incremental,  // each play continues from where the last one ended
};

// Which clock drives a tween: game time (time scale applies) or unscaled time.
enum class TweenClock : std::uint8_t { Scaled, Unscaled };

class Tween;
class Sequence;
class TweenSystem;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // `kind` names the operation in log lines ("move", "sequence" ...); it must outlive the tween
  // (a string literal). Operations make tweens; a Tween made directly does nothing.
  Tween(const char* kind, float duration);
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- modifiers (each returns this tween, for chaining) ----
  TweenPtr ease(Ease e);
  // A custom curve over [0, 1]; the end is still exact (the curve is read at 0 and 1 as 0 and 1).
  TweenPtr ease(std::function<float(float)> curve);
  // Number of plays; -1 plays for ever. 0 or values below -1 log a warning and mean 1.
  TweenPtr loops(int count, LoopKind kind = LoopKind::Restart);
  // Seconds before the start value is taken and the change begins; negative values mean 0.
  TweenPtr delay(float seconds);
  // The given value is an offset from the start value instead of an absolute one.
  TweenPtr relative(bool on = true);
  // Swaps the ends: the tween goes from the given value to the value the target has at its start.
  TweenPtr from(bool on = true);
  TweenPtr clock(TweenClock c);
  // Speed factor on this tween's clock (2 plays twice as fast); negative or NaN is refused.
  TweenPtr timeScale(float scale);
  // Binds the tween to an object: it dies silently with it and killTweensOf(object) reaches it.
  // Operations on transforms and UI bind their object already; value() tweens may use this.
  TweenPtr target(SceneObject& object);
  // Replaces the callback. It runs through the engine's error guard: a throw is logged, the tween
  // goes on.
  TweenPtr onComplete(std::function<void()> fn);
  // After every play, the last one included (before onComplete).
  TweenPtr onStepComplete(std::function<void()> fn);

  // ---- control ----
  // complete = true jumps to the end value and calls onComplete; false stops where it is, silently.
  // An endless tween completes at the end of its current play.
  void kill(bool complete = false);
  void complete() { kill(true); }
  void pause();
  // Resumes a paused tween.
  void play();
  // Back to elapsed 0 with the start value applied (start values once taken are kept), playing.
  // A completed tween is handed to the running TweenSystem again; a killed one stays dead.
  void restart();
  // Neither completed nor killed (a sequence's child: while its sequence is active).
  bool active() const;
  bool playing() const { return active() && !paused_; }
  bool paused() const { return paused_; }
  // True once the end was reached (naturally or by complete()).
  bool isComplete() const { return reachedEnd_; }
  // Seconds played since elapsed 0 over all plays, the delay excluded.
  float elapsed() const;
  // One play, in seconds.
  float duration() const { return static_cast<float>(duration_); }
  int loopCount() const { return loops_; }
  bool inSequence() const { return owner_ != nullptr; }
  const char* kind() const { return kind_; }

  // Whether this tween (or, for a sequence, one of its children) acts on the object or material.
  virtual bool targets(const SceneObject& object) const;
  virtual bool targets(const render::Material& material) const;
  // The object, component or material it acts on is gone.
  virtual bool targetGone() const;

 protected:
  friend class Sequence;
  friend class TweenSystem;

  // Takes the start (and end) values from the target; called once, when the tween first reaches
  // the end of its delay.
  virtual void capture() {}
  // Applies the value at eased progress u of the play whose increment is `cycle` (Incremental
  // loops: the number of plays done; 0 otherwise). u = 0 is exactly the start, u = 1 the end.
  virtual void apply(int cycle, float u) {
    (void)cycle;
    (void)u;
  }
  // Applies play `play` at raw fraction f in [0, 1]: direction, ease and increment.
  virtual void applyPlay(int play, double f);
  // A new play of the same tween begins (restart(), or a sequence rewinding it).
  virtual void rewound() {}

  // Moves to `pos` seconds since elapsed 0 (the delay included), taking start values when first
  // reached and calling step callbacks (when stepCallbacks) and onComplete when passing forward.
  // Returns true when the end was reached.
  bool goTo(double pos, bool stepCallbacks);
  // Seconds from elapsed 0 to the end: delay plus all plays (infinite when endless).
  double span() const;
  // The end of the play running now (span() for finite tweens).
  double currentPlayEnd() const;
  // Calls fn through the guard of the current scene world, naming this tween and `step`.
  void fire(const std::function<void()>& fn, const char* step);
  // Marks the tween done without callbacks (target gone, killed).
  void die();
  void bindObject(SceneObject& object);
  void bindComponent(Component& component);
  void bindMaterial(std::weak_ptr<const void> material, const void* identity);
  SceneObject* boundObject() const { return object_.get(); }
  bool started() const { return lastPos_ >= 0.0; }
  bool refuseWhenChild(const char* what) const;
  float easeAt(float f) const;

  const char* kind_;
  double duration_;
  Ease ease_ = kDefaultEase;
  std::function<float(float)> curve_;
  int loops_ = 1;
  LoopKind loopKind_ = LoopKind::Restart;
  double delay_ = 0.0;
  bool relative_ = false;
  bool from_ = false;
  TweenClock clock_ = TweenClock::Scaled;
  float timeScale_ = 1.0f;
  std::function<void()> onComplete_;
  std::function<void()> onStepComplete_;

  Ref<SceneObject> object_;
  Ref<Component> component_;
  std::weak_ptr<const void> material_;
  const void* materialId_ = nullptr;
  bool hasObject_ = false;
  bool hasComponent_ = false;
  bool hasMaterial_ = false;

  Sequence* owner_ = nullptr;  // the sequence that drives this tween, if any
  bool inSystem_ = false;      // listed in a TweenSystem's running list
  bool done_ = false;
  bool killed_ = false;
  bool paused_ = false;
  bool captured_ = false;
  bool reachedEnd_ = false;
  bool completeFired_ = false;
  double lastPos_ = -1.0;  // position last applied; negative before the first tween phase
  std::uint32_t epoch_ = 0;  // counts restarts, so a callback that restarts the tween is noticed
  int playsDone_ = 0;
};

}  // namespace engine::tween
