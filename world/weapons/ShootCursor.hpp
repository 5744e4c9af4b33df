#pragma once
// ShootCursor: the aim cursor of the play page, a screen element with an aim box, four corner
// marks and a block-selection marker in the world. While its automatic search is on it locks the
// nearest enemy inside the aim box (or the unit that attacked the player's ship last, wherever
// it is), hovers over it and pulses its corners; a tap on the world moves it there, marks the
// tapped terrain cell and pauses the search until the fire button turns it on again. The
// weapons ask it where to aim.
//
// Screen positions are positions on the play page's canvas with the origin at its centre; the
// cursor's own position is its local position under its parent there. A singleton component on
// the cursor's screen element, owned by it; the locked target is a Ref and reads empty once it
// is destroyed. Main thread only.

#include <array>
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"

namespace engine {
class SceneObject;
}
class ZRObject;

class ShootCursor : public ZRSingleton<ShootCursor> {
 public:
  // What the cursor asks of subsystems that are not built into the world. Each owner installs
  // its entry; an empty entry stands for an absent service.
  struct Services {
    // Points the cursor's overlay positioner (UIOverlayPos::m_gTarget) at a world object, or
    // stops it following (null). Installed by UIOverlayPos (ui).
    ZRSlot<void(engine::SceneObject& cursor, engine::SceneObject* gTarget), "ShootCursor::SetOverlayTarget",
           "UIOverlayPos">
        SetOverlayTarget;
  };
  static inline Services g_kServices;

  // Ray masks of the aim: Detect and BlockMap, and BlockMap alone.
  static constexpr std::uint32_t kAimMask = 3072;
  static constexpr std::uint32_t kBlockMapMask = 2048;
  // Colours of the lock display.
  static constexpr engine::Color kFlash{1.0f, 0.4549f, 0.0627f, 1.0f};
  static constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
  static constexpr engine::Color kLocked{1.0f, 0.0f, 0.0f, 1.0f};

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gSelect;  // block-selection marker; local position = a face cell
  bool m_bMoved = false;  // placed by a tap: the automatic search pauses until ResetPos
  engine::Ref<ZRObject> m_gTarget;  // the locked target
  float m_fRadius = 100.0f;
  engine::Ref<engine::SceneObject> m_tAimbox;  // the aim box: its size is the search window
  std::vector<engine::Ref<engine::SceneObject>> m_kAims;  // the four corner marks
  std::array<engine::Vec3, 4> m_vDir{{{0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}}};  // their outward directions
  bool m_bMoveCursorflag = false;  // the lock pulse runs
  float m_fMoveTime = 0.7f;  // one leg of the lock pulse, seconds
  bool m_bDetectEnemy = false;  // a target is shown as locked
  bool _AutoStart = false;  // the automatic search is on

  bool m_bAutoStart() const { return _AutoStart; }
  void m_bAutoStart(bool bValue) { _AutoStart = bValue; }

  // With a map manager: the aim box flashes, the marker shows and the search starts. The search
  // ends with the component; disabling hides the marker.
  void onEnable() override;
  void onDisable() override;

  // A tap on the world at vPos (the cursor's parent coordinates): the cursor moves there, the
  // tapped cell is marked, the search goes off with the lock and the ship's remembered enemy
  // dropped, and the cursor goes home 10 s later (a later tap postpones it).
  void Begin(const engine::Vec3& vPos);
  // Cancels the pending return home and moves the cursor to vPos over 0.3 s.
  void SetPos(const engine::Vec3& vPos);
  // Home: the search may run again; the cursor moves to (0, 120, 0) over 0.7 s.
  void ResetPos();
  // Turns the search on; only when it was off, the aim box flashes and the cursor goes home.
  void AutoStart();
  // The locked target's hit position, else the centre point.
  engine::Vec3 GetTargetPos();
  // The world point under the cursor (Detect and BlockMap); zero when nothing is there.
  engine::Vec3 GetCenterPos() const;
  // The cursor's position in screen pixels.
  engine::Vec3 GetCursor() const;
  engine::Vec3 GetSelectPos() const;
  void SetSelectPos(const engine::Vec3& vPos);
  // Places the marker on the terrain cell under the cursor and answers that cell; zero, the
  // marker left, without a selected map or a terrain hit.
  engine::Vec3 FindBlock();
  bool IsTarget() const { return m_gTarget.get() != nullptr; }
  // Locks kObject (null: none) and hovers over it; a lock shows at once.
  void SetTarget(ZRObject* kObject);
  // The nearest enemy inside the aim box: objects of the scene hub, in hierarchy order, not of
  // the player's side and of a type that can be a target (up to FAKEUSER); strictly nearer to
  // the player's ship than 10,000 and than any before. Null when none, or without a ship.
  ZRObject* FindTarget();
  // The ship's remembered enemy while it exists, else FindTarget, locked.
  void FindTargetFunc();
  // The lock display: the corners pulse out and back in red for 4 legs and the aim box
  // flashes; nothing more while a pulse runs.
  void DetectEnemy();
  // The unlocked display: the corners rest 10 units out, white.
  void NotEnemy();
  // Called by the turning controls after each turn step; does nothing.
  void ShootCheck() {}

  // The search, every frame while enabled: when on and not placed by a tap, FindTargetFunc,
  // then the lock or the unlocked display.
  engine::Routine ISearchTarget();

 private:
  // Every image of the aim box takes c, then fades to clear over fSeconds.
  void FlashAimbox(const engine::Color& c, float fSeconds);
  // Where the ray from the main camera through the screen point meets the terrain; the marker
  // goes on its cell.
  engine::Vec3 FindBlockAt(const engine::Vec3& vScreen);
  // Each corner's resting tween; a new one replaces the last.
  std::array<engine::tween::TweenPtr, 4> m_kRestTweens;
};
