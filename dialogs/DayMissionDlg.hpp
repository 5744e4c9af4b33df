#pragma once
// DayMissionDlg: the daily missions page (PageUI), reached through Instance(). Each day two
// active missions drawn from seven kinds, kept per player in the preference
// "DayMission_N2{user id}"; a complete mission pays tickets (row 0) or gems (row 1), and a
// mission can be swapped for another kind after a rewarded advert.
// DayMissionSlot: one row of the page; it shows one active mission, claims it and swaps it.
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "ui/framework/PageUI.hpp"

class DayMissionDlg : public PageUI<DayMissionDlg> {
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
  // Reads the stored missions of the current player; false, with nothing changed, when nothing
  // usable is stored: no value, no JSON, fewer than seven missions, a target of 0 or below, or
  // the same kind active twice.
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

  // Usage-log code of the daily missions page.
  int GetUINumber() override { return 13; }
  // Active mission num (0 or 1); null for other numbers or an empty row.
  Mission* GetMission(int num);
  const Mission* GetMission(int num) const;
  // Its title; "" for none.
  std::string GetMissionTitle(int num) const;
  // "count/target", grouped by thousands ("{0:0,0}") from a target of 1000 on; "" for none.
  std::string GetMissionSubTitle(int num) const;
  // 0 none or running, 1 complete and unclaimed, 2 claimed.
  int GetState(int num) const;
  // Marks active mission num claimed, saves, refreshes.
  void OnReward(int num);
  // Replaces active mission num by the first kind of the day's order, from a random start,
  // that is not active; count and claim back to 0, the morning's target kept; saved.
  void ChangeMission(int num);
  // Refreshes every row under the page.
  void UpdateData() override;
  // The base opening, then the titles from the current targets.
  void _Open() override;
};

class DayMissionSlot : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;

  int m_nNumber = 0;  // the active mission shown: 0 or 1
  engine::Ref<engine::ui::Text> m_kTitle;
  engine::Ref<engine::ui::Text> m_kSubTitle;
  std::vector<engine::Ref<engine::SceneObject>> m_gType;  // running, complete, claimed

  // Title, subtitle and the state object of the row's mission.
  void UpdateData();
  // The claim button: a complete, unclaimed mission pays tickets (row 0) or gems (row 1) on
  // the grant's "ok", is marked claimed and shows the currency popup.
  void OnClick();
  // The swap button: a complete, unclaimed mission is first paid in gems (either row); then a
  // rewarded advert, whose completion swaps the mission.
  void OnReset();

 private:
  void SwapAfterAdvert();
};
