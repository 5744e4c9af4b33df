#pragma once
// ZRRotateARound: the orbit panel of inspection views. A drag swings m_gActor around m_gTarget
// (pitch held within +-89), a pinch or the wheel changes the distance within [m_fMinDist,
// m_fMaxDist], and a tap shorter than 0.2 s invokes ClickFunction.
//
// Component owned by its screen element. Main thread only.

#include <functional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"

class ZRRotateARound : public engine::Component, public engine::ui::PointerTarget {
 public:
  static constexpr float kTapTime = 0.2f;
  static constexpr float kPitchLimit = 89.0f;

  // Fields, in declared order.
  float m_fStartTime = 0.0f;
  std::function<void()> ClickFunction;
  float m_fDistMax = 100.0f;
  engine::Ref<engine::SceneObject> m_gTarget;
  engine::Ref<engine::SceneObject> m_gActor;
  float m_fSpeed = 10.0f;
  float m_fYaw = 0.0f;
  float m_fPitch = 0.0f;
  float m_fDist = 0.0f;
  float TouchZoomSpeed = 0.07f;
  float MouseZoomSpeed = 5.0f;
  float m_fMaxDist = 23.0f;
  float m_fMinDist = 1.0f;
  engine::Vec2 m_vPos;
  engine::Vec3 m_vDir;

  void onStart() override { Create(); }
  void onUpdate() override { UpdateData(); }
  void onPointerDown(const engine::ui::PointerEvent& e) override;
  void onPointerUp(const engine::ui::PointerEvent& e) override;
  void onDrag(const engine::ui::PointerEvent& e) override;
  bool acceptsDrag() const override { return true; }

  void Create();
  void UpdateData();
  void Zoom(float deltaMagnitudeDiff, float speed);
  void TouchZoom();
  void DragFunction(const engine::Vec2& vDelta, float fdist);
  void Drag(const engine::Vec2& vPos);

 private:
  engine::Vec2 ConvertPos(const engine::ui::PointerEvent& e) const;
};
