/*
 * Sells currencies on three tabs, with the current tab in m_nShopType deciding both which rows the
 * list shows and how a row is paid for. A row's button leads to a confirmation, then to _Buy,
 * which reads the selected row and either exchanges gems or starts a store purchase or an advert.
 * The requests to the server end in Reply, which updates the wallet through ReceiveData when the
 * window exists and directly when it does not.
 */
#include "dialogs/shop/CoinShopDlg.hpp"

#include <string>

#include "dialogs/shop/ShopSteps.hpp"
#include "engine/core/log.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/services/ZRCashManager.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr const char* kNoGems = "보석이 부족합니다!";
constexpr const char* kPayFailed = "결제를 실패하였습니다!";

bool IsTab(int nType) { return nType >= CoinShopDlg::kGold && nType <= CoinShopDlg::kTicket; }

// Every exchange's reply goes to the shop's reply step.
void Reply(const engine::Json& jData) {
  // The instance is looked up when the reply arrives, so a window that has gone by then costs only
  // the toast; the wallet is still updated.
  if (CoinShopDlg* shop = CoinShopDlg::Instance()) {
    shop->ReceiveData(jData);
  } else if (ZRSocketManager::IsResultOk(jData)) {
    shopsteps::SetWallet(jData);
  }
}

}  // namespace

void CoinShopDlg::SelectTab(int nType) {
  // Tabs count from 1 and buttons from 0, so kTicket (3) marks button 2. A type of 0 would wrap to
  // a huge index and fail the size test.
  const std::size_t i = static_cast<std::size_t>(nType - 1);
  if (ZRButton* button = i < m_gBtns.size() ? m_gBtns[i].get() : nullptr) {
    button->SetTapSelect();
  } else {
    engine::log::warn("CoinShopDlg: no tab button " + std::to_string(nType));
  }
  // Stored even when the button is missing, so the list and the purchase still follow the
  // requested tab.
  m_nShopType = nType;
}

void CoinShopDlg::Show(int nType) {
  if (!IsTab(nType)) {
    engine::log::warn("CoinShopDlg: no tab " + std::to_string(nType));
    return;
  }
  SelectTab(nType);
  Open();
}

// The window may already be open when a tab is pressed, so the condition is set and the list
// refreshed here explicitly.
void CoinShopDlg::OnShow(int nType) {
  if (!IsTab(nType)) {
    engine::log::warn("CoinShopDlg: no tab " + std::to_string(nType));
    return;
  }
  SelectTab(nType);
  Open();
  SetCondition();
  if (ScrollListUI* list = m_gScrollList.get()) list->UpdateData(nullptr);
}

void CoinShopDlg::SetCondition() {
  if (ScrollListUI* list = m_gScrollList.get()) {
    // The condition selects rows by their "Type" column; the gem tab gives "Type =2".
    list->m_szCondition = "Type =" + std::to_string(m_nShopType);
  } else {
    engine::log::warn("CoinShopDlg: no list for tab " + std::to_string(m_nShopType));
  }
}

void CoinShopDlg::_Open() {
  // Set before the framework's step, so whatever that step loads into the list is already limited
  // to the current tab.
  SetCondition();
  WindowUI<CoinShopDlg>::_Open();
}

void CoinShopDlg::OnButtonClick(int num) {
  WindowUI<CoinShopDlg>::OnButtonClick(num);
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  if (box == nullptr) {
    engine::log::warn("CoinShopDlg: no message box for the purchase question");
    return;
  }
  // The answer can come after the window is gone; the reference then yields null and nothing is
  // bought.
  engine::Ref<CoinShopDlg> self(this);
  box->Show(
      [self] {
        if (CoinShopDlg* shop = self.get()) shop->_Buy();
      },
      nullptr, "구매", "구입하시겠습니까?");
}

