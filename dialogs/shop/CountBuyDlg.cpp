/*
 * Lets the player choose how many of an item to buy and spends the total in one request. Show
 * stores the offer and opens the window, OnRight and OnLeft change the count and redraw, and OnBuy
 * sends the spend with copies of the offer. Paid handles the reply, updating the wallet before it
 * runs the caller's callback.
 */
#include "dialogs/shop/CountBuyDlg.hpp"

#include <limits>
#include <string>
#include <utility>

#include "dialogs/shop/ShopSteps.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/text.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"

namespace {

// Totals are computed in 64 bits, but the spend is passed as an int, so this is the largest amount
// that can be sent.
constexpr std::int64_t kMaxSpend = std::numeric_limits<std::int32_t>::max();

// The purchase's reply: on "ok" the wallet, then the callback with the item and the count.
void Paid(const engine::Json& jData, int nItem, int nCount, const CountBuyDlg::BUYEVENT& fn) {
  if (!ZRSocketManager::IsResultOk(jData)) {
    engine::log::info("shop fail!!");
    return;
  }
  shopsteps::SetWallet(jData);
  if (fn) fn(nItem, nCount);
}

}  // namespace

void CountBuyDlg::Show(int nItem, int nPrice, ZREnum::COIN nCoin, BUYEVENT _Buyfunction) {
  m_nItem = nItem;
  m_nPrice = nPrice;
  m_nCoin = nCoin;
  CBBuyfunction = std::move(_Buyfunction);
  // Each showing starts again from 1, whatever quantity was chosen last time.
  m_nCount = 1;
  if (ItemInfoSlot* view = object().getComponentInChildren<ItemInfoSlot>(true)) {
    view->m_nItem = nItem;
    view->UpdateData();
  }
  Open();
}

std::int64_t CountBuyDlg::Balance() const {
  const ZRCoinManager* wallet = ZRCoinManager::Instance();
  return wallet != nullptr ? wallet->GetCoin(m_nCoin) : 0;
}

void CountBuyDlg::UpdateData() {
  const std::string szCount = std::to_string(m_nCount);
  if (engine::ui::Text* t = m_kCount1.get()) t->setText(szCount);
  if (engine::ui::Text* t = m_kCount2.get()) t->setText(szCount);
  // A coin other than gold or gems has no sprite name here, and the picture then stays as it was.
  const char* szSprite = m_nCoin == ZREnum::COIN::GOLD ? "Gold" : m_nCoin == ZREnum::COIN::GEM ? "Gem" : nullptr;
  if (engine::ui::Image* coin = m_kCoin.get(); coin != nullptr && szSprite != nullptr) {
    if (ZRResourceManager* res = ZRResourceManager::Instance()) coin->sprite = res->GetSprite(szSprite);
  }
  if (engine::ui::Text* price = m_kPrice.get()) {
    const std::int64_t nTotal = Total(m_nCount);
    price->setText(engine::text::format("{0}", {nTotal}));
    price->color = Balance() < nTotal ? engine::Color::red() : engine::Color::white();
  }
  WindowUI<CountBuyDlg>::UpdateData();
}

void CountBuyDlg::OnRight() {
  const std::int64_t nNext = static_cast<std::int64_t>(m_nCount) + m_nDelta;
  // The first test keeps the count within 32 bits. With a price of 300 and a balance of 1000, a
  // count of 3 stays at 3, since 4 would cost 1200.
  if (nNext <= std::numeric_limits<std::int32_t>::max() && Total(nNext) <= Balance()) {
    m_nCount = static_cast<std::int32_t>(nNext);
  }
  UpdateData();
}

void CountBuyDlg::OnLeft() {
  const std::int64_t nNext = static_cast<std::int64_t>(m_nCount) - m_nDelta;
  // A step past the bottom lands on 1: a count of 3 with a step of 5 gives -2, which becomes 1.
  m_nCount = nNext < 1 ? 1 : static_cast<std::int32_t>(nNext);
  UpdateData();
}

void CountBuyDlg::OnBuy() {
  const std::int64_t nTotal = Total(m_nCount);
  ZRSocketManager* link = shopsteps::Link("CountBuyDlg");
  // For example, 50000 pieces at 50000 make 2500000000, above 2147483647, and are refused instead
  // of wrapping in the cast below.
  if (nTotal < 0 || nTotal > kMaxSpend) {
    engine::log::warn("CountBuyDlg: a total of " + std::to_string(nTotal) + " is refused");
  } else if (link != nullptr) {
    // The reply pays for what was chosen now, even if the window is shown again meanwhile.
    const int nItem = m_nItem;
    const int nCount = m_nCount;
    BUYEVENT fn = CBBuyfunction;
    link->UseCoin(
        ZREnum::ToInt(m_nCoin), -static_cast<int>(nTotal),
        [nItem, nCount, fn](const engine::Json& jData) { Paid(jData, nItem, nCount, fn); }, kSpendName);
  }
  // Reached after a refusal or without a connection as well, so the window closes whatever
  // happened above.
  Close();
}

// Reads the item, count and callback from the fields at the time of the call, whereas the reply
// bound in OnBuy carries its own copies.
void CountBuyDlg::ReceiveData(const engine::Json& jData) { Paid(jData, m_nItem, m_nCount, CBBuyfunction); }
