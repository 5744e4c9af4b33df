/*
 * Pairs each opening's close action with its own timer: Show queues the action and sets the timer,
 * and TimedClose takes the oldest action off. Only a timer that leaves the queue empty closes the
 * window.
 */
#include "dialogs/MultiWinDlg.hpp"

#include "dialogs/TempInvenDlg.hpp"
#include "engine/core/log.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

constexpr int kFirstUse = 5;  // the first-use report of this popup

}  // namespace

void MultiWinDlg::Show(CBClose Function) {
  m_kPending.push_back(std::move(Function));
  Open();
  if (engine::ui::TextureImage* image = m_kItem.get()) {
    if (ZRResourceManager* resources = ZRResourceManager::Instance()) image->texture = resources->GetItemIcon(kTicketItem);
  }
  if (TempInvenDlg* bag = TempInvenDlg::Instance()) {
    bag->AddItem(kTicketItem);
    bag->UpdateData();
  } else {
    engine::log::warn("MultiWinDlg: no mining bag; the ticket is not kept");
  }
  callLater([this] { TimedClose(); }, kShowTime, "TimedClose");
}

void MultiWinDlg::TimedClose() {
  if (m_kPending.empty()) return;
  CBClose fn = std::move(m_kPending.front());
  m_kPending.pop_front();
  // A later opening keeps the window up, and a window closed meanwhile has nothing to close.
  if (!m_kPending.empty() || !IsShow()) {
    if (fn) fn();
    return;
  }
  CloseFuction = std::move(fn);
  Close();
}

void MultiWinDlg::Close() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // A missing profile counts as not yet reported.
  if (profile == nullptr || !profile->m_bFirstData[kFirstUse]) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendFirstData(kFirstUse);
  }
  WindowUI<MultiWinDlg>::Close();
}
