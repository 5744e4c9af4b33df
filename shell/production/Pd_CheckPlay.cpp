/*
 * Closes the page above on frames without a visible play page; a missing GamePlay counts as not
 * shown.
 */
#include "shell/production/Pd_CheckPlay.hpp"

#include "shell/GamePlay.hpp"
#include "shell/production/ZRProductionPage.hpp"

void Pd_CheckPlay::onUpdate() {
  const GamePlay* play = GamePlay::Instance();
  if (play != nullptr && play->IsShow()) return;
  if (ZRProductionPage* page = ZRProductionPage::PageOf(object())) page->OnClose();
}
