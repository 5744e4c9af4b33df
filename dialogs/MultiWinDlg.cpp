#include "dialogs/MultiWinDlg.hpp"

#include "foundation/scene/ZRResourceManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

constexpr float kShowTime = 2.0f;  // seconds before the popup closes itself
constexpr int kFirstUse = 5;       // the first-use report of this popup

}  // namespace

void MultiWinDlg::Show(CBClose Function) {
  CloseFuction = std::move(Function);
  Open();
  if (engine::ui::TextureImage* image = m_kItem.get()) {
    if (ZRResourceManager* resources = ZRResourceManager::Instance()) image->texture = resources->GetItemIcon(kTicketItem);
  }
  callLater([this] { Close(); }, kShowTime, "Close");
}

void MultiWinDlg::Close() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr || !profile->m_bFirstData[kFirstUse]) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendFirstData(kFirstUse);
  }
  WindowUI<MultiWinDlg>::Close();
}
