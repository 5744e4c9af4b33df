#pragma once
// ZRFakeUser: a bot, a server-announced ship in the multiplayer world that this client flies
// with the behaviour-script interpreter. Its ship comes from the server's record as a remote
// player's does; its hit points and damage come from the announcement, damage halved for a
// player of grade 0. It keeps a height above the face's flight height, ramped in over the app's
// first 10 s. In the tutorial a hit first switches its panel to battle mode and its death first
// opens the multiplayer reward popup. Main thread only.

#include <cstdint>
#include <functional>

#include "foundation/framework/ZRSlot.hpp"
#include "net/users/ZRUser.hpp"

class ZRFakeUser : public ZRUser {
 public:
  // What a bot asks of the folders above. Empty entries do nothing.
  struct Services {
    // The multiplayer reward popup; Function (may be empty) runs once at its close. Installed by
    // MultiWinDlg (dialogs).
    ZRSlot<void(std::function<void()> Function), "ZRFakeUser::ShowMultiWin", "MultiWinDlg"> ShowMultiWin;
  };
  static inline Services g_kServices;

  // App time over which the height above the face ramps in.
  static constexpr float kHeightRampTime = 10.0f;

  // Fields, in declared order.
  static inline std::int32_t g_PathCount = 0;  // bots made, modulo 15; not read
  float m_fHeight = 0.0f;      // a whole number 32..49 drawn at creation; not read
  float m_MinHeight = 20.0f;   // height kept above the face's flight height
  bool m_bFakeFlag = false;    // the strength was given
  std::int32_t m_FakeHP = 0;   // the bot's hit points
  std::int32_t m_FakeDamage = 0;  // the bot's total weapon damage

  // --- Overrides ---
  bool IsDrone() override { return true; }
  // Tutorial: the reward popup first; then the remote ship's death.
  void SetDie() override;
  // (x, y + (G + m_MinHeight - y) * t, z) with G the face's flight height at (x, z) and t the
  // app time / 10 s, at most 1; placed whatever the hit points. Without a face: as given.
  void SetPos(const engine::Vec3& vPos) override;
  void SetObjectType() override { m_ObjectType = ZREnum::ZROBJECTTYPE::FAKEUSER; }
  // The remote ship's creation (the record request), user type FAKEUSER, then BeginAI.
  void Create(int nID) override;
  // Team 1, the computer side.
  void SetTeam() override { NTeam = 1; }
  // Tutorial: battle mode first; then the ordinary hit.
  bool Hit(ZRObject* kKiller, const engine::Vec3& vPos, const engine::Vec3& vNormal, const engine::Vec3& vExPos,
           int fBlockCount, float fPower, float fRadius, float fUpPower, int nDamage, const std::string& szTag) override;
  // The remote ship's weapon stats, then MakeFakeHP.
  void PowerSetting() override;
  // Stores the strength: damage halved (whole numbers) for a player of grade 0.
  void SetFakePower(int hp, int damage) override;
  // Maximum HP := m_FakeHP, CalPower, the hull by hit points, then the damage stat :=
  // m_FakeDamage shared out among the weapon parts (whole numbers).
  void MakeFakeHP() override;

  // The ship's interpreter (added when missing) with the bot's settings, the tag "AI", and the
  // profile's bot script.
  void BeginAI();
};
