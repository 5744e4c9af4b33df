/*
 * Asks the map manager for one turn on start; without a manager it only logs.
 */
#include "shell/production/Pd_MapRotate.hpp"

#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"

void Pd_MapRotate::onStart() {
  if (ZRMapManager* map = ZRMapManager::Instance()) {
    map->Rotate();
  } else {
    engine::log::warn("Pd_MapRotate: no stage map to turn");
  }
}
