#pragma once
// SelectEnchantDlg: the beginner path's two-button chooser, opened only by a control the scene
// supplies: more hit points in the ship editor, or more attack on the upgrade page. A window
// reached through Instance(); main thread only.

#include "ui/framework/WindowUI.hpp"

class SelectEnchantDlg : public WindowUI<SelectEnchantDlg> {
 public:
  // Closes the chooser and opens the ship editor's beginner path.
  void OnHP();
  // Closes the chooser and opens the upgrade page's beginner path.
  void OnAttack();
};
