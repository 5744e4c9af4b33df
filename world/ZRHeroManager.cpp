/*
 * Resolves the ship reference on each call, so no id is cached.
 */
#include "world/ZRHeroManager.hpp"

int ZRHeroManager::GetIDX() const {
  const ZRObject* hero = m_gHero.get();
  return hero != nullptr ? hero->m_nID : 0;
}
