#pragma once
// The on-screen sticks. ZRStick is the arithmetic every stick shares: the direction of a drag
// from where it began (the x part dropped on an x-locked stick), the knob's offset held inside
// its radius, and the ship move it stands for, biased forward: sideways gives (+-1, 0, 1),
// pushed up (0, 0, 2), and only a stick pulled back moves backward. ZRJoystickCtrl is the play
// page's move stick: each drag event moves the player ship, the end of the drag stops it and the
// knob eases back to the centre in 0.4 s.
//
// Components owned by their screen elements. Main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"

class ZRAction;

struct ZRStick {
  static constexpr float kReturnTime = 0.4f;

  // normalise(touch - start), x := 0 when bFixX (not normalised again); zero for no movement.
  static engine::Vec2 Direction(const engine::Vec2& vStart, const engine::Vec2& vTouch, bool bFixX);
  // The knob's local offset: vDir x min(|touch - start|, fRadius).
  static engine::Vec3 Knob(const engine::Vec2& vStart, const engine::Vec2& vTouch, const engine::Vec2& vDir,
                           float fRadius);
  // The ship-relative move of a stick direction: (d.x, 0, d.y + 1) forward, (d.x, 0, d.y) back.
  static engine::Vec3 MoveVector(const engine::Vec2& vDir);
  // The player ship's mover; null without the profile, the ship or the component.
  static ZRAction* HeroAction();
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
