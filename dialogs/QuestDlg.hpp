#pragma once
// QuestDlg: the quests page (PageUI), reached through Instance(). It lists the quests of
// ZRQuestManager claimable first, then running, then claimed, each group by id.
// QuestSlot: a row of the list; it shows the variant of its quest's state and claims the reward.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/framework/ZRStruct.hpp"
#include "ui/framework/PageUI.hpp"
#include "ui/list/SlotItemUI.hpp"

class QuestDlg : public PageUI<QuestDlg> {
 public:
  // The list's columns, in order.
  static constexpr const char* kColumns[] = {"key",   "ID",     "title", "reward",     "Count",  "Icon",
                                             "State", "ItemID", "Rate",  "RateString", "subtile"};

  std::vector<std::shared_ptr<ZRStruct::QUESTDATA>> m_kData;  // the quests in display order

  // Usage-log code of the quests page.
  int GetUINumber() override { return 8; }
  // The listing, then the base opening.
  void _Open() override;
  // Rebuilds m_kData in display order and binds the list to it.
  void OnQuest();

  // The owner callbacks of the list.
  static int GetListCount();
  static std::string GetListValue(int nRow, int nColumn);
};

class QuestSlot : public SlotItemUI {
 public:
  // Shows the row variant of the row's "State": 0 running, 1 claimable, 2 claimed.
  void TypeFunction() override;
  // The claim button: the page's content hides while the reward popup shows, then shows again
  // refreshed.
  void OnReward();
};
