/*
 * Keeps the locks of the shape buttons in step with the profile and takes the block price of a
 * shape. A purchase goes through IsBuyable, then PayBlocks, then the profile's update and
 * RefreshAll; the shop calls the same static steps, so block payments follow one set of rules.
 * PayBlocks returns true once the price is settled, and on false the caller must unlock nothing.
 */
#include "dialogs/edit/ShapeSlot.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/edit/ShapeShopDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/edit/EditInvenDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

void Toast(const std::string& text) {
  // The notice service is optional; without it the text goes to the log.
  if (ZRGlobal::g_kServices.ShowNotice) {
    ZRGlobal::g_kServices.ShowNotice(text);
  } else {
    engine::log::warn("ShapeSlot: no toast for \"" + text + "\"");
  }
}

}  // namespace

void ShapeSlot::UpdateData() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // Number 0 stands for no shape, so the lock is left as it is.
  if (profile == nullptr || number == 0) return;
  if (engine::SceneObject* lock = m_kLock.get()) lock->setActive(!profile->GetShape(number));
}

void ShapeSlot::OnShape() {
  if (ShapeShopDlg* shop = ShapeShopDlg::Instance()) {
    shop->Open();
  } else {
    engine::log::warn("ShapeSlot: no shape shop to open");
  }
}

void ShapeSlot::_Buy() {
  if (!IsBuyable(number)) return;
  const ZRTableManager* tables = ZRTableManager::Instance();
  const ZRTableManager::ZRLoadCSV* sheet = tables != nullptr ? tables->GetTable(kShapeSheet) : nullptr;
  // The row is checked before its price is read, so a missing row ends the purchase instead of
  // supplying a price.
  if (sheet == nullptr || !sheet->m_mkData.contains(number)) {
    engine::log::warn("ShapeSlot: the shape sheet has no row " + std::to_string(number) + "; nothing bought");
    return;
  }
  const int nCount = sheet->GetInt(number, "Price");
  const int nItem = sheet->GetInt(number, "ItemID");
  if (!PayBlocks(nItem, nCount)) return;
  if (ZRHeroManager* profile = ZRHeroManager::Instance()) profile->UpdateShape(number);
  RefreshAll();
}

bool ShapeSlot::IsBuyable(int nShape) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) {
    engine::log::warn("ShapeSlot: no profile to hold shape " + std::to_string(nShape));
    return false;
  }
  // Checked before GetShape, so the profile is asked here about shapes 1 to SHAPECOUNT and no
  // others.
  if (nShape < 1 || nShape > ZRHeroManager::SHAPECOUNT) {
    engine::log::warn("ShapeSlot: there is no shape " + std::to_string(nShape) + " to buy");
    return false;
  }
  if (profile->GetShape(nShape)) {
    engine::log::info("ShapeSlot: shape " + std::to_string(nShape) + " is owned already; nothing paid");
    return false;
  }
  return true;
}

bool ShapeSlot::PayBlocks(int nItem, int nCount) {
  // A negative count would pass the held check below, as 0 < -5 is false, and reach the calls that
  // take items.
  if (nCount < 0) {
    engine::log::warn("ShapeSlot: a block price of " + std::to_string(nCount) + " is refused");
    return false;
  }
  const GameEdit* edit = GameEdit::Instance();
  EditInvenDlg* palette = EditInvenDlg::Instance();
  ZRInvenManager* inven = ZRInvenManager::Instance();
  // During an editing visit the palette is the working copy; the inventory is rebuilt from it.
  const bool bEditing = edit != nullptr && edit->IsShow();
  if (bEditing && palette == nullptr) {
    engine::log::warn("ShapeSlot: the editor is shown without its palette; nothing paid");
    return false;
  }
  if (!bEditing && inven == nullptr) {
    engine::log::warn("ShapeSlot: no inventory to pay from");
    return false;
  }
  const int nHeld = bEditing ? palette->GetItemCount(nItem) : inven->GetItemTotalCount(nItem);
  if (nHeld < nCount) {
    Toast(kShortBlocks);
    return false;
  }
  if (nCount == 0) return true;
  if (bEditing) palette->TakeItem(nItem, nCount);
  // While editing, the palette decides and the inventory follows as far as it can: for a price of
  // 10 with 12 in the palette and 4 in the inventory, 2 and 0 remain. Outside editing the held
  // check makes the minimum equal to nCount.
  if (inven != nullptr) inven->DelItem(nItem, std::min(nCount, inven->GetItemTotalCount(nItem)));
  return true;
}

void ShapeSlot::RefreshAll() {
  std::vector<ShapeSlot*> slots;
  const auto collect = [&slots](const engine::SceneObject& root) {
    for (ShapeSlot* slot : root.getComponentsInChildren<ShapeSlot>(true)) {
      // The search keeps a button found under both roots from being updated twice.
      if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
    }
  };
  if (const EditInvenDlg* palette = EditInvenDlg::Instance()) collect(palette->object());
  if (const GameEdit* edit = GameEdit::Instance()) collect(edit->object());
  for (ShapeSlot* slot : slots) slot->UpdateData();
}
