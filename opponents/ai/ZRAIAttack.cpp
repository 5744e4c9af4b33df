// The attack nodes and the interpreter's shots: at the enemy, at the target cell, and bombs on
// it, all behind the one time stamp that shots and bombs share.
#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/ai/ZRAIHelpers.hpp"
#include "world/object/ZRObject.hpp"

void ZRAIEntity::_Shoot() { Shoot(m_gEnemy.get()); }

// Whether the cooldown has passed is not tested here; a script asks that first through
// Func_Attack_YES. A global attack stop, a null enemy or one with no HP left ends the call before
// any field changes.
void ZRAIEntity::Shoot(ZRObject* kEnemy) {
  if (ZRGlobal::g_bStopAIAttack || kEnemy == nullptr || kEnemy->GetHP() <= 0) return;
  m_gEnemy = kEnemy;
  m_vTarget = kEnemy->GetPosition();
  m_fShoottime = zrai::Clock();
  // The time stamp is already set here, so the cooldown restarts even when no firing object is
  // found.
  ZRObject* unit = Shooter();
  if (unit == nullptr) return;
  // The ID is read before the shot, so the announcement below does not touch the enemy again after
  // AIShoot.
  const int target = kEnemy->m_nID;
  unit->AIShoot(true, kEnemy);
  if (g_kServices.SendShoot) g_kServices.SendShoot(unit->m_nID, target, 0);
}

void ZRAIEntity::_TargetBlockShoot() {
  // The zero vector means "no target cell"; Func_Block_YES writes it when the cell is gone.
  if (m_vTargetBlockPos == engine::Vec3{}) return;
  m_fShoottime = zrai::Clock();
  ZRObject* unit = Shooter();
  if (unit == nullptr) return;
  const engine::Vec3 cell = m_vTargetBlockPos;
  unit->AIShootPos(true, cell);
  if (g_kServices.SendShootPOS) g_kServices.SendShootPOS(unit->m_nID, cell, 0);
}

void ZRAIEntity::_TargetBlockBoomShoot() {
  if (m_vTargetBlockPos == engine::Vec3{}) return;
  m_fShoottime = zrai::Clock();
  ZRObject* unit = Shooter();
  if (unit == nullptr) return;
  // The bomb is always weapon record 0; only the player's ship carries BombShoot out.
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const ZRStruct::WEAPON bomb = data != nullptr ? data->GetWeapon(0) : ZRStruct::WEAPON{};
  const engine::Vec3 cell = m_vTargetBlockPos;
  unit->BombShoot(cell, bomb.Range, bomb.szmissile);
  if (g_kServices.SendShootPOS) g_kServices.SendShootPOS(unit->m_nID, cell, 0);
}

// Without a parent unit the callback is dropped and never runs.
void ZRAIEntity::TurntoEnmey(const engine::Vec3& vTarget, CallBackFunction callback) {
  if (m_gParent) m_gParent->TurntoEnmey(vTarget, std::move(callback));
}

// The comparison is strict: with the default 3 s and a shot at 10, it is still false at 13.0 and
// true just after. A bomb moves the same stamp, so it holds back shots too.
bool ZRAIEntity::IsCoolTime() const { return zrai::Clock() - m_fShoottime > m_fCooltime; }

bool ZRAIEntity::IsBombCoolTime() const { return zrai::Clock() - m_fShoottime > m_fBoomCooltime; }

// True also when there is no enemy, so it does not prove that one exists. Distance is squared,
// ignores height and runs from the unit's start position: with range 80 the limit is 6400, and an
// enemy 60 and 50 away (6100) is kept.
bool ZRAIEntity::CheckEnmey() {
  ZRObject* enemy = m_gEnemy.get();
  if (enemy == nullptr) return true;
  const engine::Vec3 home = m_gParent ? m_gParent->VStartPos() : engine::Vec3{};
  const engine::Vec3 p = enemy->GetPosition();
  const float d = (p.x - home.x) * (p.x - home.x) + (p.z - home.z) * (p.z - home.z);
  if (d <= m_fSightRange * m_fSightRange && enemy->GetHP() >= 0 && enemy->object().activeInHierarchy() &&
      enemy->m_nRest != 1) {
    return true;
  }
  m_gEnemy = nullptr;
  return false;
}

engine::Routine ZRAIEntity::Func_Attack_YES() {
  co_await engine::nextFrame();
  m_bResult = IsCoolTime();
}

engine::Routine ZRAIEntity::Func_Attack_NO() {
  co_await engine::nextFrame();
  m_bResult = !IsCoolTime();
}

engine::Routine ZRAIEntity::Func_Bomb_YES() {
  co_await engine::nextFrame();
  m_bResult = IsBombCoolTime();
}

engine::Routine ZRAIEntity::Func_Bomb_NO() {
  co_await engine::nextFrame();
  m_bResult = !IsBombCoolTime();
}

// Under way the unit fires a second volley in the same frame.
engine::Routine ZRAIEntity::Func_Attack() {
  co_await engine::nextFrame();
  Shoot(m_gEnemy.get());
  // Shoot tests the enemy again, so one whose HP the first volley brought to 0 gets no second.
  if (m_bMoved) Shoot(m_gEnemy.get());
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_BlockAttack() {
  co_await engine::nextFrame();
  _TargetBlockShoot();
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_Bomb() {
  co_await engine::nextFrame();
  _TargetBlockBoomShoot();
  // A new wait is drawn after each bomb node, even when there was no target cell to bomb.
  m_fBoomCooltime = static_cast<float>(engine::globalRandom().range(1, 4));
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_Enemy_Shoot() {
  co_await engine::nextFrame();
  m_bResult = true;
}
