/*
 * Builds the quest page's rows and answers the list's queries about them. Each opening sorts the
 * quests into m_kData and hands the list static callbacks, which find the page again through
 * Instance(). A row reads its own cells back from the list by column name, so the order of
 * kColumns and the case numbers in GetListValue must agree. Claiming hides the page until the
 * reward callback shows it again.
 */
#include "dialogs/QuestDlg.hpp"

#include <iterator>

#include "dialogs/ZRQuestManager.hpp"
#include "engine/core/text.hpp"
#include "ui/list/ScrollListUI.hpp"

void QuestDlg::_Open() {
  OnQuest();
  PageUI<QuestDlg>::_Open();
}

void QuestDlg::OnQuest() {
  m_kData.clear();
  if (const ZRQuestManager* quests = ZRQuestManager::Instance()) {
    // Compares pointers, so a quest placed by an earlier pass is not repeated when pass 2 takes
    // everything left.
    auto listed = [this](const std::shared_ptr<ZRStruct::QUESTDATA>& q) {
      for (const auto& in : m_kData) {
        if (in == q) return true;
      }
      return false;
    };
    // Claimable, then running, then the rest (the claimed), each by id.
    for (int pass = 0; pass < 3; ++pass) {
      for (int id = 1; id < ZRQuestManager::MAXQUEST; ++id) {
        const auto q = quests->GetQuestByID(id);
        if (q == nullptr || listed(q)) continue;
        // With a maximum of 3, a count of 3 is claimable and 2 is running; a count of MAXCOUNT is
        // never claimable, however high it is.
        const bool claimable = q->m_nCount != ZRQuestManager::MAXCOUNT && q->m_nCount >= q->m_nMaxCount;
        const bool running = q->m_nCount < q->m_nMaxCount;
        if ((pass == 0 && claimable) || (pass == 1 && running) || pass == 2) m_kData.push_back(q);
      }
    }
  }
  if (ScrollListUI* list = m_gScrollList.get()) {
    list->GetListCount = &QuestDlg::GetListCount;
    list->GetListColumnCount = [] { return static_cast<int>(std::size(kColumns)); };
    list->GetListColumn = [](int nColumn) -> std::string {
      return nColumn >= 0 && nColumn < static_cast<int>(std::size(kColumns)) ? kColumns[nColumn] : "";
    };
    list->GetListValue = &QuestDlg::GetListValue;
    list->m_Type = ScrollListUI::TYPE::LIST;
    list->m_bStartClick = false;
  }
}

// The count comes from the manager but the cells from m_kData; GetListValue answers "" for a row
// beyond m_kData.
int QuestDlg::GetListCount() {
  const ZRQuestManager* quests = ZRQuestManager::Instance();
  return quests != nullptr ? quests->GetCount() : 0;
}

std::string QuestDlg::GetListValue(int nRow, int nColumn) {
  const QuestDlg* page = Instance();
  const ZRQuestManager* quests = ZRQuestManager::Instance();
  if (page == nullptr || quests == nullptr || nRow < 0 || nRow >= static_cast<int>(page->m_kData.size())) return "";
  const ZRStruct::QUESTDATA* q = page->m_kData[static_cast<std::size_t>(nRow)].get();
  if (q == nullptr || q->m_nID == 0) return "";
  switch (nColumn) {
    case 0:
      return std::to_string(nRow);
    case 1:
      return std::to_string(q->m_nID);
    case 2:
      return q->m_szTitle;
    case 3:
      return std::to_string(q->m_nRewardCount);
    case 4:
      return std::to_string(q->m_nCount) + "/" + std::to_string(q->m_nMaxCount);
    case 5:
      return q->m_szIcon;
    case 6:
      return std::to_string(quests->GetState(q->m_nID));
    case 7:
      return std::to_string(q->m_nItemID);
    case 8:
      return engine::text::format("{0}", {quests->GetRate(q->m_nID)});
    case 9:
      return quests->GetRateString(q->m_nID);
    case 10:
      return q->m_szHelp;
    default:
      return "";
  }
}

// Hides every variant first, so a state outside m_gGroupType leaves the row with none shown.
void QuestSlot::TypeFunction() {
  for (auto& group : m_gGroupType) {
    if (engine::SceneObject* o = group.get()) o->setActive(false);
  }
  const ScrollListUI* list = m_gList.get();
  if (list == nullptr) return;
  const int state = list->GetInt(m_nNumber, "State");
  if (state >= 0 && state < static_cast<int>(m_gGroupType.size())) {
    if (engine::SceneObject* o = m_gGroupType[static_cast<std::size_t>(state)].get()) o->setActive(true);
  }
}

void QuestSlot::OnReward() {
  const ScrollListUI* list = m_gList.get();
  ZRQuestManager* quests = ZRQuestManager::Instance();
  if (list == nullptr || quests == nullptr) return;
  const int id = list->GetInt(m_nNumber, "ID");
  if (QuestDlg* page = QuestDlg::Instance()) page->SetVisible(false);
  // The callback looks the page up again instead of capturing it, since the page may be gone when
  // the reward finishes.
  quests->RewardQuest(id, [] {
    if (QuestDlg* page = QuestDlg::Instance()) {
      page->SetVisible(true);
      page->UpdateData();
    }
  });
}
