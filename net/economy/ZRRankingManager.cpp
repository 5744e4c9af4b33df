/*
 * Polls the server for the ranking and keeps the latest reply in two linked tables, one from rank
 * to user id and one from id to name and score. IRun drives AskRank, whose reply comes back
 * through ReceiveData; the getters read just this cache and send nothing.
 */
#include "net/economy/ZRRankingManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/link/ZRSocketManager.hpp"

void ZRRankingManager::Create() {
  startRoutine(IRun(), "IRun");
  ZRBaseManager::Create();
}

engine::Routine ZRRankingManager::IRun() {
  co_await engine::seconds(5.0f);
  for (;;) {
    // Requests fall at about 5, 105 and 205 s. One skipped for lack of a login is not retried
    // before the next turn.
    AskRank();
    co_await engine::seconds(100.0f);
  }
}

void ZRRankingManager::AskRank() {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr || !link->IsLogin()) return;
  // The callback holds this manager's bare pointer, so the manager must still exist when the reply
  // arrives.
  link->Rankinglist([this](const engine::Json& jData) { ReceiveData(jData); }, "ReceiveData");
}

void ZRRankingManager::ReceiveData(const engine::Json& jData) {
  engine::log::info("Ranking data ");
  // Cleared before the reply is checked, so a failed one leaves an empty ranking, not the previous
  // one.
  m_kData.clear();
  m_kUser.fill(0);
  if (ZRJSon::GetString(&jData, "Result") != "ok") return;
  const engine::Json* list = ZRJSon::GetJson(&jData, "List");
  if (list == nullptr || !list->is_array()) return;
  if (list->size() >= static_cast<std::size_t>(MAXRANK)) {
    engine::log::warn("ZRRankingManager: " + std::to_string(list->size()) + " ranks listed; those past " +
                      std::to_string(MAXRANK - 1) + " are not kept");
  }
  const std::size_t n = std::min<std::size_t>(list->size(), MAXRANK - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Json& e = (*list)[i];
    const std::int32_t id = ZRJSon::GetInt(&e, "_id");
    // Must be read before the assignment below creates the entry. Ids 7, 9, 7 give ranks 1 and 2,
    // and rank 3 stays 0.
    const bool known = m_kData.count(id) != 0;
    m_kData[id] = _USERDATA_{id, ZRJSon::GetString(&e, "Name"), ZRJSon::GetInt(&e, "Score")};
    if (!known) m_kUser[i + 1] = id;
  }
}

std::string ZRRankingManager::GetUserName(int nID) const {
  const auto it = m_kData.find(nID);
  return it != m_kData.end() ? it->second.szName : std::string();
}

std::int32_t ZRRankingManager::GetRankUser(int nRank) const {
  if (nRank < 0 || nRank >= MAXRANK) return 0;
  return m_kUser[static_cast<std::size_t>(nRank)];
}
