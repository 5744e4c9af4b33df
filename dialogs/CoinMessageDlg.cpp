/*
 * Asks about a price and spends it through the server. Show keeps the coin, the price and the step
 * in members; OnClick sends the spend, and an "ok" updates the wallet before the step runs, so the
 * step sees the new balance.
 */
#include "dialogs/CoinMessageDlg.hpp"

#include <string>
#include <utility>

#include "foundation/framework/ZREnum.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/link/ZRSocketManager.hpp"

void CoinMessageDlg::Show(std::int32_t coin, std::int32_t Price, const std::string& szMessage, CBFunction cfunc) {
  if (engine::ui::Image* picture = m_kCoin.get()) {
    if (ZRResourceManager* res = ZRResourceManager::Instance()) {
      picture->sprite = res->GetSprite(coin == ZREnum::ToInt(ZREnum::COIN::GEM) ? "gem" : "gold");
    }
  }
  if (engine::ui::Text* price = m_kPrice.get()) price->setText(std::to_string(Price));
  if (engine::ui::Text* message = m_kMessage.get()) message->setText(szMessage);
  m_CBFuction = std::move(cfunc);
  m_nCoin = coin;
  m_nPrice = Price;
  Open();
}

void CoinMessageDlg::OnClick() {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) return;
  engine::Ref<CoinMessageDlg> self(this);
  // A spend is a negative change, so a price of 30 goes out as -30.
  link->UseCoin(
      m_nCoin, -m_nPrice,
      [self](const engine::Json& jData) {
        CoinMessageDlg* dlg = self.get();
        if (ZRJSon::GetString(&jData, "Result") == "ok") {
          ZRSocketManager::UseCoin_ResultFuc(jData);
          // Copied first, because the step may call Show, which replaces m_CBFuction while it
          // runs.
          CBFunction fn = dlg != nullptr ? dlg->m_CBFuction : nullptr;
          if (fn) fn();
        } else {
          DevLog("shop fail!!");
        }
        if (dlg != nullptr) dlg->Close();
      },
      "CoinMessageDlg");
}
