/*
 * Fills the reward slot, puts the item into the mining bag and opens the popup with a timed close.
 */
#include "dialogs/RewardKillDlg.hpp"

#include "dialogs/TempInvenDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"

void RewardKillDlg::Show(std::int32_t nItem, std::int32_t nCount, CBClose Function) {
  // Replaces the action left by an earlier Show.
  CloseFuction = std::move(Function);
  if (ItemInfoSlot* slot = m_kInfoSlot.get()) {
    slot->m_nItem = nItem;
    slot->m_nCount = nCount;
    slot->UpdateData();
    slot->object().setActive(true);
  }
  if (engine::SceneObject* ticket = m_gTicket.get()) ticket->setActive(false);
  // Without a bag the popup still opens; the lost item is only logged.
  if (TempInvenDlg* bag = TempInvenDlg::Instance()) {
    bag->AddItem(nItem);
    bag->UpdateData();
  } else {
    engine::log::warn("RewardKillDlg: no mining bag; item " + std::to_string(nItem) + " is not kept");
  }
  Open();
  callLater([this] { Close(); }, kShowTime, "Close");
}
