#pragma once
// CountBuyDlg: the quantity window of the item shop, reached through Instance(). The player
// steps the quantity between 1 and what the wallet pays; the buy button spends price x
// quantity of the coin in one request and closes at once; the callback runs only after the
// server's "ok". Main thread only.

#include <cstdint>
#include <functional>

#include "engine/codec/json.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "ui/framework/WindowUI.hpp"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

class CountBuyDlg : public WindowUI<CountBuyDlg> {
 public:
  using BUYEVENT = std::function<void(int nItem, int nCount)>;
  static constexpr const char* kSpendName = "Shopbuy";

  // Fields, in declared order.
  engine::Ref<engine::ui::Text> m_kCount1;  // the quantity
  engine::Ref<engine::ui::Text> m_kCount2;  // the quantity again
  engine::Ref<engine::ui::Image> m_kCoin;   // the coin picture
  engine::Ref<engine::ui::Text> m_kPrice;   // the total price
  std::int32_t m_nItem = 0;
  std::int32_t m_nCount = 1;  // the quantity, at least 1
  std::int32_t m_nPrice = 0;  // the unit price
  ZREnum::COIN m_nCoin = ZREnum::COIN::GOLD;
  std::int32_t m_nDelta = 1;  // the step of the quantity buttons
  BUYEVENT CBBuyfunction;     // run with the item and the quantity once paid

  // Item, unit price, coin and callback; quantity 1; the item view shows nItem; opens.
  void Show(int nItem, int nPrice, ZREnum::COIN nCoin, BUYEVENT _Buyfunction);
  // The quantity texts, the coin picture and the total, red when the wallet does not pay it.
  void UpdateData() override;
  // One step more when the wallet pays the new total.
  void OnRight();
  // One step less, not below 1.
  void OnLeft();
  // Spends the total and closes at once.
  void OnBuy();
  // The spend's reply: on "ok" the wallet, then the callback.
  void ReceiveData(const engine::Json& jData);

 private:
  // The wallet's balance of the coin; 0 without a wallet.
  std::int64_t Balance() const;
  std::int64_t Total(std::int64_t nCount) const { return nCount * static_cast<std::int64_t>(m_nPrice); }
};
