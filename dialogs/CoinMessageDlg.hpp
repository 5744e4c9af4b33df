#pragma once
// CoinMessageDlg: the coin-price question, reached through Instance(). OK spends the price
// through the server and, once the server agrees, runs the confirmed step; the window then
// closes. A spend the wallet cannot cover sends nothing and leaves the window open. Main
// thread only.

#include <cstdint>
#include <string>

#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class CoinMessageDlg : public WindowUI<CoinMessageDlg> {
 public:
  engine::Ref<engine::ui::Text> m_kMessage;
  engine::Ref<engine::ui::Text> m_kPrice;
  engine::Ref<engine::ui::Image> m_kCoin;
  std::int32_t m_nCoin = 0;   // ZREnum::COIN
  std::int32_t m_nPrice = 0;

  // The coin picture ("gem" for gems, else "gold"), price and message; keeps cfunc in
  // m_CBFuction; opens.
  void Show(std::int32_t coin, std::int32_t Price, const std::string& szMessage, CBFunction cfunc);
  // OK: spends the price; "ok" sets the wallet and runs the kept step, any answer closes.
  void OnClick();
};
