/*
 * Builds the tweens for transforms, materials, UI rectangles and plain values and hands them to
 * TweenSystem::launch. Simple properties pair a getter and a setter in a PropertyTween, mostly
 * through objectTween. Punches, shakes and lookAt need state of their own, so they are Tween
 * subclasses that record their start in capture and write in apply; capture has to run first,
 * since apply relies on what it stored. Requests that cannot work are logged and answered with
 * TweenSystem::dead, so callers can go on chaining.
 */
#include "engine/tween/operations.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/tween/path_motion.hpp"
#include "engine/tween/property_tween.hpp"
#include "engine/tween/tween_system.hpp"

namespace engine::tween {
namespace {

// Also keeps vibrato_ + 1 in PunchTween from overflowing an int.
constexpr int kMaxVibrato = 10000;
// Bounds the offset table of one shake: vibrato 1000 over 60 s would ask for 60000 segments and
// gets 10000.
constexpr int kMaxShakeSegments = 10000;

template <class T>
using ObjectGet = T (*)(SceneObject&);
template <class T>
using ObjectSet = void (*)(SceneObject&, const T&);

// A property of the object behind a Ref; reads give T{} and writes nothing once it is gone (the
// system kills the tween before that matters).
template <class T>
TweenPtr objectTween(const char* kind, SceneObject& object, T given, float duration,
                     ObjectGet<T> get, ObjectSet<T> set,
                     typename PropertyTween<T>::Adjust adjust = nullptr) {
  Ref<SceneObject> ref = object.ref();
  auto t = std::make_shared<PropertyTween<T>>(
      kind, duration, given,
      [ref, get] {
        SceneObject* o = ref.get();
        return o ? get(*o) : T{};
      },
      [ref, set](const T& v) {
        if (SceneObject* o = ref.get()) set(*o, v);
      });
  t->bindObject(object);
  // Only the shortest-way rotations pass an adjustment; the other tweens leave it empty.
  if (adjust) t->setAdjust(std::move(adjust));
  return TweenSystem::launch(t);
}

float axisOf(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// v is a by-value copy, so the caller's vector stays as it was. An axis other than 0 or 1 means z,
// as in axisOf.
Vec3 withAxis(Vec3 v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}

// Moves the end to the start plus the signed short difference on each axis. From 350 to 10 the end
// becomes 370, so plain interpolation climbs through 360 instead of running back through 180. The
// end may therefore lie outside a single turn.
void wrapTurn(Vec3& start, Vec3& end) {
  end = Vec3(start.x + math::deltaAngle(start.x, end.x), start.y + math::deltaAngle(start.y, end.y),
             start.z + math::deltaAngle(start.z, end.z));
}

// Punches and shakes: an offset from the value at the start, back exactly on it at the end.
class OffsetTween : public Tween {
 public:
  OffsetTween(const char* kind, Transform& tr, float duration, ObjectGet<Vec3> get,
              ObjectSet<Vec3> set)
      : Tween(kind, duration), get_(get), set_(set) {
    // capture and apply reach the object only through boundObject(), so without this binding the
    // tween would do nothing.
    bindObject(tr.object());
    // Replaces the library default, OutQuad, which would rush the first swings and stretch the
    // last ones; the offsets carry their own timing.
    ease_ = Ease::Linear;
  }

 protected:
  // apply calls this only for u other than exactly 0 or 1, so an implementation need not be exact
  // at the ends.
  virtual Vec3 offsetAt(float u) const = 0;
  virtual bool snapping() const { return false; }
  // The base is read once. Adding each offset to this fixed value, not to the current one, keeps
  // the offsets from piling up frame after frame.
  void capture() override {
    if (SceneObject* o = boundObject()) base_ = get_(*o);
  }
  void apply(int, float u) override {
    SceneObject* o = boundObject();
    if (!o) return;
    // The ends write the base itself, with neither offset nor rounding: a snapping shake that
    // began at 0.25 ends at 0.25, not 0. The sine in a punch would also leave a small float
    // residue at u = 1.
    if (u == 0.0f || u == 1.0f) {
      set_(*o, base_);
      return;
    }
    Vec3 v = base_ + offsetAt(u);
    // Rounds the sum and not the offset: base 0.4 with offset 0.3 is applied as 1.
    if (snapping()) v = Vec3(std::round(v.x), std::round(v.y), std::round(v.z));
    set_(*o, v);
  }

  Vec3 base_;

 private:
  ObjectGet<Vec3> get_;
  ObjectSet<Vec3> set_;
};

class PunchTween : public OffsetTween {
 public:
  // Elasticity is tested for finiteness first because a clamp would let NaN through; a non-finite
  // one counts as 1. A vibrato of 0 or less still leaves one half-wave, a single swing out and
  // back.
  PunchTween(const char* kind, Transform& tr, Vec3 punch, float duration, int vibrato,
             float elasticity, ObjectGet<Vec3> get, ObjectSet<Vec3> set)
      : OffsetTween(kind, tr, duration, get, set),
        punch_(punch),
        vibrato_(std::clamp(vibrato, 0, kMaxVibrato)),
        elasticity_(std::isfinite(elasticity) ? math::clamp01(elasticity) : 1.0f) {}

 protected:
  Vec3 offsetAt(float u) const override {
    // vibrato_ + 1 half-waves fit into the duration, so the sine ends on a zero. With vibrato 10
    // there are 11: at u = 1/22 the wave is 1 and the offset is 21/22 of the punch; at u = 3/22 it
    // is -1, which elasticity 0.5 turns into -0.5 * 19/22, about -0.43.
    float wave = std::sin(math::kPi * static_cast<float>(vibrato_ + 1) * u);
    if (wave < 0.0f) wave *= elasticity_;
    return punch_ * ((1.0f - u) * wave);
  }

 private:
  Vec3 punch_;
  int vibrato_;
  float elasticity_;
};

class ShakeTween : public OffsetTween {
 public:
  // As with elasticity in a punch, randomness is tested for finiteness before it is clamped, and
  // falls back to 90 degrees.
  ShakeTween(const char* kind, Transform& tr, float duration, Vec3 strength, int vibrato,
             float randomness, bool snapping, bool fadeOut, ObjectGet<Vec3> get,
             ObjectSet<Vec3> set)
      : OffsetTween(kind, tr, duration, get, set),
        strength_(strength),
        vibrato_(std::clamp(vibrato, 0, kMaxVibrato)),
        randomness_(std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 90.0f),
        snapping_(snapping),
        fadeOut_(fadeOut) {}

 protected:
  bool snapping() const override { return snapping_; }

  // Draws the whole shake in advance as n + 1 waypoints, so offsetAt depends on u alone and gives
  // the same offset whenever it is asked for the same u.
  void capture() override {
    OffsetTween::capture();
    // Computed in double and clamped before the cast, since a huge product would not fit an int.
    // Vibrato 10 over 0.45 s gives 5 segments; vibrato 0 is raised to 2, the fewest that leave one
    // displaced point between the fixed ends.
    double want = std::ceil(static_cast<double>(vibrato_) * duration_);
    int n = static_cast<int>(std::clamp(want, 2.0, static_cast<double>(kMaxShakeSegments)));
    // Used only when no system is current; declared here so that the reference below stays valid
    // for the whole function.
    Random fallback;
    TweenSystem* sys = TweenSystem::current();
    Random& rng = sys ? sys->random() : fallback;
    // Every entry starts at zero and the loop fills 1 to n - 1 only, so the first and last
    // waypoints stay on the base value.
    offsets_.assign(static_cast<std::size_t>(n) + 1, Vec3::zero());
    Vec3 dir = rng.onUnitSphere();
    for (int k = 1; k < n; ++k) {
      if (k > 1) dir = turnedReverse(dir, rng);
      // With n = 5 the four inner waypoints are scaled by 0.8, 0.6, 0.4 and 0.2.
      float fade = fadeOut_ ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
      offsets_[static_cast<std::size_t>(k)] = Vec3::scale(dir, strength_) * fade;
    }
  }

  Vec3 offsetAt(float u) const override {
    // Before capture the table is empty; n would be -1 and the clamp below would get its bounds in
    // the wrong order.
    if (offsets_.size() < 2) return Vec3::zero();
    int n = static_cast<int>(offsets_.size()) - 1;
    // An overshooting ease can bring u outside [0, 1]; clamping holds the shake at an end
    // waypoint, where the offset is zero. With n = 5, u = 0.5 gives x = 2.5, halfway between
    // waypoints 2 and 3.
    float x = math::clamp01(u) * static_cast<float>(n);
    // x reaches n when u clamps to 1. Capping seg at n - 1 keeps seg + 1 inside the table, and the
    // blend factor then becomes 1.
    int seg = std::clamp(static_cast<int>(x), 0, n - 1);
    return Vec3::lerpUnclamped(offsets_[static_cast<std::size_t>(seg)],
                               offsets_[static_cast<std::size_t>(seg) + 1],
                               x - static_cast<float>(seg));
  }

 private:
  // The previous direction reversed, then tilted by up to `randomness` degrees about a random axis
  // across it.
  Vec3 turnedReverse(const Vec3& prev, Random& rng) const {
    Vec3 back = -prev;
    // The cross product is zero when the random vector is parallel to the direction. Up is tried
    // next, and if the direction is itself vertical, right is certain to lie across it.
    Vec3 axis = Vec3::cross(back, rng.onUnitSphere()).normalized();
    if (axis == Vec3::zero()) axis = Vec3::cross(back, Vec3::up()).normalized();
    if (axis == Vec3::zero()) axis = Vec3::right();
    // A randomness of 0 shakes back and forth along one line; near 180 the next direction may
    // almost repeat the previous one.
    float angle = rng.range(0.0f, randomness_);
    return (Quat::angleAxis(angle, axis) * back).normalized();
  }

  Vec3 strength_;
  int vibrato_;
  float randomness_;
  bool snapping_;
  bool fadeOut_;
  // Empty until capture, then n + 1 offsets relative to base_, the first and last of them zero.
  std::vector<Vec3> offsets_;
};

class LookTween : public Tween {
 public:
  LookTween(Transform& tr, Vec3 point, float duration, Axis axis)
      : Tween("lookAt", duration), point_(point), axis_(axis) {
    bindObject(tr.object());
  }

 protected:
  void capture() override {
    SceneObject* o = boundObject();
    if (!o) return;
    Transform& tr = o->transform();
    start_ = tr.rotation();
    Vec3 pos = tr.position();
    Vec3 aim = point_;
    // Must come before the direction is taken: with the height levelled, a point straight above or
    // below the object gives a zero direction and falls under the check that follows.
    if (axis_ == Axis::Y) aim.y = pos.y;
    Vec3 dir = aim - pos;
    // Closer than 1e-6 units there is no usable direction, so the end equals the start and the
    // tween runs its time without turning.
    end_ = dir.sqrMagnitude() < 1e-12f ? start_ : Quat::lookRotation(dir, Vec3::up());
  }
  void apply(int, float u) override {
    SceneObject* o = boundObject();
    if (!o) return;
    // The ends use the stored rotations to avoid rounding in the blend. The unclamped blend lets
    // an overshooting ease turn past the end and come back.
    Quat q = u == 0.0f ? start_ : u == 1.0f ? end_ : Quat::slerpUnclamped(start_, end_, u);
    o->transform().setRotation(q);
  }

 private:
  Vec3 point_;
  Axis axis_;
  Quat start_;
  Quat end_;
};

// Transform accessors as plain functions (no captures needed).
Vec3 getPosition(SceneObject& o) { return o.transform().position(); }
void setPosition(SceneObject& o, const Vec3& v) { o.transform().setPosition(v); }
Vec3 getLocalPosition(SceneObject& o) { return o.transform().localPosition(); }
void setLocalPosition(SceneObject& o, const Vec3& v) { o.transform().setLocalPosition(v); }
Vec3 getScale(SceneObject& o) { return o.transform().localScale(); }
void setScale(SceneObject& o, const Vec3& v) { o.transform().setLocalScale(v); }
Vec3 getEuler(SceneObject& o) { return o.transform().euler(); }
void setEuler(SceneObject& o, const Vec3& v) { o.transform().setEuler(v); }
Vec3 getLocalEuler(SceneObject& o) { return o.transform().localEuler(); }
void setLocalEuler(SceneObject& o, const Vec3& v) { o.transform().setLocalEuler(v); }

template <int Axis>
float getPositionAxis(SceneObject& o) {
  return axisOf(o.transform().position(), Axis);
}
// Reads the current position at each write and replaces one component, so moveX and moveY can run
// together on one object without undoing each other. The local and scale versions work the same
// way.
template <int Axis>
void setPositionAxis(SceneObject& o, const float& v) {
  o.transform().setPosition(withAxis(o.transform().position(), Axis, v));
}
template <int Axis>
float getLocalAxis(SceneObject& o) {
  return axisOf(o.transform().localPosition(), Axis);
}
template <int Axis>
void setLocalAxis(SceneObject& o, const float& v) {
  o.transform().setLocalPosition(withAxis(o.transform().localPosition(), Axis, v));
}
template <int Axis>
float getScaleAxis(SceneObject& o) {
  return axisOf(o.transform().localScale(), Axis);
}
template <int Axis>
void setScaleAxis(SceneObject& o, const float& v) {
  o.transform().setLocalScale(withAxis(o.transform().localScale(), Axis, v));
}

// hasRect checks only when the tween is made, so the rectangle is looked up again at each access:
// without one, reads give zero and writes do nothing.
Vec2 getAnchored(SceneObject& o) { return o.rect() ? o.rect()->anchoredPosition() : Vec2{}; }
void setAnchored(SceneObject& o, const Vec2& v) {
  if (UiRect* r = o.rect()) r->setAnchoredPosition(v);
}
template <int Axis>
float getAnchoredAxis(SceneObject& o) {
  Vec2 p = getAnchored(o);
  return Axis == 0 ? p.x : p.y;
}
template <int Axis>
void setAnchoredAxis(SceneObject& o, const float& v) {
  Vec2 p = getAnchored(o);
  (Axis == 0 ? p.x : p.y) = v;
  setAnchored(o, p);
}

// Called before objectTween by the anchor operations; false means the warning is already logged
// and the caller only has to return a dead tween.
bool hasRect(SceneObject& ui, const char* kind) {
  if (ui.rect()) return true;
  log::warn(std::string("tween ") + kind + ": '" + ui.path() + "' has no UI rectangle");
  return false;
}

// The getter just returns `from`, so the start is fixed by the caller here, while the property
// tweens read theirs from the target.
template <class T>
TweenPtr valueTween(T from, T to, float duration, std::function<void(T)> setter) {
  // Tested up front because calling an empty std::function throws.
  if (!setter) {
    log::warn("tween value: no setter");
    return TweenSystem::dead("value");
  }
  auto t = std::make_shared<PropertyTween<T>>(
      "value", duration, to, [from] { return from; },
      [setter = std::move(setter)](const T& v) { setter(v); });
  // The setter is caller code that may throw, unlike the engine accessors behind the other tweens,
  // so only this path asks for the guard.
  t->guardSetter();
  return TweenSystem::launch(t);
}

}  // namespace

TweenPtr move(Transform& tr, const Vec3& to, float d) {
  return objectTween<Vec3>("move", tr.object(), to, d, &getPosition, &setPosition);
}
TweenPtr moveX(Transform& tr, float to, float d) {
  return objectTween<float>("moveX", tr.object(), to, d, &getPositionAxis<0>, &setPositionAxis<0>);
}
TweenPtr moveY(Transform& tr, float to, float d) {
  return objectTween<float>("moveY", tr.object(), to, d, &getPositionAxis<1>, &setPositionAxis<1>);
}
TweenPtr moveZ(Transform& tr, float to, float d) {
  return objectTween<float>("moveZ", tr.object(), to, d, &getPositionAxis<2>, &setPositionAxis<2>);
}
TweenPtr moveLocal(Transform& tr, const Vec3& to, float d) {
  return objectTween<Vec3>("moveLocal", tr.object(), to, d, &getLocalPosition, &setLocalPosition);
}
TweenPtr moveLocalX(Transform& tr, float to, float d) {
  return objectTween<float>("moveLocalX", tr.object(), to, d, &getLocalAxis<0>, &setLocalAxis<0>);
}
TweenPtr moveLocalY(Transform& tr, float to, float d) {
  return objectTween<float>("moveLocalY", tr.object(), to, d, &getLocalAxis<1>, &setLocalAxis<1>);
}
TweenPtr moveLocalZ(Transform& tr, float to, float d) {
  return objectTween<float>("moveLocalZ", tr.object(), to, d, &getLocalAxis<2>, &setLocalAxis<2>);
}

// Beyond360 passes a null adjustment, which objectTween skips, so the end angles stay as given and
// 0 to 720 really makes two turns.
TweenPtr rotate(Transform& tr, const Vec3& euler, float d, RotateMode mode) {
  return objectTween<Vec3>("rotate", tr.object(), euler, d, &getEuler, &setEuler,
                           mode == RotateMode::Shortest ? &wrapTurn : nullptr);
}
TweenPtr rotateLocal(Transform& tr, const Vec3& euler, float d, RotateMode mode) {
  return objectTween<Vec3>("rotateLocal", tr.object(), euler, d, &getLocalEuler, &setLocalEuler,
                           mode == RotateMode::Shortest ? &wrapTurn : nullptr);
}
TweenPtr lookAt(Transform& tr, const Vec3& point, float d, Axis axis) {
  return TweenSystem::launch(std::make_shared<LookTween>(tr, point, d, axis));
}

TweenPtr scale(Transform& tr, const Vec3& to, float d) {
  return objectTween<Vec3>("scale", tr.object(), to, d, &getScale, &setScale);
}
TweenPtr scale(Transform& tr, float to, float d) { return scale(tr, Vec3(to, to, to), d); }
TweenPtr scaleX(Transform& tr, float to, float d) {
  return objectTween<float>("scaleX", tr.object(), to, d, &getScaleAxis<0>, &setScaleAxis<0>);
}
TweenPtr scaleY(Transform& tr, float to, float d) {
  return objectTween<float>("scaleY", tr.object(), to, d, &getScaleAxis<1>, &setScaleAxis<1>);
}
TweenPtr scaleZ(Transform& tr, float to, float d) {
  return objectTween<float>("scaleZ", tr.object(), to, d, &getScaleAxis<2>, &setScaleAxis<2>);
}

TweenPtr punchScale(Transform& tr, const Vec3& punch, float d, int vibrato, float elasticity) {
  return TweenSystem::launch(std::make_shared<PunchTween>("punchScale", tr, punch, d, vibrato,
                                                          elasticity, &getScale, &setScale));
}
// Works on the local position, so the object still follows a moving parent during the punch; a
// world-space base would hold it at its starting place.
TweenPtr punchPosition(Transform& tr, const Vec3& punch, float d, int vibrato, float elasticity) {
  return TweenSystem::launch(std::make_shared<PunchTween>(
      "punchPosition", tr, punch, d, vibrato, elasticity, &getLocalPosition, &setLocalPosition));
}
TweenPtr punchRotation(Transform& tr, const Vec3& punch, float d, int vibrato, float elasticity) {
  return TweenSystem::launch(std::make_shared<PunchTween>(
      "punchRotation", tr, punch, d, vibrato, elasticity, &getLocalEuler, &setLocalEuler));
}

TweenPtr shakePosition(Transform& tr, float d, const Vec3& strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
  return TweenSystem::launch(std::make_shared<ShakeTween>("shakePosition", tr, d, strength, vibrato,
                                                          randomness, snapping, fadeOut,
                                                          &getLocalPosition, &setLocalPosition));
}
// The duration comes before the strength here, the other way round from the punches. Both are
// floats in this overload, so swapped arguments still compile.
TweenPtr shakePosition(Transform& tr, float d, float strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
  return shakePosition(tr, d, Vec3(strength, strength, strength), vibrato, randomness, snapping,
                       fadeOut);
}
TweenPtr shakeRotation(Transform& tr, float d, const Vec3& strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
  return TweenSystem::launch(std::make_shared<ShakeTween>("shakeRotation", tr, d, strength, vibrato,
                                                          randomness, snapping, fadeOut,
                                                          &getLocalEuler, &setLocalEuler));
}
TweenPtr shakeRotation(Transform& tr, float d, float strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
  return shakeRotation(tr, d, Vec3(strength, strength, strength), vibrato, randomness, snapping,
                       fadeOut);
}

TweenPtr path(Transform& tr, std::vector<Vec3> points, float d, PathKind kind, bool local,
              bool closed, float lookAhead) {
  // Trims from the end, so an open path that is too long stops at the last kept point and not at
  // the last one given.
  if (points.size() > PathCurve::kMaxPoints) {
    log::warn("tween path: " + std::to_string(points.size()) + " points; keeping the first " +
              std::to_string(PathCurve::kMaxPoints));
    points.resize(PathCurve::kMaxPoints);
  }
  return TweenSystem::launch(
      std::make_shared<PathMotion>(tr, std::move(points), d, kind, local, closed, lookAhead));
}

TweenPtr color(const std::shared_ptr<render::Material>& material, const Color& to, float d,
               std::string property) {
  if (!material) {
    log::warn("tween color: no material");
    return TweenSystem::dead("color");
  }
  // Both lambdas capture the weak pointer; a shared one would keep the material alive for as long
  // as the tween exists. Each access locks it again, and once the material is gone reads give a
  // default colour and writes do nothing.
  std::weak_ptr<render::Material> weak = material;
  auto t = std::make_shared<PropertyTween<Color>>(
      "color", d, to,
      [weak, property] {
        auto m = weak.lock();
        return m ? m->getColor(property) : Color{};
      },
      [weak, property](const Color& c) {
        if (auto m = weak.lock()) m->setColor(property, c);
      });
  t->bindMaterial(std::weak_ptr<const void>(material), material.get());
  return TweenSystem::launch(t);
}

TweenPtr fade(const std::shared_ptr<render::Material>& material, float alpha, float d,
              std::string property) {
  if (!material) {
    log::warn("tween fade: no material");
    return TweenSystem::dead("fade");
  }
  std::weak_ptr<render::Material> weak = material;
  auto t = std::make_shared<PropertyTween<float>>(
      "fade", d, alpha,
      [weak, property] {
        auto m = weak.lock();
        return m ? m->getColor(property).a : 0.0f;
      },
      [weak, property](const float& a) {
        // Takes the colour afresh at each write and replaces only its alpha, so changes others
        // make to red, green and blue during the fade survive.
        if (auto m = weak.lock()) m->setColor(property, m->getColor(property).withAlpha(a));
      });
  t->bindMaterial(std::weak_ptr<const void>(material), material.get());
  return TweenSystem::launch(t);
}

// The check has to come first: objectTween would accept an object without a rectangle and run a
// tween with no effect.
TweenPtr anchorPos(SceneObject& ui, Vec2 to, float d) {
  if (!hasRect(ui, "anchorPos")) return TweenSystem::dead("anchorPos");
  return objectTween<Vec2>("anchorPos", ui, to, d, &getAnchored, &setAnchored);
}
TweenPtr anchorPosX(SceneObject& ui, float to, float d) {
  if (!hasRect(ui, "anchorPosX")) return TweenSystem::dead("anchorPosX");
  return objectTween<float>("anchorPosX", ui, to, d, &getAnchoredAxis<0>, &setAnchoredAxis<0>);
}
TweenPtr anchorPosY(SceneObject& ui, float to, float d) {
  if (!hasRect(ui, "anchorPosY")) return TweenSystem::dead("anchorPosY");
  return objectTween<float>("anchorPosY", ui, to, d, &getAnchoredAxis<1>, &setAnchoredAxis<1>);
}

TweenPtr value(float from, float to, float d, std::function<void(float)> setter) {
  return valueTween<float>(from, to, d, std::move(setter));
}
TweenPtr value(Vec2 from, Vec2 to, float d, std::function<void(Vec2)> setter) {
  return valueTween<Vec2>(from, to, d, std::move(setter));
}
TweenPtr value(Vec3 from, Vec3 to, float d, std::function<void(Vec3)> setter) {
  return valueTween<Vec3>(from, to, d, std::move(setter));
}
TweenPtr value(Color from, Color to, float d, std::function<void(Color)> setter) {
  return valueTween<Color>(from, to, d, std::move(setter));
}

// Launched while still empty, so the caller fills it after this returns. The sequence itself is
// returned to keep its own type, which the caller needs for adding to it.
SequencePtr sequence() {
  auto s = std::make_shared<Sequence>();
  TweenSystem::launch(s);
  return s;
}

}  // namespace engine::tween
