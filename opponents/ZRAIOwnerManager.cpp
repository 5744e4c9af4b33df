#include "opponents/ZRAIOwnerManager.hpp"

#include <vector>

#include "world/profile/ZRHeroManager.hpp"

namespace {

// The local player's ship id; 0 before the profile has a ship.
std::int32_t LocalPlayerID() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->GetIDX() : 0;
}

}  // namespace

bool ZRAIOwnerManager::IsMyOwner(std::int32_t nAiID) const {
  auto it = m_kOwnerList.find(nAiID);
  return it != m_kOwnerList.end() && it->second == LocalPlayerID();
}

std::int32_t ZRAIOwnerManager::GetOwner(std::int32_t nAiID) const {
  auto it = m_kOwnerList.find(nAiID);
  return it != m_kOwnerList.end() ? it->second : 0;
}

void ZRAIOwnerManager::AddOwnerList(std::int32_t nAiID, std::int32_t nOwnerID) { m_kOwnerList.emplace(nAiID, nOwnerID); }

void ZRAIOwnerManager::SendRemoveOwner(std::int32_t nAiID) {
  if (g_kServices.SendRemoveOwner) g_kServices.SendRemoveOwner(nAiID);
  RemoveOwner(nAiID);
}

void ZRAIOwnerManager::DeleteOWnerID(std::int32_t nOwnerID) {
  std::vector<std::int32_t> units;
  for (const auto& [unit, owner] : m_kOwnerList) {
    if (owner == nOwnerID) units.push_back(unit);
  }
  for (std::int32_t unit : units) RemoveOwner(unit);
}

void ZRAIOwnerManager::ReleaseOwner(int nAiID) {
  ZRAIOwnerManager* owners = Instance();
  if (owners != nullptr && owners->IsMyOwner(nAiID)) owners->SendRemoveOwner(nAiID);
}
