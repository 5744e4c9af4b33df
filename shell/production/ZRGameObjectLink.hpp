#pragma once
// ZRGameObjectLink: shows and hides groups of objects and windows while it is enabled. A tenth
// of a second after each enabling it shows m_gActive, hides m_gDactive, hides the visible
// entries of m_gDactiveToggle (remembering which were visible) and shows m_gActiveToggle; its
// disabling puts the toggled entries back and hides m_gActiveToggle again. m_gActive and
// m_gDactive are not put back. A component of production templates and scenes, owned by its
// object; main thread only.

#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class ZRGameObjectLink : public engine::Component {
 public:
  // What a toggled entry was when the switch acted: not visible, active itself, or inactive
  // itself under active parents.
  enum class TYPE : int { NONE = 0, TRUE = 1, FALSE = 2 };

  static constexpr float kDelay = 0.1f;

  // Fields, in declared order; entries may be empty.
  std::vector<engine::Ref<engine::SceneObject>> m_gActive;
  std::vector<engine::Ref<engine::SceneObject>> m_gDactive;
  std::vector<engine::Ref<engine::SceneObject>> m_gDactiveToggle;
  std::vector<engine::Ref<engine::SceneObject>> m_gActiveToggle;
  std::vector<TYPE> m_nFlag;  // one per m_gDactiveToggle entry; empty until the switch acts

  // Opens (bFlag) or closes the window on gg when it carries one, else activates or deactivates
  // gg; then a debug line with gg's name and the flag.
  static void Show(engine::SceneObject* gg, bool bFlag);
  // Starts the switch's routine; every enabling does.
  void Run();

  void onEnable() override { Run(); }
  void onDisable() override;

  engine::Routine IRun();

 private:
  bool m_bActed = false;  // the switch acted since its last enabling
};
