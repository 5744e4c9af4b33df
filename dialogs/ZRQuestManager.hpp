#pragma once
// ZRQuestManager: the lasting quests (achievements). Their list comes from the quest sheet, the
// player's progress from the server with the user record. A manager on the main game object,
// alive as long as the app; its records are shared and owned by its slots. Main thread only.

#include <array>
#include <cstdint>
#include <memory>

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
  // Appends a record per row of the sheet "퀘스트 - 업적", in row order. Rows past the last slot,
  // and rows whose id lies outside 1..99, are logged and left out.
  void LoadCSV();
  // The record's "Quest" progress: element i is the count of quest i (element 0 is not read).
  // Nothing for a missing array.
  void ReceiveData(const engine::Json* ja);
  // The first slot holding that id; null when none.
  std::shared_ptr<ZRStruct::QUESTDATA> GetQuestByID(int nID) const;
  // Some quest is complete (count at or above its target) and its reward not claimed.
  bool IsHaveReward() const;
};
