/*
 * Plays child tweens and callbacks as one timeline. The building calls check canChange or adopt
 * first; place then keeps items_ in start order and stretches end_ and duration_ to cover each new
 * item. During play, applyPlay turns a play number and a fraction into a timeline time, and
 * driveTo moves the children there through their goTo. Each child points back to its sequence
 * through owner_, set on adoption.
 */
#include "engine/tween/sequence.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"

namespace engine::tween {
namespace {
constexpr double kEps = 1e-6;
}

Sequence::Sequence() : Tween("sequence", 0.0f) { ease_ = Ease::Linear; }

// A TweenPtr held elsewhere can keep a child alive after this, so its plain owner_ pointer must be
// cleared here.
Sequence::~Sequence() {
  for (Item& i : items_) {
    if (!i.tween) continue;
    i.tween->owner_ = nullptr;
    i.tween->done_ = true;
  }
}

SequencePtr Sequence::self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

bool Sequence::canChange(const char* what) const {
  if (done_) {
    log::warn(std::string("sequence: ") + what + " on a finished sequence ignored");
    return false;
  }
  if (captured_ || started()) {
    log::warn(std::string("sequence: ") + what + " after the sequence started ignored");
    return false;
  }
  return true;
}

bool Sequence::adopt(const TweenPtr& t, const char* what) {
  if (!canChange(what)) return false;
  const char* why = nullptr;
  if (!t) why = "a null tween";
  else if (t.get() == this) why = "the sequence itself";
  else if (t->owner_) why = "a tween already in a sequence";
  else if (t->done_) why = "a finished tween";
  else if (t->started()) why = "a tween already playing on its own";
  if (why) {
    log::warn(std::string("sequence: ") + what + " refused " + why);
    return false;
  }
  // Adding a sequence that encloses this one would make a cycle: each would own the other, and
  // driving one would never end.
  for (Sequence* s = owner_; s; s = s->owner_) {
    if (s == t.get()) {
      log::warn(std::string("sequence: ") + what + " refused an enclosing sequence");
      return false;
    }
  }
  // An endless tween has an infinite span, which would make end_ infinite as well.
  if (t->loops_ < 0) {
    log::warn(std::string("sequence: an endless ") + t->kind_ + " tween plays once inside a sequence");
    t->loops_ = 1;
  }
  t->owner_ = this;
  t->paused_ = false;
  return true;
}

void Sequence::place(double start, TweenPtr t, std::function<void()> callback) {
  Item item;
  item.start = start;
  item.order = nextOrder_++;
  double itemEnd = start;
  if (t) itemEnd = start + t->span();
  item.tween = std::move(t);
  item.callback = std::move(callback);
  // upper_bound lands after items with an equal start, so those keep the order in which they were
  // added.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](double s, const Item& i) { return s < i.start; });
  items_.insert(at, std::move(item));
  // The end never moves back: with end_ at 3, a 1 s tween placed at 1 leaves it at 3, and one
  // placed at 2.5 makes it 3.5.
  end_ = std::max(end_, itemEnd);
  duration_ = end_;
}

SequencePtr Sequence::append(TweenPtr t) {
  if (adopt(t, "append")) {
    // Noted before place moves end_, since join starts from here: after appending 2 s and then 3
    // s, end_ is 5 and a joined tween starts at 2.
    lastAppendStart_ = end_;
    place(end_, std::move(t), nullptr);
  }
  return self();
}

SequencePtr Sequence::join(TweenPtr t) {
  if (adopt(t, "join")) place(lastAppendStart_, std::move(t), nullptr);
  return self();
}

SequencePtr Sequence::insert(float at, TweenPtr t) {
  if (!std::isfinite(at) || at < 0.0f) {
    log::warn("sequence: insert at a bad time; using 0");
    at = 0.0f;
  }
  if (adopt(t, "insert")) place(at, std::move(t), nullptr);
  return self();
}

SequencePtr Sequence::appendInterval(float seconds) {
  if (!canChange("appendInterval")) return self();
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    log::warn("sequence: bad interval ignored");
    return self();
  }
  end_ += seconds;
  duration_ = end_;
  return self();
}

SequencePtr Sequence::appendCallback(std::function<void()> fn) {
  if (canChange("appendCallback")) place(end_, nullptr, std::move(fn));
  return self();
}

