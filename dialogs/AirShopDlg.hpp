#pragma once
// AirShopDlg: the ship catalogue page (PageUI), reached through Instance(). Its list shows the
// catalogue ships (group 1), ships uploaded by players (2), the player's saved ships (3) or the
// ship packages (4); the capture box previews the selected row's ship. The player buys a ship
// (the old one kept in a new hangar slot), trades the ship in for the price difference in gems,
// buys an uploaded ship or its design (through UserGoodsBuyDlg), switches hangar slots and
// exhibits the own ship. Every purchase changes the player's ship only in its reply step. Main
// thread only.

#include <cstdint>
#include <string>

#include "engine/codec/json.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/PageUI.hpp"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class AirShopDlg : public PageUI<AirShopDlg> {
 public:
  // List groups (m_nGroupType).
  static constexpr int kGroupAir = 1;
  static constexpr int kGroupUser = 2;
  static constexpr int kGroupMyAir = 3;
  static constexpr int kGroupPackage = 4;
  static constexpr const char* kAirSheet = "비행기 리스트 - 일반";
  static constexpr const char* kPackageSheet = "비행기 리스트 - 패키지";
  static constexpr const char* kSlotSheet = "무기업그레이드 - 비행슬롯";
  // The design block every hull cell of a bought design becomes.
  static constexpr int kDesignBlock = 35;
  // The first-use event of a bought ship.
  static constexpr int kFirstBuy = 9;
  // Rows per page of IDBRun.
  static constexpr int MaxCount = 6;

  // Fields, in declared order; the scene sets the references and the colour.
  engine::Ref<engine::SceneObject> m_gHelpTip1;           // the previewed ship fits the block allowance
  engine::Ref<engine::SceneObject> m_gHelpTip2;           // it does not
  engine::Color m_kBlockLvColor{1.0f, 1.0f, 1.0f, 1.0f};  // normal colour of the level labels
  engine::Ref<engine::ui::Text> m_kBlockLvInfo;
  engine::Ref<engine::ui::Text> m_kBlockLvInfo2;
  engine::Ref<engine::SceneObject> m_gInfoType;  // info panel of the table lists
  int m_nCost = 0;                               // "Price" of the selected row
  // Gems needed to trade the player's ship in for the previewed one.
  std::int32_t m_nChangePrice = 0;

  // How often the page has opened in this run.
  static inline int g_nCount = 0;

  int GetUINumber() override { return 5; }

  // --- Opening and closing ---
  // Group nType, then the page opens.
  void Show(int nType);
  // Group 4, then the page opens.
  void Show() { Show(kGroupPackage); }
  // Counts the opening (the trade-in toast on the first of the run), then group 1 or 4 fills.
  void OnOpen() override;
  // The catalogue ships / the packages from their sheets, the selected row previewed.
  void OnAir();
  void OnPackage();
  void OnUser() {}
  void OnMyAir() {}
  void OnWatchUser() {}
  // The capture box closes, then the page.
  void Close() override;

  // The list's row num: its ship previewed, the row's price and the change price taken, the
  // block levels checked.
  void OnSelect(int num) override;

  // --- Buttons ---
  // Buys the previewed ship for the row's price; the old ship goes into a new hangar slot.
  void OnBuy();
  // Trades the player's ship in for the previewed one for m_nChangePrice gems.
  void OnChange();
  // Switches to the selected saved ship; nothing for the slot already selected.
  void OnSelectMyAir();
  void OnUpLoadMyAirDlg();
  // Exhibits the player's ship: the capture box's picture taken, the upload dialog closed, the
  // exhibition paid in gold, then the picture uploaded.
  void OnUpLoadMyAir();
  void OnLike();
  void OnDelete();
  void OnShop();
  // The page closes and the upgrade page opens on its block expansion.
  void OnAirLevel();

  // --- Steps ---
  // The level labels and tips of the previewed ship against the player's block allowance.
  void CheckBlockCount();
  // The first flight slot level whose block count exceeds nCount; 0 when none does.
  static int FindBloclLevel(int nCount);
  // Saves the player's ship into a new hangar slot; on "ok" the previewed ship replaces it.
  static void BuyAllAir();
  // Replies of the uploaded ship's purchase window: the design, the ship.
  static void ReceiveAirDesignBuy(const engine::Json& jData);
  static void ReceiveAirBuy(const engine::Json& jData);
  // The previewed ship replaces the player's; its blocks return to the inventory.
  static void BuydAir();
  static void ReceiveSlotData(const engine::Json& jData);

  // Pages the list's server rows every 0.5 s until the list refuses; nothing starts it.
  engine::Routine IDBRun();

 private:
  // The selected row of the page's list; -1 without one.
  int SelectRow() const;
  std::string RowString(const char* szColumn) const;
  int RowInt(const char* szColumn) const;
  // Shows a catalogue table in the list and previews its selected row.
  void ShowTable(int nGroup, const char* szSheet);
  // The slot save of a purchase and its one retry.
  static void SendBuySlot(int nTry);
  static void ReceiveBuySlot(const engine::Json& jData, int nTry);
  // The slot switch's two replies.
  static void ReceiveSaveSlot(const engine::Json& jData, int nSlot);
  static void ReceiveSelectSlot(const engine::Json& jData, int nSlot, int nPrevSlot);
  // The exhibition's replies, with the picture taken at the button.
  static void ReceiveUpLoadMyAir(const engine::Json& jData, const engine::Bytes& kImage);
  static void ReceiveUpLoadMyFace(const engine::Json& jData);
};
