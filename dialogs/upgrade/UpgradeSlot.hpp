#pragma once
// UpgradeSlot: one row of the upgrade page's list (row r stands for slot r + 1). What stands so
// far: the weapon level texts and the jewel steps the row's jewel buttons call once they have
// taken the jewels; the gold buttons, the unlock and the row's own refresh come with the page.
// Main thread only.

#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/list/SlotItemUI.hpp"

class UpgradeSlot : public SlotItemUI {
 public:
  engine::Ref<engine::ui::Text> m_WeaponDamageLv;
  engine::Ref<engine::ui::Text> m_WeaponSpeedLv;
  engine::Ref<engine::ui::Text> m_WeaponRangeLv;

  // Raise the slot's level through the page's jewel step; on success "Lv." and the new level
  // float over the kind's level text and the row is bound again.
  void OnWeaponDamageUPbyGem();
  void OnWeaponRangeUPbyGem();
  void OnWeaponSpeedUPbyGem();

 private:
  void Raised(engine::ui::Text* kLevelText, int nLevel);
};
