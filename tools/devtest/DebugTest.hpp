#pragma once
// DebugTest: the developer test panel. It owns five process-wide switches, all on from program
// start and written only by the panel's buttons, so a program without the panel behaves as if it
// did not exist. g_bTest4 is the missile-hit switch: app/zrtools hands it to the projectiles
// (ZRMissile::g_kServices.IsHitOn), and while it is off every projectile ignores every contact.
// Each frame the panel's label shows the first four switches. A singleton component owned by its
// scene object; the switches outlive it. Main thread only.

#include <string>

#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

namespace engine::ui::kit2 {
class Label;
}

class DebugTest : public ZRSingleton<DebugTest> {
 public:
  // The switches, in declared order. Only g_bTest4 is read outside the panel.
  static inline bool g_bTest1 = true;
  static inline bool g_bTest2 = true;
  static inline bool g_bTest3 = true;
  static inline bool g_bTest4 = true;             // missiles hit
  static inline bool g_bTest5 = true;             // never shown
  bool m_bDontObject = false;                     // scene value, unread
  engine::Ref<engine::ui::kit2::Label> m_kLabel;  // the panel's text line
  bool m_StopWorld = false;                       // scene value, unread

  // "{0} {1} {2} {3}" of the first four switches as True or False.
  static std::string LabelText();

  // The label shows LabelText.
  void onUpdate() override;

  // Scene buttons.
  void OnButton1() {}
  void OnButton2() {}
  void OnButton3() { g_bTest3 = !g_bTest3; }
  void OnButton4() { g_bTest4 = !g_bTest4; }
  void OnButton5() { g_bTest5 = !g_bTest5; }
  // The hero ship follows the first remote user of the registry; nothing when there is none.
  void OnButton6();

  // The random drive: for ever, the hero ship moves toward a random (x, 0, z) in [-1, 1] for 5 s.
  // Nothing starts it but the scene.
  engine::Routine Run();
};
