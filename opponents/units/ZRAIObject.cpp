/*
 * Gives a computer unit its stats and script, and runs its shots, idle sweep and terrain settling.
 * CalPower drives the set-up through the virtual SettingPower and AiAttach, so a subclass can
 * replace either step. A shot has two stages: AIShoot or AIShootPos stores the target or point in
 * the unit's fields, and the callback at the end of the turn reads them back and fires. Meanwhile
 * m_bIdleStop makes RotateWeaponIdle skip its sweeps.
 */
#include "opponents/units/ZRAIObject.hpp"

#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "world/profile/ZRHeroManager.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kIdlePause = 5.0f;  // seconds the sweep rests after a shot

}  // namespace

void ZRAIObject::Create(int nID) {
  ZRBuildObject::Create(nID);
  NTeam = 1;
}

// The order counts: SettingPower overwrites weapon and HP values after the ship's own calculation,
// and an AiAttach override may scale that HP further, as ZRDrone does for its bosses.
void ZRAIObject::CalPower() {
  ZRAirObject::CalPower();
  SettingPower();
  AiAttach(&object());
}

// Without the data manager, damage, speed and HP become 0 and the missile name is empty.
void ZRAIObject::SettingPower() {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int level = NLevel();
  const int damage = data != nullptr ? data->GetMOBDamage(level) : 0;
  const float speed = data != nullptr ? data->GetMOBSpeed(level) : 0.0f;
  for (const engine::Ref<ZRItemObject>& w : m_kWeapon) {
    ZRItemObject* part = w.get();
    if (part == nullptr) continue;
    part->m_bAIflag = true;
    part->m_nBlockCount = 1;
    part->m_nDamage = damage;
    part->m_szMissile = data != nullptr ? data->GetWeapon(part->m_ID).szmissile : std::string();
    part->m_fSpeed = speed;
  }
  if (ZRPower* power = KPower()) power->m_nHp = data != nullptr ? data->GetMOBHP(level) : 0;
}

void ZRAIObject::AiAttach(SceneObject* gObject) {
  if (gObject == nullptr) return;
  ZRAIEntity* ai = gObject->getComponent<ZRAIEntity>();
  if (ai == nullptr) ai = &gObject->addComponent<ZRAIEntity>();
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ai->Create(this, profile != nullptr ? profile->m_kAITurretUnit.GetObject() : nullptr);
  // Written after Create, so these values have the last word.
  ai->m_fCooltime = 1;
  ai->m_Range = 80;
  ai->m_bFirstAttack = true;
  ai->m_AITYPE = ZREnum::AITYPE::PASSIVE;
  if (UserType() == ZREnum::USERTYPE::TURRET || UserType() == ZREnum::USERTYPE::FIGHTUSER) StartCheckHeight();
}

void ZRAIObject::AIShoot(bool bDetected, ZRObject* kTarget) {
  if (kTarget == nullptr || kTarget->m_nRest == 1 || m_bDieFlag) return;
  m_gTarget = kTarget;
  m_bDetected = bDetected;
  m_bIdleStop = true;
  callLater([this] { StartIdle(); }, kIdlePause, "StartIdle");
  // The unit may be gone before the turn ends, so the callback goes through the Ref and does
  // nothing when it yields null.
  engine::Ref<ZRAIObject> self(this);
  TurntoEnmey(kTarget->GetPosition(), [self] {
    if (ZRAIObject* unit = self.get()) unit->_Shoot();
  });
}

void ZRAIObject::AIShootPos(bool bDetected, const Vec3& vPos) {
  if (m_bDieFlag) return;
  m_vTarget = vPos;
  m_bDetected = bDetected;
  m_bIdleStop = true;
  callLater([this] { StartIdle(); }, kIdlePause, "StartIdle");
  engine::Ref<ZRAIObject> self(this);
  TurntoEnmey(vPos, [self] {
    if (ZRAIObject* unit = self.get()) unit->_ShootPos();
  });
}

