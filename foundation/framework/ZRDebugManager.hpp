#pragma once
// ZRDebugManager: the developer log (engine log plus, when switched on, a small stack of on-screen
// text lines) and the player ship's invincibility switch that the stage run and the duel set. A
// manager on the main game object, alive as long as the app. Main thread only.
//
// Developer builds (ZR_DEVELOPER_TOOLS) also carry IRun, which grants the scene's m_nGold and
// m_nCash to the account through the server; nothing in the game starts it.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ZRDebugManager : public ZRManager<ZRDebugManager> {
 public:
  // Fields, in declared order.
  bool m_bMusuk = false;       // the player's ship ignores hits and does not run dry
  bool m_bDontAttack = false;  // scene switch; read by nothing
  std::int32_t m_nGold = 0;    // gold to grant (developer builds)
  std::int32_t m_nCash = 0;    // gems to grant (developer builds)
  bool m_bDebugText = false;   // log lines also go to the on-screen text
  std::vector<engine::Ref<engine::ui::Text>> m_kText;  // the text lines, top to bottom
  std::list<std::string> m_List;                      // the lines shown

  // Marks the manager created and empties every text line.
  void Create() override;
  // To the engine log and, with m_bDebugText, to the on-screen lines: the newest at the bottom
  // of at most (lines - 1) entries; the last line is left to LogText.
  void Log(const std::string& sz);
  // Log on the scene's debug manager, or an engine log line when there is none.
  static void DevLog(const std::string& sz);
  // Sets line num; nothing for a line that does not exist.
  void LogText(int num, const std::string& sz);

#ifdef ZR_DEVELOPER_TOOLS
  // Every 3 s after a first second: asks the server to add m_nGold gold and m_nCash gems,
  // each once, then clears it.
  engine::Routine IRun();
#endif
};
