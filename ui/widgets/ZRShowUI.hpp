#pragma once
// ZRShowUI: the condition switch. Every 0.3 s of game time while the game runs it shows its true
// group or its false group by its condition and runs the tutorial step found in the shown group.
// The condition is a shared UI flag (m_nValueList 1..99), else a tutorial step not done yet
// (m_nTutoNumber), else a named condition (m_szValues). A scene component. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class ZRShowUI : public engine::Component {
 public:
  static constexpr int VALUECOUNT = 100;
  // Shared UI flags, raised and cleared by the tutorial and game events; never saved.
  static inline std::array<bool, VALUECOUNT> g_bValueList{};

  // Fields, in declared order.
  std::int32_t m_nValueList = 0;   // 1..99: the condition is that flag
  std::int32_t m_nTutoNumber = 0;  // 1 or more: the condition is that step not done yet
  std::vector<engine::Ref<engine::SceneObject>> m_gShowtrue;   // shown while it holds
  std::vector<engine::Ref<engine::SceneObject>> m_gShowfalse;  // shown while it does not
  std::string m_szValues;  // the named condition

  // Both groups start hidden.
  void onWake() override;
  // Starts IRun.
  void onEnable() override;

  // The condition: the flag, else the tutorial step, else the named condition; false while the
  // space-map camera flies (flag and step), for an unknown name and for a flag or step number
  // outside the lists (logged once).
  bool GetValue(const std::string& szValue);
  // Shows the group of GetValue(m_szValues), hides the other and runs the tutorial step carried
  // by the first child of the last object it shows; a flag or step switch hides both groups
  // while the space-map camera flies.
  void UpdateData();
  // Hides both groups.
  void AllFalse();
  // UpdateData now and every 0.3 s of game time while the game has started.
  engine::Routine IRun();

 private:
  bool GetNamedValue(const std::string& szValue) const;
  bool _bRangeLogged = false;
};
