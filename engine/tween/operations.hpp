#pragma once
// The tween operations: each makes a tween, hands it to TweenSystem::current() and returns it.
// Transform and UI tweens hold a Ref to their object and die silently with it; material tweens hold
// the material weakly. Values are read when the tween begins (its first tween phase, or the end of
// its delay), never at the call. A refused call (no system, no UI rectangle, no material) logs why
// and returns a tween that does nothing, never null.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/tween/path_curve.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class Transform;
class SceneObject;
namespace render {
class Material;
}
namespace ui {
class Graphic;
class Image;
}  // namespace ui
}  // namespace engine

namespace engine::tween {

enum class RotateMode : std::uint8_t {
  Shortest,   // each Euler axis turns the short way from the read-back angles (350 -> 10 is +20)
  Beyond360,  // the Euler numbers are interpolated as given (0 -> 720 turns twice)
};

enum class Axis : std::uint8_t {
  None,  // aim straight at the point
  Y,     // the point is taken at the object's own height: the turn stays level
};

// ---- transforms: world position, local position ----
TweenPtr move(Transform& tr, const Vec3& to, float duration);
TweenPtr moveX(Transform& tr, float to, float duration);
TweenPtr moveY(Transform& tr, float to, float duration);
TweenPtr moveZ(Transform& tr, float to, float duration);
TweenPtr moveLocal(Transform& tr, const Vec3& to, float duration);
TweenPtr moveLocalX(Transform& tr, float to, float duration);
TweenPtr moveLocalY(Transform& tr, float to, float duration);
TweenPtr moveLocalZ(Transform& tr, float to, float duration);

// ---- rotation (Euler degrees) ----
// Shortest wraps the per-axis turn into (-180, 180], also for relative() turns.
TweenPtr rotate(Transform& tr, const Vec3& euler, float duration, RotateMode mode = RotateMode::Shortest);
TweenPtr rotateLocal(Transform& tr, const Vec3& euler, float duration,
                     RotateMode mode = RotateMode::Shortest);
// Turns (world rotation, spherical blend) to lookRotation(point - position), both taken at the
// start; a point at the position leaves the rotation alone.
TweenPtr lookAt(Transform& tr, const Vec3& point, float duration, Axis axis = Axis::None);

// ---- local scale ----
TweenPtr scale(Transform& tr, const Vec3& to, float duration);
TweenPtr scale(Transform& tr, float to, float duration);
TweenPtr scaleX(Transform& tr, float to, float duration);
TweenPtr scaleY(Transform& tr, float to, float duration);
TweenPtr scaleZ(Transform& tr, float to, float duration);

// ---- punches: offset(u) = punch * (1 - u) * sin(pi * (vibrato + 1) * u), negative half-cycles
// times elasticity (clamped to [0, 1]); they start and end exactly at the start value. Local
// values (position, scale, Euler rotation). Linear easing unless ease() says otherwise. ----
TweenPtr punchScale(Transform& tr, const Vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
TweenPtr punchPosition(Transform& tr, const Vec3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
TweenPtr punchRotation(Transform& tr, const Vec3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);

// ---- shakes: n = max(2, ceil(vibrato * duration)) equal segments (at most 10000) through random
// offsets of strength * (fadeOut ? 1 - k/n : 1) (per axis), each direction within `randomness`
// degrees of the previous one's reverse; the last segment returns exactly to the start. snapping
// rounds the applied values to whole numbers. Directions come from the TweenSystem's generator
// when the shake begins. Local position or Euler rotation; Linear easing unless ease() says
// otherwise. ----
TweenPtr shakePosition(Transform& tr, float duration, const Vec3& strength, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
TweenPtr shakePosition(Transform& tr, float duration, float strength = 1.0f, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
TweenPtr shakeRotation(Transform& tr, float duration, const Vec3& strength, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
TweenPtr shakeRotation(Transform& tr, float duration, float strength = 90.0f, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

// ---- paths: from the position at the start through `points` (world, or the parent's space with
// `local`), at constant speed by arc length; see PathMotion for lookAhead. ----
TweenPtr path(Transform& tr, std::vector<Vec3> points, float duration,
              PathKind kind = PathKind::Linear, bool local = false, bool closed = false,
              float lookAhead = -1.0f);

// ---- materials (held weakly: the tween dies with the material) ----
TweenPtr color(const std::shared_ptr<render::Material>& material, const Color& to, float duration,
               std::string property = "_Color");
TweenPtr fade(const std::shared_ptr<render::Material>& material, float alpha, float duration,
              std::string property = "_Color");

// ---- UI graphics (the tween holds a Ref to the component and dies silently with it; its object
// counts for killTweensOf) ----
TweenPtr fade(ui::Graphic& graphic, float alpha, float duration);
TweenPtr color(ui::Graphic& graphic, const Color& to, float duration);
// fillAmount of an image (Filled type draws it).
TweenPtr fill(ui::Image& image, float to, float duration);

// ---- UI rectangles: the object must have one (else a warning and a dead tween) ----
TweenPtr anchorPos(SceneObject& ui, Vec2 to, float duration);
TweenPtr anchorPosX(SceneObject& ui, float to, float duration);
TweenPtr anchorPosY(SceneObject& ui, float to, float duration);

// ---- plain values: setter(v) each frame; a throwing setter is logged and the tween goes on.
// Unbound (target() binds one to an object). ----
TweenPtr value(float from, float to, float duration, std::function<void(float)> setter);
TweenPtr value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
TweenPtr value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
TweenPtr value(Color from, Color to, float duration, std::function<void(Color)> setter);

// An empty sequence, running (it begins in the next tween phase like any tween).
SequencePtr sequence();

}  // namespace engine::tween
