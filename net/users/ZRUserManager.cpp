/*
 * Keeps the ships of other players in a map by user id and answers look-ups and nearest-ship
 * searches over it. A new ship goes through a fixed path: the id is checked, an older ship under
 * it is closed, the template is copied, Create gives the copy its id, and only then is it
 * registered and given its announced state. The scene may destroy a ship at any time, so code that
 * walks the map tests each reference for null. The local hero is consulted apart from the map.
 */
#include "net/users/ZRUserManager.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/scene_object.hpp"
#include "net/users/ZRUser.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/ship/ZRHero.hpp"

static_assert(ZRUserManager::kLastUserID + 1 == ZRTurretManager::kFirstNumber, "players' ids end where the units' begin");

std::int32_t ZRUserManager::OwnID() {
  const ZRHero* hero = ZRHero::Instance();
  return hero != nullptr ? hero->m_nID : 0;
}

// A known id passes even at the limit, because MakeUser and MakeFakeUser close the old ship before
// they add the new one, so the count does not grow. Stale entries are dropped only when the map is
// full: with 64 entries of which 3 read null, the erase leaves 61 and the newcomer is admitted.
bool ZRUserManager::Admits(std::int32_t nID) {
  if (nID < 1 || nID > kLastUserID) {
    if (!m_bForeignLogged) {
      m_bForeignLogged = true;
      engine::log::warn("ZRUserManager: user id " + std::to_string(nID) + " is outside the players' ids (1 to " +
                        std::to_string(kLastUserID) + "); refused, and further such ids are not logged");
    }
    return false;
  }
  if (m_kList.size() < kMaxUsers || m_kList.contains(nID)) return true;
  std::erase_if(m_kList, [](const auto& entry) { return entry.second.get() == nullptr; });
  if (m_kList.size() < kMaxUsers) return true;
  if (!m_bFullLogged) {
    m_bFullLogged = true;
    engine::log::warn("ZRUserManager: " + std::to_string(kMaxUsers) + " ships are registered, the most a room holds; user " +
                      std::to_string(nID) + " is refused, and further arrivals are refused without a line");
  }
  return false;
}

ZRObject* ZRUserManager::GetUser(std::int32_t nID) const {
  // Without this test a hero whose m_nID is still 0 would be returned for id 0.
  if (nID == 0) return nullptr;
  if (ZRHero* hero = ZRHero::Instance(); hero != nullptr && hero->m_nID == nID) return hero;
  const auto it = m_kList.find(nID);
  return it != m_kList.end() ? it->second.get() : nullptr;
}

ZRUser* ZRUserManager::MakeUser(std::int32_t nID, const engine::Vec3& vPos, float fYaw, std::int32_t nMaxHP,
                                std::int32_t nHP) {
  if (nID == 0 || nID == OwnID() || !Admits(nID)) return nullptr;
  // AddUser ignores an id that is taken, so the old entry has to go first or the new ship would
  // stay unregistered.
  if (m_kList.contains(nID)) CloseUser(nID);
  if (m_gUserTemplate == nullptr) {
    engine::log::error("ZRUserManager::MakeUser: no ship template is set (field m_gUserTemplate); user " +
                       std::to_string(nID) + " is not made");
    return nullptr;
  }
  engine::Ref<engine::SceneObject> made = engine::instantiate(*m_gUserTemplate, &object());
  engine::SceneObject* o = made.get();
  ZRUser* user = o != nullptr ? o->getComponent<ZRUser>() : nullptr;
  if (user == nullptr) {
    engine::log::error("ZRUserManager::MakeUser: the ship template has no ZRUser; user " + std::to_string(nID) + " is not made");
    // The copy already sits under the manager, so it is destroyed here rather than left in the
    // scene without an entry.
    if (o != nullptr) engine::destroy(o);
    return nullptr;
  }
  o->setActive(true);
  o->transform().setLocalPosition(engine::Vec3::zero());
  o->transform().setLocalEuler(engine::Vec3::zero());
  user->SetRest(0);
  user->Create(nID);
  // The entry is keyed by the object's own m_nID, hence after Create. The announced HP, position
  // and yaw follow, so they replace whatever Create set.
  AddUser(user);
  user->m_nHP = nMaxHP;
  user->m_nNHP = nHP;
  user->SetPos(vPos);
  user->SetYaw(fYaw);
  return user;
}

void ZRUserManager::AddUser(ZRObject* kObject) {
  if (kObject == nullptr || m_kList.contains(kObject->m_nID)) return;
  m_kList[kObject->m_nID] = kObject;
}

void ZRUserManager::CloseUser(std::int32_t nID) {
  const auto it = m_kList.find(nID);
  if (it == m_kList.end()) return;
  // The reference is copied because the erase invalidates the iterator. Erasing before Close also
  // means that a look-up made during Close no longer finds this ship.
  engine::Ref<ZRObject> ref = it->second;
  m_kList.erase(it);
  if (ZRObject* o = ref.get()) {
    o->Close();
    engine::destroy(&o->object());
  }
}

void ZRUserManager::Clear() {
  for (const auto& [id, ref] : m_kList) {
    if (ZRObject* o = ref.get()) engine::destroy(&o->object());
  }
  m_kList.clear();
  m_bForeignLogged = false;
  m_bFullLogged = false;
}

ZRObject* ZRUserManager::Search(std::int32_t nTeam, const engine::Vec3& vPos, float fSightRange) const {
  ZRObject* best = nullptr;
  float bestDist = 100000.0f;
  const float reach = fSightRange - 1.0f;
  if (ZRHero* hero = ZRHero::Instance(); hero != nullptr && hero->m_nRest == 0) {
    const float d = (hero->GetPosition() - vPos).magnitude();
    if (d <= reach) {
      // The hero's distance becomes the bound on either team. With fSightRange 50 the reach is 49;
      // a hero of the searcher's own team at 20 hides an enemy ship at 30, and the result is null.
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

bool ZRUserManager::IsUser() const {
  for (const auto& [id, ref] : m_kList) {
    if (const ZRObject* o = ref.get(); o != nullptr && o->IsUser()) return true;
  }
  return false;
}

int ZRUserManager::GetRestUserCount() const {
  int n = 0;
  for (const auto& [id, ref] : m_kList) {
    if (const ZRObject* o = ref.get(); o != nullptr && o->m_nRest == 1) ++n;
  }
  return n;
}

ZRObject* ZRUserManager::GetNearRestUser(const engine::Vec3& vPos) const {
  ZRObject* best = nullptr;
  float bestDist = 0.0f;
  for (const auto& [id, ref] : m_kList) {
    ZRObject* o = ref.get();
    // Any non-zero rest state qualifies here, while GetRestUserCount counts state 1 alone.
    if (o == nullptr || o->m_nRest == 0) continue;
    const float d = (o->GetPosition() - vPos).magnitude();
    if (best == nullptr || d < bestDist) {
      best = o;
      bestDist = d;
    }
  }
  return best;
}
