#include "shell/Space_Map.hpp"

#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "world/profile/ZRHeroManager.hpp"

void Space_Map::Show(int nType) {
  _nType = -1;
  if (nType >= 0) m_nMiriType = nType;
  Open();
}

int Space_Map::m_nSolaID() const {
  const ZRGalaxy* galaxy = ZRGalaxy::Instance();
  return galaxy != nullptr ? galaxy->GetSolaID() : 0;
}

int Space_Map::m_nPlanetNumber() const {
  const ZRGalaxy* galaxy = ZRGalaxy::Instance();
  const ZRStar* star = galaxy != nullptr ? galaxy->m_kSelectStar.get() : nullptr;
  return star != nullptr ? star->m_nSelectPlanet : 0;
}

int Space_Map::GetPlanetID() const { return ZRStageNumber::PlanetID(m_nSolaID(), m_nPlanetNumber()); }

int Space_Map::GetStageID() const { return ZRStageNumber::StageID(m_nSolaID(), m_nPlanetNumber(), _Face); }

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
  return profile != nullptr && ZRStageNumber::IsLeftOffered(m_nPlanetNumber(), GetPlanetID(), [profile](int nPlanet) {
           return profile->IsVictoryPlanet(nPlanet);
         });
}

bool Space_Map::IsRightPlanet() const {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr && ZRStageNumber::IsRightOffered(m_nPlanetNumber(), GetPlanetID(), [profile](int nPlanet) {
           return profile->IsVictoryPlanet(nPlanet);
         });
}
