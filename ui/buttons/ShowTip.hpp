#pragma once
// ShowTip: opens the tip window with a fixed text each time its object is enabled, unless a
// tutorial bubble is up or the profile is still in the tutorial. A scene component. Main thread
// only.

#include <functional>
#include <string>

#include "engine/scene/component.hpp"
#include "foundation/framework/ZRSlot.hpp"

class ShowTip : public engine::Component {
 public:
  struct Services {
    // A tutorial step's bubble is active (ShowHelp::g_bActive). Installed by ShowHelp (shell);
    // empty: none is.
    ZRSlot<bool(), "ShowTip::IsHelpActive", "ShowHelp"> IsHelpActive;
  };
  static inline Services g_kServices;

  std::string m_szText;  // the tip's text or key

  void onEnable() override;
};