void CoinShopDlg::_Buy() {
  const ScrollListUI* list = m_gScrollList.get();
  // -1 stands for no list. The row is read when the player confirms, not when the question is
  // asked.
  const int r = list != nullptr ? list->NCursor() : -1;
  if (list == nullptr || !list->IsData(r)) {
    engine::log::warn("CoinShopDlg: no selected row to buy");
    return;
  }
  const int nPrice = list->GetInt(r, "Price");
  const int nValue = list->GetInt(r, "Value");
  // A negative price would turn the charge into a gain: Exchange sends -nPrice, so -5 would add 5
  // gems. Zero is accepted.
  if (nPrice < 0 || nValue < 0) {
    engine::log::warn("CoinShopDlg: row " + std::to_string(r) + " (price " + std::to_string(nPrice) + ", value " +
                      std::to_string(nValue) + ") is refused");
    return;
  }
  switch (m_nShopType) {
    case kGold:
      Exchange(ZREnum::ToInt(ZREnum::COIN::GOLD), "Gold", nPrice, nValue);
      break;
    case kTicket:
      Exchange(ZREnum::ToInt(ZREnum::COIN::TICKET), "Ticket", nPrice, nValue);
      break;
    case kGem: {
      const int nKind = list->GetInt(r, "코인유형");
      if (nKind == kPayStore) {
        ZRCashManager* store = ZRCashManager::Instance();
        if (store == nullptr) {
          engine::log::warn("CoinShopDlg: no store for the gems");
          return;
        }
        // The amount is captured by value because the store answers later, when another row may be
        // selected. Gems are requested only after a successful payment.
        store->BuyProductID(list->GetString(r, "PID"), [nValue](bool bSuccess) {
          if (!bSuccess) {
            shopsteps::Toast(ZRLib::Localize(kPayFailed));
            return;
          }
          if (ZRSocketManager* link = shopsteps::Link("CoinShopDlg")) link->UpdateUser("SafeUser", "1");
          GrantGems(nValue, "Cash");
        });
      } else if (nKind == kPayAdvert) {
        ZRADManager* ads = ZRADManager::Instance();
        if (ads == nullptr) {
          engine::log::warn("CoinShopDlg: no advert for the gems");
          return;
        }
        // The grant is made from the advert's reward callback, so starting the advert alone gives
        // nothing.
        ads->RewardShow([nValue] { GrantGems(nValue, "AD reward"); });
      } else {
        engine::log::info("CoinShopDlg: gems row " + std::to_string(r) + " has payment kind " + std::to_string(nKind) +
                          "; nothing bought");
      }
      break;
    }
    default:
      engine::log::warn("CoinShopDlg: no tab " + std::to_string(m_nShopType) + " to buy on");
      break;
  }
}

void CoinShopDlg::Exchange(int nCoin, const char* szReport, int nPrice, int nValue) {
  const ZRCoinManager* wallet = ZRCoinManager::Instance();
  // A missing wallet is treated like too few gems, and no request is sent.
  if (wallet == nullptr || wallet->GetCoin(ZREnum::COIN::GEM) < nPrice) {
    shopsteps::Toast(ZRLib::Localize(kNoGems));
    return;
  }
  ZRSocketManager* link = shopsteps::Link("CoinShopDlg");
  if (link == nullptr) return;
  // Both changes travel in one request: a row with price 10 and value 1000 adds 1000 of nCoin and
  // takes 10 gems. The usage report follows only when the call returns true, and does not wait for
  // the reply.
  if (link->UseCoin2(nCoin, nValue, ZREnum::ToInt(ZREnum::COIN::GEM), -nPrice, Reply, "ReceiveData")) {
    link->UseGemShop(szReport, nPrice);
  }
}

void CoinShopDlg::GrantGems(int nValue, const std::string& szName) {
  if (ZRSocketManager* link = shopsteps::Link("CoinShopDlg")) {
    link->UseCoin(ZREnum::ToInt(ZREnum::COIN::GEM), nValue, Reply, szName);
  }
}

void CoinShopDlg::ReceiveData(const engine::Json& jData) {
  if (!ZRSocketManager::IsResultOk(jData)) return;
  shopsteps::SetWallet(jData);
  const ScrollListUI* list = m_gScrollList.get();
  // Without a list the type counts as 0, so the wallet is updated but no toast appears.
  switch (list != nullptr ? list->GetSelectValueInt("Type") : 0) {
    case kGold:
      shopsteps::Toast(ZRLib::Localize("골드를 구입하였습니다"));
      break;
    case kGem:
      shopsteps::Toast(ZRLib::Localize("보석을 구입하였습니다"));
      break;
    case kTicket:
      shopsteps::Toast(ZRLib::Localize("입장권을 구입하였습니다"));
      break;
    default:
      break;
  }
}
