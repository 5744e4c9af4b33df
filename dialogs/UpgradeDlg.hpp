#pragma once
// UpgradeDlg: the weapon and booster upgrade page (PageUI), reached through Instance(). Its tabs
// (m_nGroupType) are 0 weapon slots, 1 booster slots, 2 ship-block capacity and 3 inventory; the
// list shows one row (UpgradeSlot) per slot of the tab. The page works on copies of the profile's
// levels and on its own gold balance: gold upgrades change only those, and closing the page, a
// jewel upgrade or an unlock commits them to the server. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/PageUI.hpp"

class UpgradeDlg : public PageUI<UpgradeDlg> {
 public:
  static constexpr int kSlots = 10;  // slots of each kind the copies hold at least
  // Most rows a tab lists, whatever the login configuration says.
  static constexpr int kMaxRows = 100;
  static constexpr float kChoboWait = 1.3f;  // seconds before the beginner's talk

  // The tab tips.
  static constexpr const char* kTipWeapon = "비행기가 바뀌어도 무기는 변하지 않습니다.";
  static constexpr const char* kTipBuster = "업그레이드 할수록 비행기속도가 빨라집니다";
  static constexpr const char* kTipBlock = "업그레이드 할수록  많은 블록을 장착을 할 수 있습니다. ";
  static constexpr const char* kTipInven = "업그레이드 할수록  인벤개수가 늘어납니다 ";

  // Fields, in declared order.
  engine::Ref<engine::ui::Text> m_kTip;  // the tip of the current tab
  bool m_bBeginerCheck = false;          // opened by the beginner path: the next damage step returns to battle

  // The page's gold balance while levels are bought; set as given (the gold steps count their
  // own spends as the day's gold mission progress).
  std::int32_t m_nGold() const { return _nGold; }
  void m_nGold(std::int32_t value) { _nGold = value; }

  // The weapon slots' levels (index = slot - 1), the boosters' and the ship-block capacity's. The
  // copies hold at least kSlots entries and grow at each load to the configured slot counts and
  // the profile's lists.
  std::vector<int> m_nLevel_Damage = std::vector<int>(kSlots);
  std::vector<int> m_nLevel_Range = std::vector<int>(kSlots);
  std::vector<int> m_nLevel_Speed = std::vector<int>(kSlots);
  std::vector<int> m_nLevel_Buster = std::vector<int>(kSlots);
  int m_nLevel_AirSlot = 0;
  int m_nLevel_Inven = 0;  // the inventory level; the page offers no inventory upgrade

  // Usage-log code of the upgrade page.
  int GetUINumber() override { return 10; }

  // Opens the page on tab num; tabs 0 and 2 then run their tab button.
  void Show(int num);
  // Tab buttons: the tab, a refresh and the tab's tip.
  void OnWeapon();
  void OnBuster();
  void OnBlockExpend();
  void OnInvenExpend();

  // Wires the list, loads the copies, then the base opening.
  void _Open() override;
  // Wires the list, refills it and scrolls its content back to the start.
  void UpdateData() override;
  // Reports the page's first use and commits the copies.
  void _Close() override;

  // The rows tab nTab lists (0 for an unknown tab), bounded by kMaxRows.
  static int GetRowCount(int nTab);

  // The page's level of slot nSlot (1-based); 0 for a slot outside the page.
  int GetWeaponDamageLevel(int nSlot) const;
  int GetWeaponRangeLevel(int nSlot) const;
  int GetWeaponSpeedLevel(int nSlot) const;
  int GetBusterLevel(int nSlot) const;
  std::int32_t GetGold() const { return _nGold; }

  // Copies the wallet's gold and the profile's levels.
  void LoadData();
  // Writes the copies back to the profile and sends them with the balance; func runs after an
  // "ok" reply.
  void SaveData(std::function<void()> func);
  // SaveData whose success reloads the page and then runs func.
  void ReSetData(std::function<void()> func);

  // Gold steps: the level + 1 for its gold price at the current level. False, with nothing
  // changed, at the cap, at a jewel step (weapon stats only), for too little gold (with a toast)
  // or for a slot outside the page.
  bool AddData_Damage(int number, int& level);
  bool AddData_Range(int number, int& level);
  bool AddData_Speed(int number, int& level);
  bool AddData_Buster(int number, int& level);
  bool AddData_AirSlot(int& level);
  // The inventory level is neither loaded nor committed: always false, no gold taken.
  bool AddData_Inven(int& level);

  // Jewel steps: the level + 1 without cap, gate or gold, committed at once; false only for a
  // slot outside the page.
  bool AddData_DamagebyGem(int number, int& level);
  bool AddData_RangebyGem(int number, int& level);
  bool AddData_SpeedbyGem(int number, int& level);

  // Whether the level has reached the kind's cap.
  static bool CheckMax_Damage(int level);
  static bool CheckMax_Range(int level);
  static bool CheckMax_Speed(int level);
  static bool CheckMax_Buster(int level);
  static bool CheckMax_AirSlot(int level);
  static bool CheckMax_Inven(int level);
  // A jewel step: (level - 1) mod 8 = 7 (levels 8, 16, 24 ...).
  static bool Check8(int level);

  // Marks the beginner path and opens the page on its current tab.
  void BeginerShow();
  // On the beginner path, starts the return to battle; then clears the mark.
  void CheckBeginer();
  // The return to battle: a wait, the robot's talk, then __BeginGamePlay2.
  engine::Routine IChoboRun();
  // Hides the galaxy, closes the page (which commits it) and starts a war stage.
  void __BeginGamePlay2();

 private:
  using PriceFn = std::optional<int> (*)(int nLevel);

  std::int32_t _nGold = 0;

  // Grows the copies to the configured counts and the profile's lists.
  void FitCopies();
  void WireList();
  void SetTip(const char* szTip);
  // The copy entry of slot number; null, logged, outside the copies.
  int* SlotLevel(std::vector<int>& levels, int number, const char* szKind);
  bool AddbyGold(int& nLevel, int nCap, bool bGate, PriceFn price, int& level);
  bool AddbyGem(std::vector<int>& levels, int number, int& level);
};
