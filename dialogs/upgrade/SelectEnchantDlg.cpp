/*
 * Closes the chooser first, then starts the beginner path in the ship editor or on the upgrade
 * page; if that target is missing, the chooser still closes.
 */
#include "dialogs/upgrade/SelectEnchantDlg.hpp"

#include "dialogs/UpgradeDlg.hpp"
#include "engine/core/log.hpp"
#include "shell/GameEdit.hpp"

void SelectEnchantDlg::OnHP() {
  Close();
  if (GameEdit* edit = GameEdit::Instance()) {
    edit->BeginerShow();
  } else {
    engine::log::warn("SelectEnchantDlg: no ship editor for the beginner path");
  }
}

void SelectEnchantDlg::OnAttack() {
  Close();
  if (UpgradeDlg* page = UpgradeDlg::Instance()) {
    page->BeginerShow();
  } else {
    engine::log::warn("SelectEnchantDlg: no upgrade page for the beginner path");
  }
}
