#pragma once
// UpgradeDlg: the weapon and booster upgrade page (PageUI), reached through Instance(). It works
// on copies of the profile's levels and on its own gold balance, and commits them to the server.
// What stands so far: the balance, the level copies with their load and commit, the weapon level
// queries and the jewel steps; the tabs and the gold purchases come with the page. Main thread
// only.

#include <array>
#include <cstdint>
#include <functional>

#include "ui/framework/PageUI.hpp"

class UpgradeDlg : public PageUI<UpgradeDlg> {
 public:
  static constexpr int kSlots = 10;  // slots of each kind the page holds

  // The page's gold balance while levels are bought. Setting it lower than before reports the
  // difference as the day's gold mission progress.
  std::int32_t m_nGold() const { return _nGold; }
  void m_nGold(std::int32_t value);

  // The weapon slots' levels (index = slot - 1), the boosters' and the ship-block capacity's.
  std::array<int, kSlots> m_nLevel_Damage{};
  std::array<int, kSlots> m_nLevel_Range{};
  std::array<int, kSlots> m_nLevel_Speed{};
  std::array<int, kSlots> m_nLevel_Buster{};
  int m_nLevel_AirSlot = 0;

  // The page's level of slot nSlot (1-based); 0 for a slot outside the page.
  int GetWeaponDamageLevel(int nSlot) const;
  int GetWeaponRangeLevel(int nSlot) const;
  int GetWeaponSpeedLevel(int nSlot) const;
  int GetBusterLevel(int nSlot) const;
  std::int32_t GetGold() const { return _nGold; }

  // Copies the wallet's gold and the profile's levels (at most kSlots of each kind).
  void LoadData();
  // Writes the copies back to the profile and sends them with the balance; func runs after an
  // "ok" reply.
  void SaveData(std::function<void()> func);

  // Jewel steps: the level + 1 without cap, gate or gold, committed at once; false only for a
  // slot outside the page.
  bool AddData_DamagebyGem(int number, int& level);
  bool AddData_RangebyGem(int number, int& level);
  bool AddData_SpeedbyGem(int number, int& level);

 private:
  std::int32_t _nGold = 0;

  bool AddbyGem(std::array<int, kSlots>& levels, int number, int& level);
};
