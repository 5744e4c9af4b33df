#include "dialogs/UpgradeDlg.hpp"

#include <algorithm>
#include <utility>

#include "dialogs/DayMissionDlg.hpp"
#include "engine/core/log.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

int LevelOf(const std::array<int, UpgradeDlg::kSlots>& levels, int nSlot) {
  return nSlot >= 1 && nSlot <= UpgradeDlg::kSlots ? levels[static_cast<std::size_t>(nSlot - 1)] : 0;
}

}  // namespace

void UpgradeDlg::m_nGold(std::int32_t value) {
  if (value < _nGold) {
    if (DayMissionDlg* missions = DayMissionDlg::Instance()) {
      missions->CheckUpdate(static_cast<int>(ZREnum::DAYMTYPE::GOLD), _nGold - value);
    }
  }
  _nGold = value;
}

int UpgradeDlg::GetWeaponDamageLevel(int nSlot) const { return LevelOf(m_nLevel_Damage, nSlot); }
int UpgradeDlg::GetWeaponRangeLevel(int nSlot) const { return LevelOf(m_nLevel_Range, nSlot); }
int UpgradeDlg::GetWeaponSpeedLevel(int nSlot) const { return LevelOf(m_nLevel_Speed, nSlot); }
int UpgradeDlg::GetBusterLevel(int nSlot) const { return LevelOf(m_nLevel_Buster, nSlot); }

void UpgradeDlg::LoadData() {
  if (const ZRCoinManager* wallet = ZRCoinManager::Instance()) m_nGold(wallet->GetCoin(ZREnum::COIN::GOLD));
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) return;
  const std::size_t weapons = std::min<std::size_t>(profile->m_kWeaponSlot.size(), kSlots);
  for (std::size_t i = 0; i < weapons; ++i) {
    m_nLevel_Damage[i] = profile->m_kWeaponSlot[i].DamageLv;
    m_nLevel_Range[i] = profile->m_kWeaponSlot[i].RangeLv;
    m_nLevel_Speed[i] = profile->m_kWeaponSlot[i].SpeedLv;
  }
  const std::size_t boosters = std::min<std::size_t>(profile->m_kBusterSlot.size(), kSlots);
  for (std::size_t i = 0; i < boosters; ++i) m_nLevel_Buster[i] = profile->m_kBusterSlot[i];
  m_nLevel_AirSlot = profile->NSlotLevel();
}

void UpgradeDlg::SaveData(std::function<void()> func) {
  if (ZRHeroManager* profile = ZRHeroManager::Instance()) {
    // Entries beyond the page's copies keep what the profile holds.
    const std::size_t weapons = std::min<std::size_t>(profile->m_kWeaponSlot.size(), kSlots);
    for (std::size_t i = 0; i < weapons; ++i) {
      profile->m_kWeaponSlot[i] = {m_nLevel_Damage[i], m_nLevel_Speed[i], m_nLevel_Range[i]};
    }
    const std::size_t boosters = std::min<std::size_t>(profile->m_kBusterSlot.size(), kSlots);
    for (std::size_t i = 0; i < boosters; ++i) profile->m_kBusterSlot[i] = m_nLevel_Buster[i];
    profile->NSlotLevel(m_nLevel_AirSlot);
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) return;
  link->UpdateWeaponSlot(_nGold, [func = std::move(func)](const engine::Json& jData) {
    if (jData.value("Result", std::string()) != "ok") {
      if (ZRDebugManager* debug = ZRDebugManager::Instance()) {
        debug->Log("shop fail!!");
      } else {
        engine::log::info("shop fail!!");
      }
      return;
    }
    if (ZRCoinManager* wallet = ZRCoinManager::Instance()) {
      const auto coins = jData.find("Coins");
      if (coins != jData.end()) wallet->SetData(&*coins);
    }
    if (func) func();
  });
}

bool UpgradeDlg::AddbyGem(std::array<int, kSlots>& levels, int number, int& level) {
  if (number < 1 || number > kSlots) {
    engine::log::warn("UpgradeDlg: no weapon slot " + std::to_string(number) + " on the page");
    return false;
  }
  level = ++levels[static_cast<std::size_t>(number - 1)];
  SaveData(nullptr);
  return true;
}

bool UpgradeDlg::AddData_DamagebyGem(int number, int& level) { return AddbyGem(m_nLevel_Damage, number, level); }
bool UpgradeDlg::AddData_RangebyGem(int number, int& level) { return AddbyGem(m_nLevel_Range, number, level); }
bool UpgradeDlg::AddData_SpeedbyGem(int number, int& level) { return AddbyGem(m_nLevel_Speed, number, level); }
