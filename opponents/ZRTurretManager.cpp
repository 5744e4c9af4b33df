/*
 * Registers the computer's units by id and spawns each one from its entry. A face's list is
 * registered whole and then spawned, while a single drone is spawned first and registered after.
 * An entry holds both the data needed to spawn again and a reference to the spawned object, which
 * reads empty once that object is destroyed, so an entry can outlive its unit. The counter for the
 * next id is shared by all ways of adding and has to stay above every registered id.
 */
#include "opponents/ZRTurretManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "opponents/units/ZRAIStage.hpp"
#include "opponents/units/ZRDrone.hpp"
#include "opponents/units/ZRTurret.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/object/ZRObject.hpp"
#include "world/object/ZRPower.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {

// Shared by the paths that add a single drone, add a turret or rebuild the registry; LoadList
// words its own warning.
void Duplicate(std::int32_t nID) { engine::log::warn("왜 같은키가 있는지 검사 :" + std::to_string(nID)); }

}  // namespace

// ---- Entries ----

ZRTurretManager::TURRETINFO ZRTurretManager::TURRETINFO::FromMap(const ::TURRETINFO& t) {
  TURRETINFO e;
  e.m_nNumber = t.m_nNumber;
  e.m_szname = t.m_szname;
  e.m_vPos = t.m_vPos;
  e.nLevel = t.nLevel;
  // The number is taken over unchecked; a value that is neither TURRET nor STAGE reaches the
  // default case of Load and is spawned as a drone.
  e.m_AIType = static_cast<ZREnum::AIOBJECTTYPE>(t.m_AIType);
  return e;
}

ZRObject* ZRTurretManager::TURRETINFO::KTurret() const {
  // The component is looked up on each call instead of being stored, so a destroyed unit yields
  // null and not a stale pointer.
  SceneObject* spawned = kTurret.get();
  return spawned != nullptr ? spawned->getComponent<ZRObject>() : nullptr;
}

void ZRTurretManager::TURRETINFO::Load(ZRTurretManager& owner) {
  ZRObject* made = nullptr;
  switch (m_AIType) {
    case ZREnum::AIOBJECTTYPE::TURRET:
      made = owner.MakeTurret(m_nNumber, m_vPos, m_szname);
      break;
    case ZREnum::AIOBJECTTYPE::STAGE:
      made = owner.MakeBuild(m_nNumber, m_vPos, m_szname, m_AIType);
      break;
    default:
      made = owner.MakeDrone(m_nNumber, m_vPos, m_fYaw, nLevel, m_szname, m_AIType);
      break;
  }
  // Assigned only after the maker returns, so the entry does not yet point to the new unit while
  // its Create runs. A failed spawn leaves the entry registered with an empty reference, and
  // GetKillCount then counts it.
  kTurret = made != nullptr ? &made->object() : nullptr;
  if (made != nullptr) made->m_AIType = m_AIType;
}

void ZRTurretManager::TURRETINFO::Delete() {
  // The object is only deactivated: the entry and its reference stay, and GetKillCount counts the
  // unit as gone.
  if (SceneObject* spawned = kTurret.get()) spawned->setActive(false);
}

// ---- Manager ----

void ZRTurretManager::onWake() {
  ZRManager<ZRTurretManager>::onWake();
  // The hook asks for the current instance at call time and captures nothing, so it stays valid if
  // another registry takes over and does nothing when there is none.
  ZRFaceMap::g_kServices.LoadTurretList = [](const std::vector<::TURRETINFO>& kList) {
    if (ZRTurretManager* m = ZRTurretManager::Instance()) m->LoadList(kList);
  };
}

void ZRTurretManager::onDestroy() {
  // Another registry may have taken over; only the last one clears the hook.
  if (Instance() == nullptr || Instance() == this) ZRFaceMap::g_kServices.LoadTurretList = nullptr;
}

// ---- Spawning ----

template <class T>
ZRObject* ZRTurretManager::MakeUnit(std::int32_t nID, const Vec3& vPos, const std::string& szName) {
  engine::Ref<SceneObject> o = SceneObject::create(szName, &object());
  o->transform().setLocalPosition(Vec3::zero());
  o->transform().setLocalRotation(engine::Quat{});
  T& unit = o->addComponent<T>();
  ZRPower& power = o->addComponent<ZRPower>();
  power.FhpRate(1.0f);
  // Power and position are given before Create, so both are in place when it runs.
  unit.KPower(&power);
  unit.SetPos(vPos);
  unit.Create(nID);
  // If Create destroys the object, the reference reads empty and null is returned instead of a
  // pointer to a dead unit.
  return o ? &unit : nullptr;
}

