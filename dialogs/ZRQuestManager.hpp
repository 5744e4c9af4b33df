#pragma once
// ZRQuestManager: the lasting quests (achievements). Their list comes from the quest sheet, the
// player's progress from the server with the user record. A manager on the main game object,
// alive as long as the app; its records are shared and owned by its slots. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/codec/json.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRStruct.hpp"

class ZRQuestManager : public ZRManager<ZRQuestManager> {
 public:
  static constexpr int MAXQUEST = 100;     // quest slots; quest ids lie in 1..99
  static constexpr int MAXCOUNT = 100000;  // the count of a claimed reward

  std::array<std::shared_ptr<ZRStruct::QUESTDATA>, MAXQUEST> m_kQuestData{};
  std::int32_t m_nCount = 0;  // quests loaded from the sheet, in slots 0 .. m_nCount - 1
  bool m_bReceive = false;    // the server's progress has arrived

  // Fills every slot with an empty record (id 0), then the base create step.
  void Create() override;
  // The records of the sheet "퀘스트 - 업적", one per row in row order, from slot 0: a later
  // sheet update replaces them. Rows past the last slot, and rows whose id lies outside 1..99,
  // are logged and left out.
  void LoadCSV();
  // The record's "Quest" progress: element i is the count of quest i (element 0 is not read).
  // Nothing for a missing array.
  void ReceiveData(const engine::Json* ja);
  // The first slot holding that id; null when none.
  std::shared_ptr<ZRStruct::QUESTDATA> GetQuestByID(int nID) const;
  // Some quest is complete (count at or above its target) and its reward not claimed.
  bool IsHaveReward() const;

  // Progress: a running quest grows by nCount (not capped at its target); complete, claimed and
  // unknown quests are left alone.
  void CheckUpdateData(int nID, int nCount);
  // The quest's count grows by nCount and the new count goes to the server.
  void UpdateQuest(int nID, int nCount);
  // Claims a reward. Tickets (item 106) and gems (item 40) are granted by the server, and the
  // quest is marked claimed only on the grant's "ok"; another item goes to the inventory,
  // flagged new, and marks the quest at once. The item popup shows the reward and runs func
  // when it closes.
  void RewardQuest(int nID, std::function<void()> func);
  // 0 running (also for unknown ids), 1 complete and unclaimed, 2 claimed.
  int GetState(int nID) const;
  // count / target; 0 for unknown ids, 1 once claimed.
  float GetRate(int nID) const;
  // "count/target"; "" for unknown ids.
  std::string GetRateString(int nID) const;
  // Slot num; null outside the slots.
  std::shared_ptr<ZRStruct::QUESTDATA> GetQuest(int num) const;
  int GetCount() const { return m_nCount; }

 private:
  // The quest with that id; null for id 0 (the empty slots) and unknown ids.
  std::shared_ptr<ZRStruct::QUESTDATA> Find(int nID) const;
  // Marks the quest claimed and tells the server.
  void MarkClaimed(int nID);
};
