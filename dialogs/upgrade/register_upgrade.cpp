/*
 * Enters the upgrade page, its list rows, the jewel buttons and the enchant choice window into the
 * engine's type registry, so that their fields and methods can be reached by name. Every entry
 * pairs a string with a member pointer. The compiler checks the pointer but not the string, so a
 * misspelt name still builds and a renamed C++ member leaves its registered name as it was. The
 * code keeps no state of its own; everything goes into the registry passed in.
 */
#include "dialogs/UpgradeDlg.hpp"
#include "dialogs/register_parts.hpp"
#include "dialogs/upgrade/JewelSlotBtn.hpp"
#include "dialogs/upgrade/SelectEnchantDlg.hpp"
#include "dialogs/upgrade/UpgradeSlot.hpp"
#include "engine/scene/type_registry.hpp"
#include "ui/framework/register_window.hpp"
#include "ui/list/SlotItemUI.hpp"

namespace dialogs {

// Each type is one chained statement that opens with the call naming the type. A new entry belongs
// before the semicolon that ends its type's chain.
void registerUpgrades(engine::TypeRegistry& r) {
  // m_nGold is a pair of overloads, a const getter and a setter taking std::int32_t, so its
  // address alone is ambiguous; the casts pick one of each. IChoboRun goes in through routine, not
  // message like the methods before it.
  registerPage<UpgradeDlg>(r, "UpgradeDlg")
      .field("m_kTip", &UpgradeDlg::m_kTip)
      .field("m_bBeginerCheck", &UpgradeDlg::m_bBeginerCheck)
      .field("m_nGold", static_cast<std::int32_t (UpgradeDlg::*)() const>(&UpgradeDlg::m_nGold),
             static_cast<void (UpgradeDlg::*)(std::int32_t)>(&UpgradeDlg::m_nGold))
      .field("m_nLevel_Damage", &UpgradeDlg::m_nLevel_Damage)
      .field("m_nLevel_Range", &UpgradeDlg::m_nLevel_Range)
      .field("m_nLevel_Speed", &UpgradeDlg::m_nLevel_Speed)
      .field("m_nLevel_Buster", &UpgradeDlg::m_nLevel_Buster)
      .field("m_nLevel_AirSlot", &UpgradeDlg::m_nLevel_AirSlot)
      .field("m_nLevel_Inven", &UpgradeDlg::m_nLevel_Inven)
      // Scene buttons and the other pages' calls.
      .message("Show", &UpgradeDlg::Show)
      .message("OnWeapon", &UpgradeDlg::OnWeapon)
      .message("OnBuster", &UpgradeDlg::OnBuster)
      .message("OnBlockExpend", &UpgradeDlg::OnBlockExpend)
      .message("OnInvenExpend", &UpgradeDlg::OnInvenExpend)
      .message("BeginerShow", &UpgradeDlg::BeginerShow)
      .message("CheckBeginer", &UpgradeDlg::CheckBeginer)
      .message("__BeginGamePlay2", &UpgradeDlg::__BeginGamePlay2)
      .routine("IChoboRun", &UpgradeDlg::IChoboRun);

  // The base call records that the row derives from SlotItemUI. m_gInfo and m_kSlider are entered
  // as whole vectors whose positions carry meaning: fill 3 is the booster and fill 5 the capacity,
  // so inserting or reordering elements changes which bar a level drives. Damage, range and speed
  // have both a gold and a byGem message; booster, air slot and inventory have the gold one alone.
  r.component<UpgradeSlot>("UpgradeSlot")
      .base<SlotItemUI>()
      .field("m_gLock", &UpgradeSlot::m_gLock)
      .field("m_gInfo", &UpgradeSlot::m_gInfo)
      .field("m_ktitle", &UpgradeSlot::m_ktitle)
      .field("m_kSlider", &UpgradeSlot::m_kSlider)
      .field("m_kWeapon", &UpgradeSlot::m_kWeapon)
      .field("m_WeaponDamageLv", &UpgradeSlot::m_WeaponDamageLv)
      .field("m_WeaponDamageVal", &UpgradeSlot::m_WeaponDamageVal)
      .field("m_WeaponDamageVal2", &UpgradeSlot::m_WeaponDamageVal2)
      .field("m_WeaponDamagePrice", &UpgradeSlot::m_WeaponDamagePrice)
      .field("m_WeaponSpeedLv", &UpgradeSlot::m_WeaponSpeedLv)
      .field("m_WeaponSpeedVal", &UpgradeSlot::m_WeaponSpeedVal)
      .field("m_WeaponSpeedVal2", &UpgradeSlot::m_WeaponSpeedVal2)
      .field("m_WeaponSpeedPrice", &UpgradeSlot::m_WeaponSpeedPrice)
      .field("m_WeaponRangeLv", &UpgradeSlot::m_WeaponRangeLv)
      .field("m_WeaponRangeVal", &UpgradeSlot::m_WeaponRangeVal)
      .field("m_WeaponRangeVal2", &UpgradeSlot::m_WeaponRangeVal2)
      .field("m_WeaponRangePrice", &UpgradeSlot::m_WeaponRangePrice)
      .field("m_AirBlockLv", &UpgradeSlot::m_AirBlockLv)
      .field("m_AirBlockVal", &UpgradeSlot::m_AirBlockVal)
      .field("m_AirBlockVal2", &UpgradeSlot::m_AirBlockVal2)
      .field("m_AirBlockPrice", &UpgradeSlot::m_AirBlockPrice)
      .field("m_InvenSlotLv", &UpgradeSlot::m_InvenSlotLv)
      .field("m_InvenSlotVal", &UpgradeSlot::m_InvenSlotVal)
      .field("m_InvenSlotVal2", &UpgradeSlot::m_InvenSlotVal2)
      .field("m_InvenSlotPrice", &UpgradeSlot::m_InvenSlotPrice)
      .field("m_BusterLv", &UpgradeSlot::m_BusterLv)
      .field("m_BusterValue", &UpgradeSlot::m_BusterValue)
      .field("m_BusterValue2", &UpgradeSlot::m_BusterValue2)
      .field("m_BusterPrice", &UpgradeSlot::m_BusterPrice)
      .field("m_kLockPrice", &UpgradeSlot::m_kLockPrice)
      .message("OnWeaponDamageUP", &UpgradeSlot::OnWeaponDamageUP)
      .message("OnWeaponRangeUP", &UpgradeSlot::OnWeaponRangeUP)
      .message("OnWeaponSpeedUP", &UpgradeSlot::OnWeaponSpeedUP)
      .message("OnBusterUP", &UpgradeSlot::OnBusterUP)
      .message("OnAirSlotUP", &UpgradeSlot::OnAirSlotUP)
      .message("OnInvenSlotUP", &UpgradeSlot::OnInvenSlotUP)
      .message("OnWeaponDamageUPbyGem", &UpgradeSlot::OnWeaponDamageUPbyGem)
      .message("OnWeaponRangeUPbyGem", &UpgradeSlot::OnWeaponRangeUPbyGem)
      .message("OnWeaponSpeedUPbyGem", &UpgradeSlot::OnWeaponSpeedUPbyGem)
      .message("OnUnLock", &UpgradeSlot::OnUnLock)
      .message("_UnLock", &UpgradeSlot::_UnLock);

  // c_gLock and j_gLock differ only in their first letter, so pairing one's string with the
  // other's pointer would still compile.
  r.component<JewelSlotBtn>("JewelSlotBtn")
      .field("m_kJwImage", &JewelSlotBtn::m_kJwImage)
      .field("m_kCounttext", &JewelSlotBtn::m_kCounttext)
      .field("m_kJewelCount", &JewelSlotBtn::m_kJewelCount)
      .field("m_gArrow", &JewelSlotBtn::m_gArrow)
      .field("m_Btn", &JewelSlotBtn::m_Btn)
      .field("c_gLock", &JewelSlotBtn::c_gLock)
      .field("j_gLock", &JewelSlotBtn::j_gLock)
      .message("OnClick", &JewelSlotBtn::OnClick);

  // registerWindow, like registerPage above, hands back the builder, so entries chain on as they
  // do after component.
  registerWindow<SelectEnchantDlg>(r, "SelectEnchantDlg")
      .message("OnHP", &SelectEnchantDlg::OnHP)
      .message("OnAttack", &SelectEnchantDlg::OnAttack);
}

}  // namespace dialogs
