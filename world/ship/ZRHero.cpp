#include "world/ship/ZRHero.hpp"

#include "world/profile/ZRHeroManager.hpp"

ZRHero* ZRHero::Instance() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? dynamic_cast<ZRHero*>(profile->m_gHero.get()) : nullptr;
}

bool ZRHero::IsWeaponType(int nType) const {
  for (const engine::Ref<ZRItemObject>& w : m_kWeapon) {
    if (const ZRItemObject* part = w.get(); part != nullptr && part->m_nWeaponType == nType) return true;
  }
  return false;
}

bool ZRHero::ChangeNextWeapon() {
  for (int k = 1; k <= 4; ++k) {
    const int nType = ((m_nSelectWeaponType + k) % 4 + 4) % 4;
    if (IsWeaponType(nType)) {
      m_nSelectWeaponType = nType;
      return true;
    }
  }
  return false;
}
