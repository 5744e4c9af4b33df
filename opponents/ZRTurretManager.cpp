#include "opponents/ZRTurretManager.hpp"

#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "world/object/ZRObject.hpp"

ZRTurretManager::TURRETINFO ZRTurretManager::TURRETINFO::FromMap(const ::TURRETINFO& t) {
  TURRETINFO e;
  e.m_nNumber = t.m_nNumber;
  e.m_szname = t.m_szname;
  e.m_vPos = t.m_vPos;
  e.nLevel = t.nLevel;
  e.m_AIType = static_cast<ZREnum::AIOBJECTTYPE>(t.m_AIType);
  return e;
}

void ZRTurretManager::TURRETINFO::Load(ZRTurretManager& /*owner*/) {
  // Turrets (type 0) spawn as turrets, stations (5) as stations and every other type as a drone
  // of that type, under the owner's object, once those unit classes exist. Until then the entry
  // stays registered with no object.
}

void ZRTurretManager::onWake() {
  ZRManager<ZRTurretManager>::onWake();
  ZRFaceMap::g_kServices.LoadTurretList = [](const std::vector<::TURRETINFO>& kList) {
    if (ZRTurretManager* m = ZRTurretManager::Instance()) m->LoadList(kList);
  };
}

void ZRTurretManager::onDestroy() {
  // Another registry may have taken over; only the last one clears the hook.
  if (Instance() == nullptr || Instance() == this) ZRFaceMap::g_kServices.LoadTurretList = nullptr;
}

void ZRTurretManager::LoadList(const std::vector<::TURRETINFO>& kList) {
  Close();
  for (const ::TURRETINFO& t : kList) {
    if (!m_kTurretlist.tryAdd(t.m_nNumber, TURRETINFO::FromMap(t))) {
      engine::log::warn("ZRTurretManager::LoadList: id " + std::to_string(t.m_nNumber) + " (\"" + t.m_szname +
                        "\") is listed twice; the first entry stays");
    }
  }
  // The next id follows the last entry, not the highest: lists are kept in ascending order.
  if (!kList.empty()) m_nLastNumber = kList.back().m_nNumber + 1;
  TurretLoad();
}

void ZRTurretManager::TurretLoad() {
  for (auto& entry : m_kTurretlist) entry.second.Load(*this);
}

void ZRTurretManager::Close() {
  engine::SceneObject& self = object();
  // Destroying takes a child out of the list at once, so walk a copy.
  std::vector<engine::SceneObject*> children;
  for (int i = 0; i < self.childCount(); ++i) children.push_back(self.child(i));
  for (engine::SceneObject* c : children) engine::destroy(c);
  m_kTurretlist.clear();
}

ZRObject* ZRTurretManager::GetObject(std::int32_t nID) {
  TURRETINFO* info = m_kTurretlist.find(nID);
  engine::SceneObject* spawned = info != nullptr ? info->kTurret.get() : nullptr;
  return spawned != nullptr ? spawned->getComponent<ZRObject>() : nullptr;
}