SequencePtr Sequence::insertCallback(float at, std::function<void()> fn) {
  if (!std::isfinite(at) || at < 0.0f) {
    log::warn("sequence: insertCallback at a bad time; using 0");
    at = 0.0f;
  }
  if (canChange("insertCallback")) place(at, nullptr, std::move(fn));
  return self();
}

std::size_t Sequence::childCount() const {
  return static_cast<std::size_t>(
      std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.tween != nullptr; }));
}

bool Sequence::targets(const SceneObject& object) const {
  if (Tween::targets(object)) return true;
  for (const Item& i : items_) {
    if (i.tween && i.tween->targets(object)) return true;
  }
  return false;
}

bool Sequence::targets(const render::Material& material) const {
  for (const Item& i : items_) {
    if (i.tween && i.tween->targets(material)) return true;
  }
  return false;
}

bool Sequence::targetGone() const {
  if (Tween::targetGone()) return true;
  for (const Item& i : items_) {
    if (i.tween && i.tween->targetGone()) return true;
  }
  return false;
}

// Called by restart before it applies play 0. Setting seqPlay_ to 0 here stops applyPlay from
// treating that play as a new one and resetting a second time.
void Sequence::rewound() {
  if (local_ > 0.0) driveTo(0.0);
  for (Item& i : items_) i.fired = false;
  seqPlay_ = 0;
}

void Sequence::applyPlay(int play, double f) {
  const bool backward = loopKind_ == LoopKind::Yoyo && (play % 2) == 1;
  if (play != seqPlay_) {
    // A Yoyo play begins where the one before ended, so its children need no jump back.
    if (seqPlay_ >= 0 && loopKind_ != LoopKind::Yoyo) {
      // A new play from the start: children back to their start values.
      driveTo(0.0);
    }
    if (!backward) {
      for (Item& i : items_) i.fired = false;  // callbacks fire again on each forward play
    }
    seqPlay_ = play;
  }
  double raw = backward ? 1.0 - f : f;
  // Linear timelines stay in double, so callbacks late in a long sequence land on their frame.
  double local = (ease_ == Ease::Linear && !curve_) ? end_ * raw
                                                    : end_ * static_cast<double>(easeAt(static_cast<float>(raw)));
  if (raw >= 1.0) local = end_;
  if (raw <= 0.0) local = 0.0;
  driveTo(local);
}

void Sequence::driveTo(double local) {
  if (local >= local_) {
    // Forward: by start time, so later children take their start values after earlier ones end.
    for (std::size_t n = 0; n < items_.size(); ++n) {
      Item& i = items_[n];
      // Items are sorted by start, so the first one beyond the time ends the walk. kEps lets in an
      // item whose start is missed only by rounding, which is why the position below can come out
      // slightly negative.
      if (i.start > local + kEps) break;
      if (i.tween) {
        // A child past its end is held there: at local 2.5, a 2 s child starting at 0 goes to 2
        // and a 1 s child starting at 2 goes to 0.5.
        double pos = std::min(local - i.start, i.tween->span());
        if (pos < 0.0) pos = 0.0;
        // A child already at its position is skipped; otherwise a finished one would write its end
        // value again on each drive and compete with whatever else moves the same target.
        if (!i.tween->started() || pos != i.tween->lastPos_) i.tween->goTo(pos, true);
      } else if (!i.fired) {
        i.fired = true;
        // restart() raises epoch_ and drives the children anew; carrying on with this walk would
        // move them to the old time and overwrite local_.
        const std::uint32_t epoch = epoch_;
        if (i.callback) fire(i.callback, "callback");
        if (epoch != epoch_) return;  // the callback restarted the sequence
      }
      if (killed_) return;
    }
  } else {
    // In reverse order the earliest of several children moving the same property writes last, so
    // its value is the one that stays.
    for (std::size_t n = items_.size(); n-- > 0;) {
      Item& i = items_[n];
      if (!i.tween || !i.tween->started()) continue;
      double pos = std::clamp(local - i.start, 0.0, i.tween->span());
      if (pos < i.tween->lastPos_) i.tween->goTo(pos, false);
    }
  }
  local_ = local;
}

}  // namespace engine::tween
