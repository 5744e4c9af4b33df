#pragma once
// ZRUser: another player's ship in the multiplayer world or a duel. Its ship document and stats
// come from the server's record of that player (asked for at creation), its position from the
// position sync (a glide towards the last received position), and its hits, deaths and
// emoticons from the world pushes. The registry ZRUserManager makes, registers and closes it.
//
// Subclasses (bots, duel opponents) override the virtual operations below; the ones marked
// "new" are introduced here: ReceiveEnd, PowerSetting, SetFakePower and MakeFakeHP. A subclass
// that is made without a server record calls BaseCreate itself once its document is set.
//
// A component owned by its scene object; main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "world/ship/ZRAirObject.hpp"

class ZRUser : public ZRAirObject {
 public:
  // What a remote ship asks of the folders above. Empty entries do nothing.
  struct Services {
    // The overhead panel below the ship switches to battle mode; nothing without a panel.
    // Installed by BaseUnitUI (ui).
    ZRSlot<void(ZRObject& kObject), "ZRUser::SetWarmode", "BaseUnitUI"> SetWarmode;
    // The overhead panel's invulnerability bar, shown for state 1; nothing without a panel.
    // Installed by BaseUnitUI (ui).
    ZRSlot<void(ZRObject& kObject, int state), "ZRUser::SetMusukBar", "BaseUnitUI"> SetMusukBar;
    // The arrival banner with that text. Installed by UserAppearDlg (dialogs).
    ZRSlot<void(const std::string& szText), "ZRUser::ShowUserAppear", "UserAppearDlg"> ShowUserAppear;
  };
  static inline Services g_kServices;

  // Ship document bytes below this length are no ship.
  static constexpr std::size_t kMinDocument = 10;
  // Weapon slots read from one record at most.
  static constexpr std::size_t kMaxWeaponSlots = 64;
  // A received position farther than this from the ship places it at once.
  static constexpr float kTeleportDistance = 80.0f;

  // Fields, in declared order.
  std::int32_t m_nRanking = 0;    // "LastRank"; a random 100 to 299 when the record has 0
  std::int32_t m_nNHP = 0;        // current hit points as announced by the server
  std::int32_t m_nHP = 0;         // maximum hit points (announced, or the record's "MaxHP")
  std::int32_t m_nDamage = 0;     // "Damage" of the record; stored only
  std::int32_t m_nKillcount = 0;  // not used
  std::int32_t m_nFakeUser = 0;   // "FakeUser": non-zero for a server-made bot account
  bool m_bReceived = false;       // the record arrived and the ship was created
  bool m_bDont3DUIInfo = false;   // not used
  bool m_bConnectuserflag = false;  // not used
  std::vector<ZRStruct::WEAPONSLOT> m_kWeaponSlot;  // upgrade levels per weapon slot, slot 1 first
  float m_fMoveSpeed = 1.0f;      // rate of the glide towards the last received position
  float m_fMoveYaw = 0.0f;        // last received heading in degrees: the glide's heading target
  engine::Vec3 m_vMovePos;        // last received position; zero means none yet

  // --- Overrides, in slot order ---
  bool IsDrone() override { return true; }
  // Unregisters and destroys the ship (CloseUser), then the explosion at its hit point; no base
  // death step.
  void SetDie() override;
  void SetObjectType() override { m_ObjectType = ZREnum::ZROBJECTTYPE::USER; }
  // User type USER and the id; asks the server for the player's record when the ship has no
  // document yet. The ship is built when the record arrives.
  void Create(int nID) override;
  // Beyond kTeleportDistance: placed at vPos at once, the heading target kept; else vPos and
  // fYaw become the glide targets.
  void CopyTransPos(const engine::Vec3& vPos, float fYaw) override;
  void SetEnemyBar(bool bEnemy) override;
  void SetRest(int nmode) override { ZRAirObject::SetRest(nmode); }
  void PVPStart() override;
  // The pooled particle named after the emoticon, 6 units above the ship, for 2 s.
  void SetEmoticon(ZREnum::Emoticon kind) override;
  void SetMusukBar(int state) override;
  std::string GetUI() override { return "UserUI"; }
  // The base stats, then the announced HP fraction and maximum when m_nHP > 0.
  void CalPower() override;
  void WeaponSetting() override;

  // --- New virtual operations ---
  // The arrival banner for a player (user type USER), then the team step.
  virtual void ReceiveEnd();
  // Slot numbers and upgrade stats of every weapon part.
  virtual void PowerSetting();
  virtual void SetFakePower(int /*hp*/, int /*damage*/) {}
  virtual void MakeFakeHP() {}
  // The team colour of the overhead panel; nothing in this client.
  virtual void SetTeamColorBar(bool /*bFlag*/) {}

  // --- Operations ---
  bool IsReceiveEndTask() const { return m_bReceived; }
  // The slot list from an array of {"Damage", "Speed", "Range"}, then PowerSetting. Elements
  // that are not objects, and levels that are not integers, read 0; at most kMaxWeaponSlots.
  void UpdateWeaponSlot(const engine::Json& jArray);
  // The level of 1-based slot nSlot; 0 outside the list.
  int GetWeaponDamageLevel(int nSlot) const;
  int GetWeaponRangeLevel(int nSlot) const;
  int GetWeaponSpeedLevel(int nSlot) const;
  // The block object's create step (loading the document), ReceiveEnd, then received.
  void BaseCreate();
  // The server's record of a player: see the source for the keys. A record without "Name",
  // or for an id no longer registered, is ignored.
  void ReceiveUserData(const engine::Json& jData);
  // Makes the ship's hull blocks add up to its maximum HP with the hull item of that band.
  void ChangeBlock();
  using ZRAirObject::ChangeBlock;
  // Re-activates the ship's scene object.
  void Resenuser();
  // One glide step over dt seconds; the engine's update calls it each frame.
  void MoveStep(float dt);

  // The hull item for a target HP: 0 up to 100, then by bands.
  static int HullItem(int nHp);

  void onUpdate() override;

 private:
  // The starter ship's document into the holder; false (logged) when it is missing.
  bool SetStarterShip();
};
