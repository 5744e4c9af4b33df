#pragma once
// UpgradeSlot: one row of the upgrade page's list (row r stands for slot r + 1 of the page's tab).
// It shows the tab's content group with the slot's levels, values, prices and fill bars, locks a
// slot not owned yet, raises levels through the page's gold and jewel steps and unlocks slots
// for gems. Main thread only.

#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/list/SlotItemUI.hpp"

class UpgradeSlot : public SlotItemUI {
 public:
  static constexpr float kLevelTextTime = 1.0f;  // seconds the raised level floats

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gLock;               // lock overlay of a slot not owned yet
  std::vector<engine::Ref<engine::SceneObject>> m_gInfo;  // 0 weapon, 1 booster, 2 capacity, 3 inventory
  engine::Ref<engine::ui::Text> m_ktitle;
  std::vector<engine::Ref<engine::ui::Image>> m_kSlider;  // fills: 0 damage, 1 range, 2 speed, 3 booster, 5 capacity
  engine::Ref<engine::ui::TextureImage> m_kWeapon;        // the weapon's picture
  engine::Ref<engine::ui::Text> m_WeaponDamageLv;
  engine::Ref<engine::ui::Text> m_WeaponDamageVal;
  engine::Ref<engine::ui::Text> m_WeaponDamageVal2;
  engine::Ref<engine::ui::Text> m_WeaponDamagePrice;
  engine::Ref<engine::ui::Text> m_WeaponSpeedLv;
  engine::Ref<engine::ui::Text> m_WeaponSpeedVal;
  engine::Ref<engine::ui::Text> m_WeaponSpeedVal2;
  engine::Ref<engine::ui::Text> m_WeaponSpeedPrice;
  engine::Ref<engine::ui::Text> m_WeaponRangeLv;
  engine::Ref<engine::ui::Text> m_WeaponRangeVal;
  engine::Ref<engine::ui::Text> m_WeaponRangeVal2;
  engine::Ref<engine::ui::Text> m_WeaponRangePrice;
  engine::Ref<engine::ui::Text> m_AirBlockLv;
  engine::Ref<engine::ui::Text> m_AirBlockVal;
  engine::Ref<engine::ui::Text> m_AirBlockVal2;
  engine::Ref<engine::ui::Text> m_AirBlockPrice;
  engine::Ref<engine::ui::Text> m_InvenSlotLv;
  engine::Ref<engine::ui::Text> m_InvenSlotVal;
  engine::Ref<engine::ui::Text> m_InvenSlotVal2;
  engine::Ref<engine::ui::Text> m_InvenSlotPrice;
  engine::Ref<engine::ui::Text> m_BusterLv;
  engine::Ref<engine::ui::Text> m_BusterValue;
  engine::Ref<engine::ui::Text> m_BusterValue2;
  engine::Ref<engine::ui::Text> m_BusterPrice;
  engine::Ref<engine::ui::Text> m_kLockPrice;  // the unlock's gem price

  // The gem price of an unlock (ZRGlobal::WEAPONOPENPRICE).
  int m_nLockPrice() const;

  // The row's binding, then the content of the page's tab for the row's slot; true.
  bool UpdateData() override;

  // Gold buttons: the page's gold step for the row's slot; on success the new level floats over
  // the kind's level text, the kind's quest advances and the row is bound again.
  void OnWeaponDamageUP();
  void OnWeaponRangeUP();
  void OnWeaponSpeedUP();
  void OnBusterUP();
  void OnAirSlotUP();
  void OnInvenSlotUP();
  // Jewel steps, called by the jewel buttons once they have taken the jewels; the same on
  // success.
  void OnWeaponDamageUPbyGem();
  void OnWeaponRangeUPbyGem();
  void OnWeaponSpeedUPbyGem();
  // The unlock button: commits the page, and after its "ok" goes on with _UnLock.
  void OnUnLock();
  // Spends the gems of one more weapon (tab 0) or booster (tab 1) slot while fewer are owned
  // than configured; the count rises on the spend's "ok".
  void _UnLock();

  // "MAX" when the level equals the kind's cap, else "Lv. " and the level.
  static std::string GetDamageLevel(int level);
  static std::string GetRangeLevel(int level);
  static std::string GetSpeedLevel(int level);
  static std::string GetBusterLevel(int level);
  static std::string GetSlotLevel(int level);
  static std::string GetBusterRLLevel(int level);
  static std::string GetInvenSlotLevel(int level);

  // Reply handlers: on "ok" the wallet from "Coins"; the profile's weapon slots from
  // "WeaponSlot"; its booster slots from "BusterSlot" (the last two bind the row again and log
  // "shop fail!!" for another result).
  void ReceiveCoin(const engine::Json& JData);
  void ReceiveWeaponSlot(const engine::Json& JData);
  void ReceiveBusterSlot(const engine::Json& JData);

  // The fill of a level: ((level - 1) mod 8 + 1) / 8, a full bar at a jewel step, 0 for level 0.
  static float GetFill(int level);

 private:
  // Shows content group n and hides the others (all for -1).
  void ShowGroup(int n);
  void SetFill(int n, float fAmount);
  void Raised(engine::ui::Text* kLevelText, int nLevel, int nQuest);
  void UnLocked(bool bWeapon, const engine::Json& jData);
  void BindWeapon(int nSlot);
  void BindBuster(int nSlot);
  void BindAirSlot();
  void BindLock(int nOwned, int nSlot);
};
