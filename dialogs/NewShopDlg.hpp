#pragma once
// NewShopDlg: the goods shop page (PageUI), reached through Instance(). What stands so far is
// its opening on a tab and its daily shop: six offers rolled on the device once a day and kept
// in the preference "TodayShop2", each marked once bought. The page's lists, its tab strip and
// its purchases come later. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/storage/ZRJSon.hpp"
#include "ui/framework/PageUI.hpp"

class NewShopDlg : public PageUI<NewShopDlg> {
 public:
  static constexpr int TODAYCOUNT = 6;

  // One daily offer. Item 0 is a currency offer (gold or tickets).
  class TODAYSHOP {
   public:
    std::string m_szTitle;
    std::int32_t m_nMin = 0;
    std::int32_t m_nMax = 0;
    std::int32_t m_nPrice = 0;
    std::int32_t m_nCoinType = 0;  // a price kind of ZRGlobal::Buy
    std::int32_t m_nCount = 0;
    std::int32_t m_nItem = 0;
    std::string m_szHelp;
    std::int32_t m_nUsed = 0;  // 1 once bought

    // Offer num from its sheet row num + 1; the count lies between Min and Min + 0.99 x Max
    // for nRandom in 0..99.
    void Create(int num, int nRandom);
  };

  int m_nSelect = 1;        // the current tab, 0..4
  ZRJSon m_kTodayShopData;  // the document last saved or loaded
  std::array<std::shared_ptr<TODAYSHOP>, TODAYCOUNT> m_kTodayShop{};

  // Usage-log code of the goods shop.
  int GetUINumber() override { return 4; }
  // The tab num, then opens the page.
  void Show(int num);

  // Rolls and saves a new daily shop; reseeds the shared random source first.
  void ResetToday();
  // Reads the stored daily shop; false when nothing usable is stored.
  bool Load();
  // Writes the offers to "TodayShop2".
  void Save();
  // Some daily offer is still unbought.
  bool IsTodayGoods() const;
};