ZRObject* ZRTurretManager::MakeTurret(std::int32_t nID, const Vec3& vPos, const std::string& szName) {
  ZRObject* unit = MakeUnit<ZRTurret>(nID, vPos, szName);
  // Written after Create has run, so a turret's Create cannot rely on m_AIType; a drone gets its
  // type before Create.
  if (unit != nullptr) unit->m_AIType = ZREnum::AIOBJECTTYPE::TURRET;
  return unit;
}

ZRObject* ZRTurretManager::MakeBuild(std::int32_t nID, const Vec3& vPos, const std::string& szName,
                                     ZREnum::AIOBJECTTYPE kType) {
  ZRObject* unit = MakeUnit<ZRAIStage>(nID, vPos, szName);
  if (unit != nullptr) unit->m_AIType = kType;
  return unit;
}

ZRObject* ZRTurretManager::MakeDrone(std::int32_t nID, const Vec3& vPos, float fYaw, int nLevel,
                                     const std::string& szName, ZREnum::AIOBJECTTYPE kType) {
  SceneObject* prototype = m_gDrone ? m_gDrone->root() : nullptr;
  // The template itself is inspected before copying, so a missing or unsuitable one leaves no
  // stray object in the scene.
  if (prototype == nullptr || prototype->getComponent<ZRDrone>() == nullptr) {
    engine::log::warn("ZRTurretManager::MakeDrone: no drone template; \"" + szName + "\" (" + std::to_string(nID) +
                      ") is not made");
    return nullptr;
  }
  engine::Ref<SceneObject> o = engine::instantiate(*m_gDrone, &object());
  ZRDrone* drone = o ? o->getComponent<ZRDrone>() : nullptr;
  if (drone == nullptr) return nullptr;
  if (ZRPower* power = o->getComponent<ZRPower>()) {
    power->fhpRate = 1.0f;
    drone->KPower(power);
  }
  o->transform().setLocalPosition(Vec3::zero());
  o->transform().setLocalRotation(engine::Quat{});
  // Name, level and type go in before Create, which can then read them.
  drone->m_szDroneName = szName;
  drone->m_nDroneLevel = nLevel;
  drone->m_AIType = kType;
  drone->SetPos(vPos);
  drone->SetYaw(fYaw);
  drone->Create(nID);
  return drone;
}

ZRObject* ZRTurretManager::AddDrone(std::int32_t nID, const std::string& szName, const Vec3& vPos, float fYaw,
                                    ZREnum::AIOBJECTTYPE kType, int nLevel, std::int32_t nParent,
                                    std::int32_t nTargetID, std::int32_t nStageID) {
  const std::int32_t id = nID == 0 ? m_nLastNumber : nID;
  // Also catches an exhausted counter: once 19999999 is registered the next id is 20000000, and a
  // call with nID 0 is refused.
  if (!IsUnitNumber(id)) {
    engine::log::warn("ZRTurretManager::AddDrone: id " + std::to_string(id) + " (\"" + szName +
                      "\") is outside the computer's range; nothing is made");
    return nullptr;
  }
  // The test comes first: a unit spawned but not registered would act out of reach.
  if (m_kTurretlist.contains(id)) {
    Duplicate(id);
    return nullptr;
  }
  // The counter moves before the spawn, so a unit that adds another one during its Create gets a
  // fresh id: with the counter at 10000003 this drone takes 10000003 and the nested one 10000004.
  if (nID == 0) ++m_nLastNumber;
  TURRETINFO e;
  e.m_nNumber = id;
  e.m_szname = szName;
  e.m_vPos = vPos;
  e.m_fYaw = fYaw;
  e.m_AIType = kType;
  e.nLevel = nLevel;
  e.m_nParent = nParent;
  e.m_nTargetId = nTargetID;
  e.m_nStageId = nStageID;
  e.Load(*this);
  // Read before the entry is moved into the list. It is null when the spawn failed, yet the entry
  // is registered all the same.
  ZRObject* made = e.KTurret();
  m_kTurretlist.tryAdd(id, std::move(e));
  // A given id past the next one moves the next one on, so later ids do not collide.
  if (id >= m_nLastNumber) m_nLastNumber = id + 1;
  return made;
}

