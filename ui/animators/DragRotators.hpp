#pragma once
// Drag rotation: RollingBall turns its target by the pointer's movement on each drag of its
// object; RollBall reads the drag and turns nothing; ZRSpinWithMouse turns the player's ship
// about its centre by the drags of the second toolkit's event trigger on its object. Components
// owned by their scene objects; main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"

namespace engine {
class SceneObject;
}

class RollingBall : public engine::Component, public engine::ui::PointerTarget {
 public:
  engine::Ref<engine::SceneObject> m_tTarget;
  float rotSpeed = 20.0f;
  void onDrag(const engine::ui::PointerEvent& e) override;
  bool acceptsDrag() const override { return true; }
};

class RollBall : public engine::Component, public engine::ui::PointerTarget {
 public:
  float rotSpeed = 80.0f;
  void onDrag(const engine::ui::PointerEvent& e) override;
  bool acceptsDrag() const override { return true; }
};

class ZRSpinWithMouse : public engine::Component {
 public:
  engine::Vec3 m_vPivot;
  float m_fSpeed = 10.0f;
  engine::Vec3 m_vRotate = engine::Vec3::up();
  engine::Ref<engine::SceneObject> m_gCube;
  engine::Ref<engine::SceneObject> mTrans;  // the player's ship

  void onStart() override;
  // One drag of (dx, dy).
  void OnDrag(const engine::Vec2& delta);
};
