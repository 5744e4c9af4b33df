/*
 * Sells what the selected object shows, either as a design for a fixed gold price or as a ship for
 * its own gem price. Both buttons start a spend and close the window at once; the replies are
 * handled by AirShopDlg's static functions, so nothing here has to outlive the click.
 */
#include "dialogs/ships/UserGoodsBuyDlg.hpp"

#include <string>

#include "dialogs/AirShopDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/object/ZRObject.hpp"

namespace {

// The price of the shown ship; 0 without one.
int ShownPrice() {
  // Read afresh on each call, so the figure follows the current selection.
  const ZRObject* shown = ZRObject::g_kSelectObject.get();
  return shown != nullptr ? shown->GetPrice() : 0;
}

}  // namespace

void UserGoodsBuyDlg::UpdateData() {
  if (engine::ui::Text* cost = m_kCost.get()) cost->setText(std::to_string(ShownPrice()));
  WindowUI<UserGoodsBuyDlg>::UpdateData();
}

void UserGoodsBuyDlg::OnBuy() {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("UserGoodsBuyDlg: no server link; no design bought");
  } else if (!link->UseCoin(ZREnum::ToInt(ZREnum::COIN::GOLD), -ZRGlobal::OnlyBuyDesign,
                            AirShopDlg::ReceiveAirDesignBuy, kSpendName)) {
    engine::log::info("UserGoodsBuyDlg: the design's spend was refused");
  }
  Close();
}

void UserGoodsBuyDlg::OnBuy2() {
  ZRSocketManager* link = ZRSocketManager::Instance();
  // Read once and copied into the reply lambda, so the amount reported equals the amount spent
  // even if the selection changes before the reply: a price of 20 is sent as -20 and reported as
  // 20.
  const int nPrice = ShownPrice();
  if (link == nullptr) {
    engine::log::warn("UserGoodsBuyDlg: no server link; no ship bought");
  } else if (!link->UseCoin(
                 ZREnum::ToInt(ZREnum::COIN::GEM), -nPrice,
                 [nPrice](const engine::Json& jData) {
                   // Reported only for a spend that happened.
                   if (ZRJSon::GetString(&jData, "Result") == "ok") {
                     if (ZRSocketManager* l = ZRSocketManager::Instance()) l->UseGemShop(kGemUse, nPrice);
                   }
                   // Forwarded for every result, so AirShopDlg also receives failed spends.
                   AirShopDlg::ReceiveAirBuy(jData);
                 },
                 kSpendName)) {
    engine::log::info("UserGoodsBuyDlg: the ship's spend was refused");
  }
  Close();
}
