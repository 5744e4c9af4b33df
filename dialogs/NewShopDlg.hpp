#pragma once
// NewShopDlg: the goods shop page. What stands so far is its daily shop: six offers rolled on
// the device once a day and kept in the preference "TodayShop2", each marked once bought. The
// page's lists, tabs and purchases come with the window framework. A scene component, one per
// scene and reached through Instance(); it lives as long as its scene object. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/storage/ZRJSon.hpp"

class NewShopDlg : public ZRSingleton<NewShopDlg> {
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

  ZRJSon m_kTodayShopData;  // the document last saved or loaded
  std::array<std::shared_ptr<TODAYSHOP>, TODAYCOUNT> m_kTodayShop{};

  // Rolls and saves a new daily shop; reseeds the shared random source first.
  void ResetToday();
  // Reads the stored daily shop; false when nothing usable is stored.
  bool Load();
  // Writes the offers to "TodayShop2".
  void Save();
  // Some daily offer is still unbought.
  bool IsTodayGoods() const;
};