ZRObject* ZRTurretManager::CreateDrone(const Vec3& vPos, const std::string& szName, int nLevel,
                                       ZREnum::AIOBJECTTYPE kType) {
  return AddDrone(0, szName, vPos, 0.0f, kType, nLevel, 0, 0, 0);
}

ZRObject* ZRTurretManager::GetObject(std::int32_t nID) {
  const TURRETINFO* info = m_kTurretlist.find(nID);
  return info != nullptr ? info->KTurret() : nullptr;
}

// Only the entry goes; the object stays in the scene, and the unit drops out of GetCount and
// GetKillCount alike.
void ZRTurretManager::AddDie(std::int32_t nID) { m_kTurretlist.remove(nID); }

// ---- Lists ----

void ZRTurretManager::LoadList(const std::vector<::TURRETINFO>& kList) {
  Close();
  for (const ::TURRETINFO& t : kList) {
    if (!IsUnitNumber(t.m_nNumber)) {
      engine::log::warn("ZRTurretManager::LoadList: id " + std::to_string(t.m_nNumber) + " (\"" + t.m_szname +
                        "\") is outside the computer's range; the entry is left out");
      continue;
    }
    if (!m_kTurretlist.tryAdd(t.m_nNumber, TURRETINFO::FromMap(t))) {
      engine::log::warn("ZRTurretManager::LoadList: id " + std::to_string(t.m_nNumber) + " (\"" + t.m_szname +
                        "\") is listed twice; the first entry stays");
    }
  }
  // The counter is set before anything spawns, so a unit that calls CreateDrone during its Create
  // cannot take a listed id. Ids 10000002, 10000007 and a repeated 10000002 give two entries and
  // 10000008 as the next id.
  if (!m_kTurretlist.empty()) FollowHighest();
  TurretLoad();
}

void ZRTurretManager::FollowHighest() {
  // Starting one below the first id keeps the result at 10000000 or more, even if every registered
  // id were lower.
  std::int32_t highest = kFirstNumber - 1;
  for (const auto& entry : m_kTurretlist) highest = std::max(highest, entry.first);
  m_nLastNumber = highest + 1;
}

void ZRTurretManager::TurretLoad() {
  // A spawn may register or remove entries (a drone dying at once): walk the ids.
  std::vector<std::int32_t> ids;
  for (const auto& entry : m_kTurretlist) ids.push_back(entry.first);
  for (std::int32_t id : ids) {
    // Each id is looked up again, so entries removed by an earlier spawn are skipped. Units added
    // meanwhile are not in the copied ids and are not spawned twice.
    if (TURRETINFO* e = m_kTurretlist.find(id)) e->Load(*this);
  }
}

// Works on the scene children, not on the entries, so objects whose entry is already gone are
// destroyed too. The next id is left as it is, so numbering goes on from there until a list or
// Applay sets it anew.
void ZRTurretManager::Close() {
  SceneObject& self = object();
  // Destroying takes a child out of the list at once, so walk a copy.
  std::vector<SceneObject*> children;
  for (int i = 0; i < self.childCount(); ++i) children.push_back(self.child(i));
  for (SceneObject* c : children) engine::destroy(c);
  m_kTurretlist.clear();
}

void ZRTurretManager::Clear() {
  const ZRFaceMap* map = ZRMapManager::SelectMap();
  if (map != nullptr && map->m_bLoad) Close();
}

void ZRTurretManager::Save(ZRJSon& kDoc) const {
  std::vector<::TURRETINFO> list;
  list.reserve(m_kTurretlist.size());
  for (const auto& [id, e] : m_kTurretlist) {
    // Yaw, parent, target and stage are not written and come back as 0 on loading. The position is
    // the one stored in the entry, not where the unit stands now; Applay takes over the current
    // positions.
    list.push_back({e.m_szname, e.m_nNumber, e.nLevel, static_cast<std::int32_t>(e.m_AIType), e.m_vPos});
  }
  kDoc.Add("Turret", ZRMapFile::WriteTurrets(list));
}

