#pragma once
// ChangeText: an authoring aid run by hand on a page's root. ChangeDir turns the page's plain text
// labels into ZRText labels with the game's fonts (folding in their TransText and TransNumber
// add-ons), ChangeFont gives every label without a font the body font, and ShowHideWork hides
// every condition switch's groups and every tutorial step's objects. Main thread only.

#include <functional>

#include "engine/scene/component.hpp"
#include "foundation/framework/ZRSlot.hpp"

namespace engine {
class SceneObject;
}

class ChangeText : public engine::Component {
 public:
  struct Services {
    // Hides the objects of the tutorial steps on an object, if it carries any. Installed by
    // ShowHelp (shell).
    ZRSlot<void(engine::SceneObject& gObject), "ChangeText::HideShowHelp", "ShowHelp"> HideShowHelp;
  };
  static inline Services g_kServices;

  static constexpr const char* kFontNormal = "Fonts/NanumGothicBold";
  static constexpr const char* kFontNumber = "Fonts/DS-DIGI";
  static constexpr const char* kFontHighway = "Fonts/Electronic Highway Sign";

  void ChangeDir();
  void ChangeFont();
  void ShowHideWork();
};
