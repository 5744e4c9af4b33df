#pragma once
// ZRFightUser: the duel opponent, another player's stored ship fetched for a duel and flown by
// the duel pilot (ZRPVPAI, on an object of its own under the game's environment object). Its
// strength is tuned to the local player's grade and ranking; a real player's ship met by a
// player of grade 2 or more keeps its own weapons and hull. It flies at height 60 and its
// pilot dies with it. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "net/users/ZRUser.hpp"

namespace engine {
class Template;
}
class ZRPVPAI;

class ZRFightUser : public ZRUser {
 public:
  // What a duel opponent asks of the folders above. Empty entries read none and 0.
  struct Services {
    // The object the pilot is made under. Installed by Game_App (shell).
    ZRSlot<engine::SceneObject*(), "ZRFightUser::GetGameEnvDir", "Game_App"> GetGameEnvDir;
    // Duels won since the app started. Installed by PVPDlg (dialogs).
    ZRSlot<int(), "ZRFightUser::GetPVPCount", "PVPDlg"> GetPVPCount;
  };
  static inline Services g_kServices;

  // The height the duel is flown at.
  static constexpr float kDuelHeight = 60.0f;

  // Fields, in declared order.
  std::shared_ptr<engine::Template> m_gTemplatePVPAI;  // the pilot's template (with its ZRPVPAI)
  engine::Ref<ZRPVPAI> m_vPVPAI;                      // the pilot flying this ship
  bool m_bReceiveEnd = false;  // the player's record arrived
  bool m_bFlag = false;        // skips the strength tuning; nothing sets it
  engine::Vec3 m_vStartPos;    // the duel start position

  // --- Overrides ---
  // The start position, the ship and the pilot to (x, 60, z).
  void SetPos(const engine::Vec3& vPos) override;
  // The remote ship's creation (the record request), user type FIGHTUSER.
  void Create(int nID) override;
  // The remote ship's stats, then full health.
  void CalPower() override;
  // Marks the record arrived, then the remote ship's step (no banner: not a USER).
  void ReceiveEnd() override;
  // The strength tuning by the local player's grade and ranking; see the source.
  void PowerSetting() override;
  void onDestroy() override;

  // The pilot from m_gTemplatePVPAI under the environment object, begun from m_vStartPos
  // against the player's ship; the ship tagged "AI".
  void BeginAI();
  // The HP and damage a duel opponent may have against the player's ship.
  void GetHPByHero(int& hp, int& damage);

  // The level bonus of the projectiles for grade G and ranking R.
  static int LevelBonus(int G, int R);
};
