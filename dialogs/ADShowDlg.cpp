/*
 * Stores the caller's close callback first, then opens the advert window.
 */
#include "dialogs/ADShowDlg.hpp"

#include <utility>

void ADShowDlg::Show(CBClose cbClose) {
  CloseFuction = std::move(cbClose);
  Open();
}
