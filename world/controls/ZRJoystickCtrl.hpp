#pragma once
// The on-screen sticks. ZRStick is the arithmetic every stick shares: the direction of a drag
// from where it began (the x part dropped on an x-locked stick), the knob's offset held inside
// its radius, and the ship move it stands for, biased forward: sideways gives (+-1, 0, 1),
// pushed up (0, 0, 2), and only a stick pulled back moves backward. ZRJoystickCtrl is the play
// page's move stick: each drag event moves the player ship, the end of the drag stops it and the
// knob eases back to the centre in 0.4 s. The stick also holds what the tap-to-fire sticks and
// pads share: the tap timing, the shot at the pointer and the main camera's zoom.
//
// Components owned by their screen elements. Main thread only.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"

class ZRAction;

namespace engine {
class SceneObject;
}

struct ZRStick {
  static constexpr float kReturnTime = 0.4f;
  static constexpr std::uint32_t kShootMask = 3072;  // Detect and BlockMap
  static constexpr float kMinFov = 24.0f;
  static constexpr float kMaxFov = 80.0f;

  // normalise(touch - start), x := 0 when bFixX (not normalised again); zero for no movement.
  static engine::Vec2 Direction(const engine::Vec2& vStart, const engine::Vec2& vTouch, bool bFixX);
  // The knob's local offset: vDir x min(|touch - start|, fRadius).
  static engine::Vec3 Knob(const engine::Vec2& vStart, const engine::Vec2& vTouch, const engine::Vec2& vDir,
                           float fRadius);
  // The ship-relative move of a stick direction: (d.x, 0, d.y + 1) forward, (d.x, 0, d.y) back.
  static engine::Vec3 MoveVector(const engine::Vec2& vDir);
  // The player ship's mover; null without the profile, the ship or the component.
  static ZRAction* HeroAction();

  // Whether a press made at fStartTime and released now is a tap shorter than fLimit seconds.
  // A start time of 0 (cleared by a pinch) is never a tap.
  static bool IsTap(float fStartTime, float fLimit);
  // A ray from the main camera through the pointer against Detect and BlockMap; on a hit the
  // player ship shoots there and the aim cursor jumps to the pointer. False when nothing fired.
  static bool Shoot();
  // The main camera's field of view += d x s, held in [24, 80]; nothing when d is 0.
  static void Zoom(float deltaMagnitudeDiff, float speed);
  // With exactly two touches: the previous finger gap minus the current one (each previous
  // position is the position minus its last movement); 0 otherwise.
  static float PinchDiff();
  // Half the width of a second-toolkit sprite, in whole units halved toward zero; 0 without one.
  static float SpriteRadius(const engine::SceneObject* gPan);
};

class ZRJoystickCtrl : public engine::Component, public engine::ui::PointerTarget {
 public:
  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gBall;  // the knob
  engine::Ref<engine::SceneObject> m_gPan;   // the pad; half its width is the knob's travel
  bool m_bFixX = false;
  engine::Vec2 m_vJoyStart;
  float m_fJoyRadius = 0.0f;

  void onBeginDrag(const engine::ui::PointerEvent& e) override;
  void onDrag(const engine::ui::PointerEvent& e) override;
  void onEndDrag(const engine::ui::PointerEvent& e) override;
  bool acceptsDrag() const override { return true; }

  void JoyBegin(const engine::Vec2& vPos);
  void JoyRun(const engine::Vec2& vTouchPos);
  void JoyStop();
  virtual void Move(const engine::Vec2& vDir);
  virtual void MoveStop();
  virtual float GetRadius();

 private:
  // The pointer on the pad's plane (x, y); false when it misses.
  bool Convert(const engine::ui::PointerEvent& e, engine::Vec2& out) const;
};
