#include "dialogs/ZRQuestManager.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace {

constexpr const char* kQuestSheet = "퀘스트 - 업적";

}  // namespace

void ZRQuestManager::Create() {
  for (auto& slot : m_kQuestData) slot = std::make_shared<ZRStruct::QUESTDATA>();
  ZRBaseManager::Create();
}

void ZRQuestManager::LoadCSV() {
  const ZRTableManager* tables = ZRTableManager::Instance();
  const ZRTableManager::ZRLoadCSV* sheet = tables != nullptr ? tables->GetTable(kQuestSheet) : nullptr;
  if (sheet == nullptr) return;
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
    if (quest->m_nCount >= quest->m_nMaxCount && quest->m_nCount != MAXCOUNT) return true;
  }
  return false;
}
