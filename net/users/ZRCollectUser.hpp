#pragma once
// ZRCollectUser: a dormant collector unit that starts a duel when the player's ship shoots it.
// Its ship loads from the server's record as a remote player's does; its weapons are swapped for
// the fast kind of the same level. Nothing in the game makes one yet. Main thread only.

#include "net/users/ZRUser.hpp"

class ZRCollectUser : public ZRUser {
 public:
  // The pause between the first hit and the duel.
  static constexpr float kWarDelay = 0.5f;

  bool m_beginWar = false;  // the duel has been started

  // --- Overrides ---
  // The remote ship's creation (the record request), user type COLLECTUSER.
  void Create(int nID) override;
  // The player's ship, with an interpreter present: the first hit schedules BeginPVP and is not
  // applied, later ones are not applied while the interpreter has no enemy. Every other hit is
  // the ordinary hit.
  bool Hit(ZRObject* kKiller, const engine::Vec3& vPos, const engine::Vec3& vNormal, const engine::Vec3& vExPos,
           int fBlockCount, float fPower, float fRadius, float fUpPower, int nDamage, const std::string& szTag) override;
  // A weapon item becomes the "weapon_speed" item of its level (kept when there is none).
  int ChangeItem(int nID) override;
  // The interpreter (added when missing) with the collector's settings; no script, no banner,
  // no team step.
  void ReceiveEnd() override;

  // With an interpreter: the toast and the player's ship as its enemy.
  void BeginPVP();
};
