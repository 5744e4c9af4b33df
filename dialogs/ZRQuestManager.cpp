/*
 * Keeps the quest list and the player's count on each quest. LoadCSV fills the slots from the
 * sheet, ReceiveData then lays the server's counts over them by id, and the queries compare count
 * with target. The count alone carries the state: below the target is running, at or above it
 * complete, exactly MAXCOUNT claimed. The records must be loaded before the counts arrive, because
 * ids without a record are skipped. UpdateQuest and MarkClaimed change the local count first, then
 * send the new total.
 */
#include "dialogs/ZRQuestManager.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/TakeItemDlg.hpp"
#include "engine/core/log.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"

namespace {

constexpr const char* kQuestSheet = "퀘스트 - 업적";
constexpr int kTicketItem = 106;
constexpr int kGemItem = 40;

void SendCount(int nID, int nCount) {
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->UpdateQuest(nID, nCount);
}

}  // namespace

void ZRQuestManager::Create() {
  for (auto& slot : m_kQuestData) slot = std::make_shared<ZRStruct::QUESTDATA>();
  ZRBaseManager::Create();
}

void ZRQuestManager::LoadCSV() {
  const ZRTableManager* tables = ZRTableManager::Instance();
  const ZRTableManager::ZRLoadCSV* sheet = tables != nullptr ? tables->GetTable(kQuestSheet) : nullptr;
  // Tested before the slots are cleared, so a missing sheet leaves the held records in place.
  if (sheet == nullptr) return;
  // The sheet may come again with a later sheet update: its records replace the ones held.
  for (auto& slot : m_kQuestData) slot = std::make_shared<ZRStruct::QUESTDATA>();
  m_nCount = 0;
  for (const auto& [key, cells] : sheet->m_mkData) {
    if (key == 0) continue;  // the header row
    const int id = sheet->GetInt(key, "ID");
    if (id < 1 || id >= MAXQUEST) {
      engine::log::warn("ZRQuestManager::LoadCSV: row " + std::to_string(key) + " has the quest id " +
                        std::to_string(id) + " outside 1.." + std::to_string(MAXQUEST - 1) + "; it is left out");
      continue;
    }
    if (m_nCount >= MAXQUEST) {
      engine::log::warn("ZRQuestManager::LoadCSV: the sheet holds more than " + std::to_string(MAXQUEST) +
                        " quests; the rest are left out");
      return;
    }
    auto quest = std::make_shared<ZRStruct::QUESTDATA>();
    quest->m_nID = id;
    quest->m_szTitle = sheet->GetString(key, "title");
    quest->m_szHelp = sheet->GetString(key, "subtitle");
    quest->m_nRewardCount = sheet->GetInt(key, "reward");
    quest->m_nItemID = sheet->GetInt(key, "ItemID");
    quest->m_nMaxCount = sheet->GetInt(key, "Count");
    quest->m_szIcon = sheet->GetString(key, "Icon");
    // Slots fill without gaps in row order, so a slot number is not a quest id: a first row with
    // ID 7 lands in slot 0. Lookups by id therefore search the slots.
    m_kQuestData[static_cast<std::size_t>(m_nCount)] = std::move(quest);
    ++m_nCount;
  }
}

void ZRQuestManager::ReceiveData(const engine::Json* ja) {
  if (ja == nullptr || ja->is_null()) return;
  if (!ja->is_array()) {
    engine::log::warn(std::string("ZRQuestManager::ReceiveData: the progress is ") + ja->type_name() +
                      ", not an array; the quests are left as they were");
    return;
  }
  m_bReceive = true;
  // A shorter array touches only the ids it covers: 5 elements set quests 1 to 4, and the others
  // keep their counts.
  const std::size_t n = std::min<std::size_t>(ja->size(), MAXQUEST);
  for (std::size_t i = 1; i < n; ++i) {
    const auto quest = GetQuestByID(static_cast<int>(i));
    if (quest == nullptr) continue;
    quest->m_nCount = ZRVexalLib::ZRLib::ConvertIntbyJson(&(*ja)[i]);
    if (quest->m_nCount > 100) quest->m_nRewardEnd = 1;
  }
}

std::shared_ptr<ZRStruct::QUESTDATA> ZRQuestManager::GetQuestByID(int nID) const {
  for (const auto& quest : m_kQuestData) {
    if (quest != nullptr && quest->m_nID == nID) return quest;
  }
  return nullptr;
}

