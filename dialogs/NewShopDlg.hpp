#pragma once
// NewShopDlg: the goods shop page (PageUI), reached through Instance(). Five lists sit on one
// horizontally sliding strip with five tab positions: the main goods list (server rows that grant
// currencies, items, random ship blocks, slots or the removal of adverts), three further goods
// lists and the daily shop: six offers rolled on the device once a day and kept in the
// preference "TodayShop2", each marked once bought. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "ui/framework/PageUI.hpp"

class ZRButton;
class ScrollListUI;

class NewShopDlg : public PageUI<NewShopDlg> {
 public:
  static constexpr int TODAYCOUNT = 6;
  static constexpr int TABCOUNT = 5;
  static constexpr int kMaxShownGoods = 4;   // main-list rows shown at most
  static constexpr int kMaxBundleDepth = 4;  // bundles inside bundles, at most
  static constexpr int kMaxBundleSize = 64;  // entries of one bundle, at most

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

  // Fields, in declared order.
  std::vector<float> m_fPos;                     // the strip's horizontal position for each tab
  engine::Ref<engine::SceneObject> m_kShopList;  // the strip, moved by its rectangle
  std::vector<engine::Ref<ZRButton>> m_Buttons;  // the tab buttons, index = tab
  int m_nCheckCount = 0;                         // main-list rows accepted since the last refresh
  bool m_bItem = false;                          // the last grant included a random ship block
  int m_nITem = 0;                               // and that block's item
  int m_nSelect = 1;                             // the current tab, 0..4
  float m_fSpeed = 10.0f;                        // the strip's speed factor
  ZRJSon m_kTodayShopData;                       // the daily shop last saved or loaded
  std::array<std::shared_ptr<TODAYSHOP>, TODAYCOUNT> m_kTodayShop{};
  engine::Ref<ScrollListUI> m_gTodayScrollList;  // the daily shop (owner rows)
  engine::Ref<ScrollListUI> m_gGemScrollList;    // further goods lists, sources from the scene
  engine::Ref<ScrollListUI> m_gGoldScrollList;
  engine::Ref<ScrollListUI> m_gItemScrollList;

  // Usage-log code of the goods shop.
  int GetUINumber() override { return 4; }
  // The tab num, then opens the page.
  void Show(int num);
  // Installs the main list's row filter and moves to the current tab, then the page's open.
  void Open() override;
  // The daily shop and the three further lists, then the main list.
  void UpdateData() override;
  // Gives the daily-shop list its owner rows and refreshes it.
  void UpdateToday();
  int GetTodayListCount() const { return TODAYCOUNT; }
  int GetTodayListColumnCount() const { return 6; }
  // "Title", "Count", "Price", "ItemID", "Used", "CoinType"; "" for any other column.
  std::string GetTodayListColumn(int nColumn) const;
  std::string GetTodayListValue(int nRow, int nColumn) const;

  // Tab changes: one back (not below 0), one on (not above 4), tab num.
  void OnPrev();
  void OnNext();
  void OnShop(int num);
  // Starts the strip's move and marks the current tab button.
  void MoveSelectBar();
  // Moves the strip toward the current tab's position; snaps within 10 units or after 1 s.
  engine::Routine IMoveRun();

  // The main list's row filter: beginner goods only for beginners who have bought none, goods
  // bought today and goods past their end date hidden, at most four rows.
  bool CheckData(const engine::Json& row);
  // The buy button of main-list row num.
  void OnButtonClick(int num) override;
  // Grants a "Goods" object by its "Value"; bundles ("Value" 10) grant each entry in order.
  void AddItem(const engine::Json* jGoods);
  // Buys daily offer num; a bought offer is refused.
  void OnBuyToday(int num);
  // Rolls the daily shop again for gems, after the server's "ok".
  void OnResetToday();

  // Rolls and saves a new daily shop; reseeds the shared random source first.
  void ResetToday();
  // Reads the stored daily shop; false unless exactly six well-formed offers are stored.
  bool Load();
  // Writes the offers to "TodayShop2".
  void Save();
  // Some daily offer is still unbought.
  bool IsTodayGoods() const;

 private:
  void AddItem(const engine::Json* jGoods, int nDepth);
  // A goods row was paid: the beginner mark, today's record, the grant and its popup.
  void GoodsPaid(int nType, int nID, const engine::Json& jGoods, const std::string& szImage,
                 const std::string& szTitle);
  // A daily offer was paid: its grant; the offer is marked bought once granted.
  void TodayPaid(int num, const std::shared_ptr<TODAYSHOP>& offer);
  // Marks the offer bought, saves and refreshes the daily-shop list.
  void MarkBought(TODAYSHOP& offer);
};
