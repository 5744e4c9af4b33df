/*
 * Drives the jewel button of an upgrade line: it works out which line it belongs to, compares
 * jewels needed with jewels owned, and pays for a jewel step. A routine started on enabling
 * refreshes the display at a fixed interval and stores whether the next step is a jewel step; a
 * click acts on that stored flag. Paying removes the jewels from the inventory and then calls the
 * matching gem upgrade on the UpgradeSlot above, which raises the level through the upgrade page.
 */
#include "dialogs/upgrade/JewelSlotBtn.hpp"

#include "dialogs/UpgradeDlg.hpp"
#include "dialogs/inventory/ItemHelpDlg.hpp"
#include "dialogs/upgrade/UpgradeSlot.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRInvenManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

const char* const kJewelTable = "무기업그레이드 - 보석";

void SetActive(const engine::Ref<engine::SceneObject>& o, bool bActive) {
  if (engine::SceneObject* p = o.get()) p->setActive(bActive);
}

}  // namespace

// Integer division groups the levels by eight: levels 1 to 8 read row 1, and 9 to 16 read row 2.
// Level 0 also gives row 1, because -1 / 8 truncates to 0.
int JewelSlotBtn::GetNeedCount(int nLevel) {
  const ZRTableManager* tables = ZRTableManager::Instance();
  if (tables == nullptr) return 0;
  return tables->GetTableInt(kJewelTable, "개수", (nLevel - 1) / 8 + 1);
}

// Level 8 gives 7 % 8 = 7 and is a jewel step; level 9 gives 8 % 8 = 0 and is not.
bool JewelSlotBtn::IsJewelStep(int nLevel) { return nLevel > 0 && (nLevel - 1) % 8 == 7; }

// Rows count from 0 and slots from 1, so row number 2 is slot 3; a button with no row above it
// counts as slot 1.
int JewelSlotBtn::Slot() const {
  const UpgradeSlot* row = object().getComponentInParent<UpgradeSlot>(true);
  return row != nullptr ? row->m_nNumber + 1 : 1;
}

// Renaming the grandparent object in the scene changes the result: a name other than these three
// leaves the item at 0, which OnJewel treats as nothing to buy. Without the page the level is 0.
JewelSlotBtn::Kind JewelSlotBtn::GetKind() const {
  const engine::SceneObject* parent = object().parent();
  const engine::SceneObject* grand = parent != nullptr ? parent->parent() : nullptr;
  const std::string name = grand != nullptr ? grand->name() : std::string();
  const UpgradeDlg* page = UpgradeDlg::Instance();
  const int slot = Slot();
  Kind k;
  if (name == "Damage") {
    k = {38, "gem_4", page != nullptr ? page->GetWeaponDamageLevel(slot) : 0};
  } else if (name == "Range") {
    k = {39, "gem_5", page != nullptr ? page->GetWeaponRangeLevel(slot) : 0};
  } else if (name == "Speed") {
    k = {81, "gem_2", page != nullptr ? page->GetWeaponSpeedLevel(slot) : 0};
  }
  return k;
}

void JewelSlotBtn::onEnable() {
  const UpgradeDlg* page = UpgradeDlg::Instance();
  // An enable that comes while the page is not showing starts no refresh.
  if (page != nullptr && page->IsShow()) startRoutine(IRefresh(), "IRefresh");
}

engine::Routine JewelSlotBtn::IRefresh() {
  while (true) {
    // The wait comes first, so the first refresh follows one interval after enabling.
    co_await engine::seconds(kRefreshTime);
    UpdateData();
  }
}

void JewelSlotBtn::UpdateData() {
  const Kind k = GetKind();
  // An unknown line keeps its present icon.
  if (k.nItem != 0) {
    if (engine::ui::Image* icon = m_kJwImage.get()) {
      ZRResourceManager* res = ZRResourceManager::Instance();
      icon->sprite = res != nullptr ? res->GetSprite(k.szSprite) : nullptr;
    }
  }
  const int need = GetNeedCount(k.nLevel);
  const ZRInvenManager* inven = ZRInvenManager::Instance();
  const int owned = inven != nullptr && k.nItem != 0 ? inven->GetItemTotalCount(k.nItem) : 0;
  // Both numbers turn red while too few jewels are owned; owning exactly the number needed is
  // enough for white.
  const engine::Color colour = owned < need ? engine::Color::red() : engine::Color::white();
  for (const auto& ref : {m_kCounttext, m_kJewelCount}) {
    if (engine::ui::Text* t = ref.get()) t->color = colour;
  }
  if (engine::ui::Text* t = m_kCounttext.get()) t->setText(std::to_string(need));
  if (engine::ui::Text* t = m_kJewelCount.get()) t->setText(std::to_string(owned));
  const bool step = IsJewelStep(k.nLevel);
  SetActive(c_gLock, step);
  SetActive(j_gLock, !step);
  // The marker stands for a jewel step that can be paid now.
  SetActive(m_gArrow, step && owned >= need);
  // OnClick reads this flag, so it must follow the same level as the locks set above.
  m_bUpgrade8 = step;
}

// Until the first refresh the flag is false, and a click goes to the gold button.
void JewelSlotBtn::OnClick() {
  if (m_bUpgrade8) {
    OnJewel();
  } else if (ZRButton* btn = m_Btn.get()) {
    btn->OnClickEvent();
  }
}

void JewelSlotBtn::OnJewel() {
  // Level, need and stock are read afresh here and not taken from the texts on display.
  const Kind k = GetKind();
  if (k.nItem == 0) return;
  ZRInvenManager* inven = ZRInvenManager::Instance();
  const int need = GetNeedCount(k.nLevel);
  const int owned = inven != nullptr ? inven->GetItemTotalCount(k.nItem) : 0;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const std::string title = ZRLib::Localize(data != nullptr ? data->GetItemData(k.nItem).m_szTitle : std::string());
  // With 3 needed and 2 owned, the hint window opens and no jewel is spent.
  if (owned < need) {
    if (ItemHelpDlg* help = ItemHelpDlg::Instance()) {
      help->Show(k.nItem, engine::text::format(ZRLib::Localize("[{0}]가 [{1}] 필요합니다!"), {title, std::to_string(need)}),
                 "멀티맵에서 구할 수 있습니다!", nullptr);
    } else {
      engine::log::warn("ItemHelpDlg: no hint window for jewel " + std::to_string(k.nItem));
    }
    return;
  }
  if (inven == nullptr) return;
  // Jewels are taken only where the level can be raised.
  UpgradeSlot* row = object().getComponentInParent<UpgradeSlot>(true);
  // Both are checked before DelItem: without a row there is nothing to call, and without the page
  // the row's gem upgrades return at once.
  if (row == nullptr || UpgradeDlg::Instance() == nullptr) {
    engine::log::warn("JewelSlotBtn: no upgrade row above '" + object().name() + "'");
    return;
  }
  inven->DelItem(k.nItem, need);
  // The item number tells the lines apart: 38 is damage, 39 range, and the remaining kind is
  // speed.
  if (k.nItem == 38) {
    row->OnWeaponDamageUPbyGem();
  } else if (k.nItem == 39) {
    row->OnWeaponRangeUPbyGem();
  } else {
    row->OnWeaponSpeedUPbyGem();
  }
}
