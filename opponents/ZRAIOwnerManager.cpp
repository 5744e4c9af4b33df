/*
 * Maps each computer unit to the player who simulates it, with 0 standing for no owner. Entries
 * arrive singly or in bulk from the world entry reply, and a dying unit's entry leaves through
 * ReleaseOwner, which also informs the server. Whether a unit is ours is decided at each call by
 * comparing with the profile's current ship id.
 */
#include "opponents/ZRAIOwnerManager.hpp"

#include <algorithm>
#include <cstdint>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using ZRVexalLib::ZRLib;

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

void ZRAIOwnerManager::SetMyOwner(std::int32_t nAiID) { m_kOwnerList[nAiID] = LocalPlayerID(); }

// An owner recorded before the reply is kept, since AddOwnerList does not overwrite. For units
// 10000001, 10000002 and an unreadable one with owners 7, 0 and 9, the first is added, the second
// passed over and the third counted as refused.
void ZRAIOwnerManager::AddWorldOwners(const engine::Json& jAi, const engine::Json& jOwner) {
  if (!jAi.is_array() || !jOwner.is_array()) return;
  const std::size_t n = std::min(jAi.size(), jOwner.size());
  std::size_t refused = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Ids come as numbers or as their text.
    const std::int32_t nAi = ZRLib::ConvertIntbyJson(&jAi[i]);
    const std::int32_t nOwner = ZRLib::ConvertIntbyJson(&jOwner[i]);
    if (nOwner == 0) continue;  // no owner
    if (nAi == 0) {
      ++refused;
      continue;
    }
    AddOwnerList(nAi, nOwner);
  }
  if (refused > 0) {
    engine::log::warn("ZRAIOwnerManager: " + std::to_string(refused) + " world entry unit id(s) are not whole numbers; skipped");
  }
}

void ZRAIOwnerManager::SendRemoveOwner(std::int32_t nAiID) {
  if (g_kServices.SendRemoveOwner) g_kServices.SendRemoveOwner(nAiID);
  RemoveOwner(nAiID);
}

void ZRAIOwnerManager::DeleteOWnerID(std::int32_t nOwnerID) {
  // Units are collected first because RemoveOwner erases from the map being walked, which would
  // invalidate the loop's iterator.
  std::vector<std::int32_t> units;
  for (const auto& [unit, owner] : m_kOwnerList) {
    if (owner == nOwnerID) units.push_back(unit);
  }
  for (std::int32_t unit : units) RemoveOwner(unit);
}

void ZRAIOwnerManager::ReleaseOwner(int nAiID) {
  ZRAIOwnerManager* owners = Instance();
  // The ownership test keeps this client from giving up a unit that another player simulates.
  if (owners != nullptr && owners->IsMyOwner(nAiID)) owners->SendRemoveOwner(nAiID);
}