bool ZRQuestManager::IsHaveReward() const {
  for (const auto& quest : m_kQuestData) {
    if (quest == nullptr || quest->m_nID == 0) continue;
    // The second test is needed because a claimed count, 100000, normally also lies above the
    // target.
    if (quest->m_nCount >= quest->m_nMaxCount && quest->m_nCount != MAXCOUNT) return true;
  }
  return false;
}

std::shared_ptr<ZRStruct::QUESTDATA> ZRQuestManager::Find(int nID) const {
  return nID > 0 ? GetQuestByID(nID) : nullptr;
}

std::shared_ptr<ZRStruct::QUESTDATA> ZRQuestManager::GetQuest(int num) const {
  if (num < 0 || num >= MAXQUEST) return nullptr;
  return m_kQuestData[static_cast<std::size_t>(num)];
}

int ZRQuestManager::GetState(int nID) const {
  const auto quest = Find(nID);
  if (quest == nullptr) return 0;
  // Must come before the target test, which a claimed count would usually pass as well.
  if (quest->m_nCount == MAXCOUNT) return 2;
  return quest->m_nCount >= quest->m_nMaxCount ? 1 : 0;
}

float ZRQuestManager::GetRate(int nID) const {
  const auto quest = Find(nID);
  if (quest == nullptr) return 0.0f;
  if (quest->m_nCount == MAXCOUNT) return 1.0f;
  if (quest->m_nMaxCount == 0) return 0.0f;
  // Not capped: a count of 15 on a target of 10 gives 1.5, so a caller drawing a bar has to expect
  // values above 1.
  return static_cast<float>(quest->m_nCount) / static_cast<float>(quest->m_nMaxCount);
}

std::string ZRQuestManager::GetRateString(int nID) const {
  const auto quest = Find(nID);
  if (quest == nullptr) return {};
  return std::to_string(quest->m_nCount) + "/" + std::to_string(quest->m_nMaxCount);
}

void ZRQuestManager::CheckUpdateData(int nID, int nCount) {
  // Only a running quest gets through. With a target of 10, a count of 9 plus 5 becomes 14; the
  // next call finds state 1 and changes nothing.
  if (GetState(nID) == 0) UpdateQuest(nID, nCount);
}

// Adds without looking at the state. CheckUpdateData is the guarded way in, which matters because
// the claimed mark is an exact count that an addition would alter.
void ZRQuestManager::UpdateQuest(int nID, int nCount) {
  const auto quest = Find(nID);
  if (quest == nullptr) return;
  quest->m_nCount += nCount;
  SendCount(nID, quest->m_nCount);
}

void ZRQuestManager::MarkClaimed(int nID) {
  const auto quest = Find(nID);
  if (quest == nullptr) return;
  quest->m_nCount = MAXCOUNT;
  SendCount(nID, MAXCOUNT);
}

void ZRQuestManager::RewardQuest(int nID, std::function<void()> func) {
  const auto quest = Find(nID);
  if (quest == nullptr) return;
  const int item = quest->m_nItemID;
  if (item == kTicketItem || item == kGemItem) {
    // Marked only once the server has granted the currency, so a refused grant can be claimed
    // again.
    const ZREnum::COIN coin = item == kTicketItem ? ZREnum::COIN::TICKET : ZREnum::COIN::GEM;
    if (ZRSocketManager* link = ZRSocketManager::Instance()) {
      // The callback may run after this call has returned, so it holds a Ref and looks the manager
      // up again instead of using a bare this.
      engine::Ref<ZRQuestManager> self(this);
      link->UseCoinEx(
          ZREnum::ToInt(coin), quest->m_nRewardCount,
          [self, nID] {
            if (ZRQuestManager* quests = self.get()) quests->MarkClaimed(nID);
          },
          "quest");
    }
  } else {
    MarkClaimed(nID);
    if (ZRInvenManager* inven = ZRInvenManager::Instance()) inven->AddItem(item, quest->m_nRewardCount, 1);
  }
  if (TakeItemDlg* popup = TakeItemDlg::Instance()) {
    popup->Show(item, std::move(func));
  } else if (func) {
    // Without a popup nothing else would run func, so the caller's next step starts here.
    func();
  }
}
