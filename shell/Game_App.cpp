#include "shell/Game_App.hpp"

#include "world/profile/ZRHeroManager.hpp"

void Game_App::g_bMoveGalaxy(bool value) {
  _MoveGalaxy = value;
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const float delay = profile != nullptr && profile->m_bTuto ? 3.0f : 1.4f;
  callLater([this] { _MoveGalaxy = false; }, delay, "_Function");
}