// Names the ship's version outright: a plain AIShoot call would start another turn instead of
// firing. The target is read only now, so an order given during the turn changes what is shot at.
void ZRAIObject::_Shoot() { ZRAirObject::AIShoot(m_bDetected, m_gTarget.get()); }

void ZRAIObject::_ShootPos() { Shoot(m_bDetected, m_vTarget, nullptr); }

void ZRAIObject::RotateWeaponIdle() {
  if (m_bIdleStop) return;
  // Loops over a copy, so a sweep call that changes m_kWeapon cannot upset the iteration.
  const std::vector<engine::Ref<ZRItemObject>> weapons = m_kWeapon;
  for (const engine::Ref<ZRItemObject>& w : weapons) {
    if (ZRItemObject* part = w.get()) part->RotateWeaponIdle();
  }
}

Vec3 ZRAIObject::GetHitPos() {
  SceneObject* items = m_gItemBody.get();
  if (items == nullptr) return ZRAirObject::GetHitPos();
  const int count = items->childCount();
  if (count > 0) return items->child(engine::globalRandom().range(0, count))->transform().position();
  if (SceneObject* dummy = ZRVexalLib::ZRLib::FindChild(&object(), "HitDummy")) return dummy->transform().position();
  return GetPosition();
}

void ZRAIObject::HitReAction() {
  if (m_bHitReAction) return;
  m_bHitReAction = true;
  SceneObject* body = m_gBody.get();
  if (body == nullptr) return;
  engine::Ref<ZRAIObject> self(this);
  engine::tween::shakeRotation(body->transform(), 0.3f, 10.0f, 10, 90.0f, false, true)->onComplete([self] {
    if (ZRAIObject* unit = self.get()) unit->m_bHitReAction = false;
  });
}

int ZRAIObject::GetAreaHeight(const Vec3& vSize, const Vec3& vPos) {
  ZRFaceMap* map = ZRMapManager::SelectMap();
  if (map == nullptr) return 0;
  const engine::Vec3Int cell = ZRMapManager::ConvertPos(vPos);
  // The footprint runs from -half to +half around the centre cell: a size of 5 gives half 2 and 5
  // columns, and so does a size of 4.
  const int hx = static_cast<int>(vSize.x * 0.5f);
  const int hz = static_cast<int>(vSize.z * 0.5f);
  int count = 0;
  long long sum = 0;
  for (int x = cell.x - hx; x <= cell.x + hx; ++x) {
    for (int z = cell.z - hz; z <= cell.z + hz; ++z) {
      const int h = map->GetHeight(x, z);
      if (h > 0) {
        ++count;
        sum += h;
      }
    }
  }
  if (count == 0) return 0;
  // Heights 10, 10, 10, 2 and 0 give 32 / 4 = 8; the second pass then keeps the three 10s and
  // returns 10, so a low column at the edge does not pull the unit down.
  const long long mean = sum / count;
  int high = 0;
  long long highSum = 0;
  for (int x = cell.x - hx; x <= cell.x + hx; ++x) {
    for (int z = cell.z - hz; z <= cell.z + hz; ++z) {
      const int h = map->GetHeight(x, z);
      if (h >= mean) {
        ++high;
        highSum += h;
      }
    }
  }
  return high == 0 ? 0 : static_cast<int>(highSum / high);
}

engine::Routine ZRAIObject::ICheckHeight() {
  for (;;) {
    const Vec3 pos = GetPosition();
    const int h = GetAreaHeight(m_vSize, pos);
    transform().setPosition({pos.x, static_cast<float>(h), pos.z});
    co_await engine::seconds(1.0f);
  }
}

// Stopping first keeps a repeated AiAttach from leaving two loops running on one unit.
void ZRAIObject::StartCheckHeight() {
  stopRoutine("ICheckHeight");
  startRoutine(ICheckHeight(), "ICheckHeight");
}
