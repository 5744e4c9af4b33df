#pragma once
// ZRRotateCtrl: the play page's rotate-and-tap panel. A drag acts as a virtual stick about the
// touch-down point: from 10 units out each drag event turns the ship (or, off m_bHero, the main
// camera) by the drag's sideways part. A release closer than 10 units to the touch-down point
// is a tap: it fires at the world point under the finger.
//
// Component owned by its screen element. Main thread only.

#include <functional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"
#include "foundation/framework/ZRSlot.hpp"

class ZRRotateCtrl : public engine::Component, public engine::ui::PointerTarget {
 public:
  static constexpr float kTapDist = 10.0f;
  static constexpr std::uint32_t kShootMask = 3072;  // Detect and BlockMap
  static constexpr const char* kRangeTip = "무기의 범위를 늘리면 더 많은 블록을 캘 수있습니다";

  // What the panel asks of the subsystems built above the world.
  struct Services {
    // The stage run fires or drops the selected bomb at the point. Installed by GamePlay
    // (shell); empty until the in-stage controls are built.
    ZRSlot<void(const engine::Vec3& vTarget), "ZRRotateCtrl::ShootClickTarget", "GamePlay"> ShootClickTarget;
    // The tip banner. Installed by TipMessageDlg (ui).
    ZRSlot<void(const std::string& szText), "ZRRotateCtrl::ShowTip", "TipMessageDlg"> ShowTip;
  };
  static inline Services g_kServices;

  // Fields, in declared order.
  bool m_bHero = true;
  float m_fRotSpeed = 10.0f;
  float m_fDistMax = 100.0f;
  engine::Vec3 m_vPos;
  engine::Vec3 m_vMin;
  engine::Vec3 m_vMax;
  engine::Ref<engine::SceneObject> m_gClickCursor;

  void onPointerDown(const engine::ui::PointerEvent& e) override;
  void onPointerUp(const engine::ui::PointerEvent& e) override;
  void onBeginDrag(const engine::ui::PointerEvent& e) override;
  void onDrag(const engine::ui::PointerEvent& e) override;
  bool acceptsDrag() const override { return true; }

  // The pointer as a local point of the panel plus its anchored position; (0, 0) on a miss.
  engine::Vec2 ConvertPos(const engine::ui::PointerEvent& e) const;
  void ClickCursor(const engine::Vec3& vPos);
  // The touch-down and release steps on converted points.
  void OnNGMouseDown(const engine::Vec2& vPos);
  // True when the release counted as a tap.
  bool IsTap(const engine::Vec2& vPos) const;
  void OnNGMouseDrag(const engine::Vec2& vPos);
  void RotateFuc(const engine::Vec3& vDir, float fdist);
  void ShootFunction(const engine::ui::PointerEvent& e);
};
