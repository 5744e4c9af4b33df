#include "net/users/ZRUserManager.hpp"

#include "world/object/ZRObject.hpp"
#include "world/ship/ZRHero.hpp"

ZRObject* ZRUserManager::GetUser(std::int32_t nID) const {
  if (nID == 0) return nullptr;
  if (ZRHero* hero = ZRHero::Instance(); hero != nullptr && hero->m_nID == nID) return hero;
  const auto it = m_kList.find(nID);
  return it != m_kList.end() ? it->second.get() : nullptr;
}

ZRObject* ZRUserManager::Search(std::int32_t nTeam, const engine::Vec3& vPos, float fSightRange) const {
  ZRObject* best = nullptr;
  float bestDist = 100000.0f;
  const float reach = fSightRange - 1.0f;
  if (ZRHero* hero = ZRHero::Instance(); hero != nullptr && hero->m_nRest == 0) {
    const float d = (hero->GetPosition() - vPos).magnitude();
    if (d <= reach) {
      bestDist = d;
      if (hero->NTeam != nTeam) best = hero;
    }
  }
  for (const auto& [id, ref] : m_kList) {
    ZRObject* o = ref.get();
    if (o == nullptr || o->m_nRest == 1 || o->NTeam == nTeam) continue;
    const float d = (o->GetPosition() - vPos).magnitude();
    if (d < bestDist && d <= reach) {
      best = o;
      bestDist = d;
    }
  }
  return best;
}
