#include "shell/Space_Map.hpp"

#include "foundation/framework/ZRGlobal.hpp"
#include "shell/ZRGalaxy.hpp"
#include "world/profile/ZRHeroManager.hpp"

int Space_Map::m_nSolaID() const {
  const ZRGalaxy* galaxy = ZRGalaxy::Instance();
  return galaxy != nullptr ? galaxy->GetSolaID() : 0;
}

int Space_Map::m_nPlanetNumber() const {
  const ZRGalaxy* galaxy = ZRGalaxy::Instance();
  const ZRStar* star = galaxy != nullptr ? galaxy->m_kSelectStar.get() : nullptr;
  return star != nullptr ? star->m_nSelectPlanet : 0;
}

int Space_Map::GetPlanetID() const { return 6 * m_nSolaID() + m_nPlanetNumber() - 5; }

int Space_Map::GetStageID() const { return 36 * m_nSolaID() + 6 * m_nPlanetNumber() + _Face - 35; }

std::string Space_Map::CurrentAreaName() const {
  return ZRGlobal::GetCurrentArea(_Face);
}

std::string Space_Map::CurrentPlanetName() const {
  const int stage = GetStageID();
  if (m_nMiriType == 2 || m_nMiriType == 3) {
    return ZRGlobal::GetSolaNameByRoom(stage);
  }
  return ZRGlobal::GetPlanetName(stage);
}

bool Space_Map::IsLeftPlanet() const {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr && m_nPlanetNumber() > 0 && profile->IsVictoryPlanet(GetPlanetID() - 1);
}

bool Space_Map::IsRightPlanet() const {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr && m_nPlanetNumber() <= 4 && profile->IsVictoryPlanet(GetPlanetID());
}
