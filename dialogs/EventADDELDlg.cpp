/*
 * Offers the ad removal at its store price and runs the caller's action when the window closes.
 * Buying closes the window at once, so that action does not wait for the payment; the result
 * arrives later and is told by a toast.
 */
#include "dialogs/EventADDELDlg.hpp"

#include <string>
#include <utility>

#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRCashManager.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

constexpr std::int32_t kStoreCoin = 4;  // ValueUI::g_nCoinType of a store product

void Toast(const std::string& text) {
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice(text);
}

}  // namespace

void EventADDELDlg::Show(CBClose _cbclose) {
  _CBclose_ = std::move(_cbclose);
  Open();
}

void EventADDELDlg::Open() {
  ValueUI::g_nCoinType = kStoreCoin;
  const ZRArrayManager* arrays = ZRArrayManager::Instance();
  ValueUI::g_szPrice = arrays != nullptr ? arrays->GetPrice("tier1") : std::string();
  if (engine::ui::Text* price = m_kPrice.get()) price->setText(ValueUI::g_szPrice);
  WindowUI<EventADDELDlg>::Open();
}

void EventADDELDlg::OnBuy() {
  if (ZRCashManager* cash = ZRCashManager::Instance()) {
    // Captures nothing of the window, which is already closing when the result comes.
    cash->ADDelBuy_50([](bool bSuccess) {
      if (!bSuccess) {
        Toast("결제를 실패하였습니다!");
        return;
      }
      if (ZRSocketManager* link = ZRSocketManager::Instance()) link->UpdateUser("AdDel", "1");
      if (ZRHeroManager* hero = ZRHeroManager::Instance()) hero->m_bAdDel = true;
      Toast("결제를 하였습니다!");
    });
  }
  Close();
}

void EventADDELDlg::Close() {
  WindowUI<EventADDELDlg>::Close();
  // Moved out and cleared before the call, so an action that calls Show again keeps its new
  // action, and a second Close runs nothing.
  CBClose fn = std::move(_CBclose_);
  _CBclose_ = nullptr;
  if (fn) fn();
}
