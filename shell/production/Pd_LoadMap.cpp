/*
 * Picks a map id, loads that map under the loading cover, switches on the play page's environment
 * and closes the production page. MapID reads the space map's view first and the player's stage
 * only when that view is not multiplayer.
 */
#include "shell/production/Pd_LoadMap.hpp"

#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "shell/production/ZRProductionPage.hpp"
#include "ui/covers/LoadingDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"

int Pd_LoadMap::MapID() {
  const Space_Map* space = Space_Map::Instance();
  if (space != nullptr && space->IsMulti()) return ZRGlobal::MULTIMAPID_1;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // Without the data tables or the profile the id falls back to 0.
  return data != nullptr && profile != nullptr ? data->GetMapID(profile->m_nStageNumber) : 0;
}

void Pd_LoadMap::LoadMap() {
  const int nID = MapID();
  LoadingDlg::Show(true);
  if (ZRMapManager* map = ZRMapManager::Instance()) {
    map->LoadMap(nID);
  } else {
    engine::log::warn("Pd_LoadMap: no stage map to load map " + std::to_string(nID) + " into");
  }
  if (GamePlay* play = GamePlay::Instance()) play->EnvironmaenON();
  // The page closes even when no map manager was there to load into.
  if (ZRProductionPage* page = ZRProductionPage::PageOf(object())) page->OnClose();
}
