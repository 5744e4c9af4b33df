#pragma once
// Sequence: a timeline of tweens and callbacks played as one tween. Made by sequence(); owned like
// any tween (the TweenSystem while it runs, plus any TweenPtr kept). Children are driven only by
// the sequence: they leave the running list when added, take their start values when the timeline
// first reaches them, and die with it.
//
// append places after the current end, join alongside the last appended tween, insert at a time;
// callbacks run when the time passes them (going forward, once per play). A child's own loops,
// delay and ease count; its clock, time scale and pause do not. Sequences default to Linear easing
// over the timeline; Incremental loops play as Restart. A child whose target is gone takes the
// whole sequence down silently.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/tween.hpp"

namespace engine::tween {

class Sequence : public Tween {
 public:
  Sequence();
  // Children still held elsewhere become finished, standalone tweens.
  ~Sequence() override;

  // Each refuses (warning) a null, finished or already started tween, one already in a sequence,
  // the sequence itself, and any change once the sequence has started. An endless child plays once.
  SequencePtr append(TweenPtr t);
  SequencePtr join(TweenPtr t);
  SequencePtr insert(float at, TweenPtr t);
  SequencePtr appendInterval(float seconds);
  SequencePtr appendCallback(std::function<void()> fn);
  SequencePtr insertCallback(float at, std::function<void()> fn);

  std::size_t childCount() const;

  bool targets(const SceneObject& object) const override;
  bool targets(const render::Material& material) const override;
  bool targetGone() const override;

 protected:
  void applyPlay(int play, double f) override;
  void rewound() override;

 private:
  struct Item {
    double start = 0.0;
    std::uint64_t order = 0;
    TweenPtr tween;                  // null for a callback
    std::function<void()> callback;  // run once per play when the time passes it
    bool fired = false;
  };

  SequencePtr self();
  bool canChange(const char* what) const;
  bool adopt(const TweenPtr& t, const char* what);
  void place(double start, TweenPtr t, std::function<void()> callback);
  // Drives every child to timeline time `local`, forward in start order or backward in reverse.
  void driveTo(double local);

  std::vector<Item> items_;  // sorted by (start, order)
  double end_ = 0.0;
  double lastAppendStart_ = 0.0;
  std::uint64_t nextOrder_ = 0;
  double local_ = -1.0;  // timeline time the children show; negative before the first drive
  int seqPlay_ = -1;     // play the children show
};

}  // namespace engine::tween
