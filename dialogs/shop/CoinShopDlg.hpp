#pragma once
// CoinShopDlg: the currency exchange window, reached through Instance(), with three tabs: gold
// for gems (1), gems bought in the store or earned by a rewarded advert (2), tickets for gems
// (3). Its rows (the sheet "상점 - 코인상점") carry "Type" (the tab), "코인유형" (3 advert, 4 store
// product), "Price" (gems paid), "Value" (amount granted) and "PID" (store product). Every grant
// waits for the server's "ok". Main thread only.

#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/WindowUI.hpp"

class ZRButton;

class CoinShopDlg : public WindowUI<CoinShopDlg> {
 public:
  static constexpr int kGold = 1;
  static constexpr int kGem = 2;
  static constexpr int kTicket = 3;
  static constexpr int kPayAdvert = 3;  // "코인유형" of a gems row paid by advert
  static constexpr int kPayStore = 4;   // and of one bought in the store

  // Fields, in declared order.
  std::vector<engine::Ref<ZRButton>> m_gBtns;  // the tab buttons
  int m_nShopType = kGold;                     // the current tab

  // Tab nType selected, then opens.
  void Show(int nType);
  // A tab button: as Show, then the list shows the tab's rows.
  void OnShow(int nType);
  // The list condition of the current tab, then the framework's open step.
  void _Open() override;
  // A row's button: the question "구입하시겠습니까?"; yes buys the row.
  void OnButtonClick(int num) override;
  // Buys the selected row by the current tab.
  void _Buy();
  // The reply of every exchange: on "ok" the wallet and the toast by the row's "Type".
  void ReceiveData(const engine::Json& jData);

 private:
  // Marks tab button nType - 1 and stores the tab.
  void SelectTab(int nType);
  // The list's condition for the current tab.
  void SetCondition();
  // Gold or tickets for gems (tabs 1 and 3): the gems checked, then the exchange and its report.
  void Exchange(int nCoin, const char* szReport, int nPrice, int nValue);
  // nValue gems granted by the server under szName.
  static void GrantGems(int nValue, const std::string& szName);
};
