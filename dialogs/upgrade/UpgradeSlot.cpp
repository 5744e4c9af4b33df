#include "dialogs/upgrade/UpgradeSlot.hpp"

#include <string>

#include "dialogs/UpgradeDlg.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/effects/ZRDemageManager.hpp"

namespace {

constexpr float kLevelTextTime = 1.0f;  // seconds the raised level floats

}  // namespace

void UpgradeSlot::Raised(engine::ui::Text* kLevelText, int nLevel) {
  if (ZRDemageManager* texts = ZRDemageManager::Instance(); texts != nullptr && kLevelText != nullptr) {
    texts->ShowNumText(&kLevelText->object(), "Lv." + std::to_string(nLevel), kLevelTextTime);
  }
  UpdateData();
}

void UpgradeSlot::OnWeaponDamageUPbyGem() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  if (page == nullptr || !page->AddData_DamagebyGem(m_nNumber + 1, level)) return;
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendFirstData(4);
  Raised(m_WeaponDamageLv.get(), level);
}

void UpgradeSlot::OnWeaponRangeUPbyGem() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  if (page == nullptr || !page->AddData_RangebyGem(m_nNumber + 1, level)) return;
  Raised(m_WeaponRangeLv.get(), level);
}

void UpgradeSlot::OnWeaponSpeedUPbyGem() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  if (page == nullptr || !page->AddData_SpeedbyGem(m_nNumber + 1, level)) return;
  Raised(m_WeaponSpeedLv.get(), level);
}