// ---- Authoring ----

void ZRTurretManager::AllShow() {
  stopAllRoutines();
  for (auto& entry : m_kTurretlist) {
    // Destroys just the objects that entries refer to; other children of the registry stay, unlike
    // in Close. The units then return at their stored positions.
    if (SceneObject* old = entry.second.kTurret.get()) engine::destroy(old);
  }
  TurretLoad();
}

void ZRTurretManager::Applay() {
  m_kTurretlist.clear();
  SceneObject& self = object();
  for (int i = 0; i < self.childCount(); ++i) {
    SceneObject* c = self.child(i);
    ZRBuildObject* unit = c->getComponent<ZRBuildObject>();
    // Children without this component remain in the scene but get no entry.
    if (unit == nullptr) continue;
    TURRETINFO e;
    e.m_nNumber = unit->m_nID;
    e.nLevel = unit->m_nLevel;
    e.m_szname = unit->m_szName;
    e.m_vPos = c->transform().localPosition();
    e.kTurret = c;
    e.m_AIType = unit->m_AIType;
    if (!m_kTurretlist.tryAdd(e.m_nNumber, std::move(e))) Duplicate(unit->m_nID);
  }
  if (!m_kTurretlist.empty()) FollowHighest();
}

// ---- Queries ----

int ZRTurretManager::GetKillCount() const {
  int n = 0;
  for (const auto& entry : m_kTurretlist) {
    const SceneObject* o = entry.second.kTurret.get();
    const ZRObject* unit = entry.second.KTurret();
    // An entry that was never spawned counts as well. Of five entries with one object destroyed,
    // one inactive and one dying, the result is 3.
    if (o == nullptr || !o->activeInHierarchy() || unit == nullptr || unit->IsDie()) ++n;
  }
  return n;
}

bool ZRTurretManager::FindType(ZREnum::AIOBJECTTYPE kType) const {
  for (const auto& entry : m_kTurretlist) {
    const ZRObject* unit = entry.second.KTurret();
    // Activity is not tested, so a unit hidden by Delete still counts as present here.
    if (entry.second.m_AIType == kType && unit != nullptr && !unit->IsDie()) return true;
  }
  return false;
}

ZRObject* ZRTurretManager::Search(ZREnum::AIOBJECTTYPE kType, const Vec3& vPos, float fSight) const {
  ZRObject* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (const auto& entry : m_kTurretlist) {
    ZRObject* unit = entry.second.KTurret();
    if (entry.second.m_AIType != kType || unit == nullptr || unit->IsDie()) continue;
    const Vec3 p = unit->GetPosition();
    const float dx = p.x - vPos.x;
    const float dz = p.z - vPos.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Height is ignored and the bound is strict: with fSight 30 the distance must be below 29, and
    // a unit 3 and 4 off on the two axes is at 5 however high it flies. At equal distance the
    // earlier registered unit stays.
    if (d < fSight - 1.0f && d < bestDist) {
      best = unit;
      bestDist = d;
    }
  }
  return best;
}

int ZRTurretManager::GetGroup(int nLevel) {
  // The limits rise, so each test needs only its upper bound: level 10 fails the first two and
  // gives 3. Zero and negative levels fall into group 1.
  if (nLevel < 5) return 1;
  if (nLevel < 10) return 2;
  if (nLevel < 30) return 3;
  if (nLevel < 60) return 4;
  return 5;
}

// Counts every child object, registered or not and hidden ones included, so it can differ from
// GetCount.
int ZRTurretManager::GetDroneCountForChallenge() { return object().childCount(); }

std::int32_t ZRTurretManager::AddTurret(const std::string& szName, const Vec3& vPos, int nLevel,
                                        ZREnum::AIOBJECTTYPE kType) {
  // The counter advances even if the entry is then refused. Until TurretLoad or AllShow spawns the
  // entry, GetObject returns null for it and GetKillCount includes it.
  const std::int32_t id = m_nLastNumber++;
  TURRETINFO e;
  e.m_nNumber = id;
  e.m_szname = szName;
  e.m_vPos = vPos;
  e.nLevel = nLevel;
  e.m_AIType = kType;
  if (!m_kTurretlist.tryAdd(id, std::move(e))) Duplicate(id);
  return id;
}
