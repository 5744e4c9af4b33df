/*
 * Makes a user's ship an AI opponent that fights the hero only once provoked. The hero's first hit
 * does no damage but schedules BeginPVP, which names the hero as the AI's enemy; later hits count
 * while the AI has an enemy.
 */
#include "net/users/ZRCollectUser.hpp"

#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "world/ship/ZRHero.hpp"

void ZRCollectUser::Create(int nID) {
  ZRUser::Create(nID);
  UserType(ZREnum::USERTYPE::COLLECTUSER);
}

void ZRCollectUser::ReceiveEnd() {
  ZRAIEntity* ai = object().getComponent<ZRAIEntity>();
  // An existing component is reused, so a repeated call only sets the values again.
  if (ai == nullptr) ai = &object().addComponent<ZRAIEntity>();
  ai->m_fCooltime = 1.0f;
  ai->m_fSightRange = 128.0f;
  ai->m_Range = 64.0f;
  ai->m_Speed = 12.0f;
  ai->m_bFirstAttack = false;
  ai->m_szEnmeyTag = "Hero";
}

int ZRCollectUser::ChangeItem(int nID) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr) return nID;
  const ZRStruct::GITEMDATA item = data->GetItemData(nID);
  if (item.type != "weapon") return nID;
  // A weapon is exchanged for the "weapon_speed" one of its level; 0 means there is none, and the
  // original id is kept.
  const int swapped = data->GetWeaponItem("weapon_speed", item.level);
  return swapped != 0 ? swapped : nID;
}

bool ZRCollectUser::Hit(ZRObject* kKiller, const engine::Vec3& vPos, const engine::Vec3& vNormal,
                        const engine::Vec3& vExPos, int fBlockCount, float fPower, float fRadius, float fUpPower,
                        int nDamage, const std::string& szTag) {
  ZRAIEntity* ai = object().getComponent<ZRAIEntity>();
  // Hits by others skip this gate and go straight to ZRUser::Hit.
  if (kKiller != nullptr && kKiller == ZRHero::Instance() && ai != nullptr) {
    if (!m_beginWar) {
      // Set before the delay runs out, so further hits cannot schedule a second start.
      m_beginWar = true;
      callLater([this] { BeginPVP(); }, kWarDelay, "BeginPVP");
      return false;
    }
    if (ai->GetEnemy() == nullptr) return false;
  }
  ZRUser::Hit(kKiller, vPos, vNormal, vExPos, fBlockCount, fPower, fRadius, fUpPower, nDamage, szTag);
  return true;
}

void ZRCollectUser::BeginPVP() {
  ZRAIEntity* ai = object().getComponent<ZRAIEntity>();
  if (ai == nullptr) return;
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice("전투가 시작 되었습니다!");
  ai->SetEnemy(ZRHero::Instance());
}
