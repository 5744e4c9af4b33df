#pragma once
// DayMissionDlg: the daily missions page. What stands so far is the mission state: each day two
// active missions drawn from seven kinds, kept per player in the preference
// "DayMission_N2{user id}". The page's rows, claims and swaps come with the window framework.
// A scene component, one per scene and reached through Instance(); it lives as long as its
// scene object. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/storage/ZRJSon.hpp"

class DayMissionDlg : public ZRSingleton<DayMissionDlg> {
 public:
  static constexpr int COUNT = 7;        // mission kinds (ZREnum::DAYMTYPE)
  static constexpr int ACTIVECOUNT = 2;  // active missions

  // One mission kind's state for the day.
  struct Mission {
    std::int32_t m_nType = 0;  // stored and read back, never set otherwise
    std::string m_szTitle;     // localised
    std::int32_t m_nMaxCount = 0;
    std::int32_t m_nCount = 0;
    std::int32_t m_nReward = 0;  // 1 once claimed
  };

  std::array<Mission, COUNT> m_kMission{};
  std::array<std::int32_t, ACTIVECOUNT> m_nNowMission{-1, -1};  // kinds of rows 0 and 1
  std::vector<std::int32_t> m_kResult;  // the day's order of the kinds
  ZRJSon m_kMissonData;  // the document last saved or loaded

  // Makes the day's missions: a new order of the kinds, new targets, the first two kinds
  // active; then saves.
  void ResetData();
  // Reads the stored missions of the current player; false when nothing is stored (or it does
  // not parse), with nothing changed.
  bool Load();
  // Writes the state to the current player's preference.
  void Save();
  // The titles from the localised texts and the current targets.
  void MakeTitles();

  // Progress: an active kind's count grows by |nCount|, capped at its target, then the state is
  // saved; other kinds are ignored.
  void CheckUpdate(int nType, int nCount);
  // One of the two active kinds; LIKE also whenever the player likes more than 20 players.
  bool IsNowMission(int num) const;
  // An active mission is complete (count at its target) and its reward not claimed.
  bool IsHaveReward() const;

  // The preference key of the current player.
  static std::string PrefKey();
};
