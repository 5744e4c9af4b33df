/*
 * Checks both tutorial signs before opening the tip; an empty slot or a missing profile does not
 * hold it back.
 */
#include "ui/buttons/ShowTip.hpp"

#include "ui/popups/TipMessageDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"

void ShowTip::onEnable() {
  if (g_kServices.IsHelpActive && g_kServices.IsHelpActive()) return;
  if (const ZRHeroManager* profile = ZRHeroManager::Instance(); profile != nullptr && profile->m_bTuto) return;
  if (TipMessageDlg* tip = TipMessageDlg::Instance()) tip->Show(m_szText, nullptr);
}
