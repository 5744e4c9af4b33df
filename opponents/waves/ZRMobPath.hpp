#pragma once
// ZRMobPath: a path mob of a war stage: a block ship that flies along its path template at
// height 70 with an x offset, always faces the player's ship and fires volleys at it every few
// seconds (a fan, a random spread or straight). ZREventMob: the reward mob of mining runs, a
// path mob that does not shoot and gives a bomb item when destroyed. Neither runs a behaviour
// script. Components owned by their scene object; the path object and the volley routine end
// with it. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace engine {
class SceneObject;
namespace tween {
class PathTween;
}
}  // namespace engine

class ZRMobPath : public ZRAirObject {
 public:
  using ZRDIEFUC = std::function<void()>;

  // Fields, in declared order.
  std::int32_t MissileType = 0;  // volley pattern: 1 fan, 2 random spread, 0 straight
  ZRDIEFUC m_DieEvent;           // called on death, when set
  float m_fMaxDelaySec = 5.0f;   // longest pause between volleys, seconds
  float m_fMinDelaySec = 1.0f;   // shortest pause between volleys, seconds
  engine::Ref<engine::SceneObject> m_gPath;  // the running instance of the path template
  std::int32_t m_nMob = 0;       // mob type key of "몹 - 정보"
  bool m_bBoss = false;
  engine::Vec3 m_vStartPos;      // offset added to the path position
  bool m_bStopFlag = false;      // the path was paused by the global pause

  // Boss flag, level and type; the volley routine; the ship of the mob type loaded at once; an x
  // offset of -10..9; the path template at that speed factor, started; layer 10, team 1, tag
  // "AI", type DRONE; fan volleys, spread for a boss. A ship or path name that is not a plain
  // name is refused with a log line (the mob then stays where it was made, without a ship).
  void Begin(std::int32_t nLevel, std::int32_t nMob, bool bBoss, const std::string& szPath, float fSpeed);

  // Virtual operations, in slot order.
  // The toast, the death callback, then the flying object's death.
  void SetDie() override;
  // The block placement, then lowered by the local heights of the first weapon and its parent.
  void SetPos(const engine::Vec3& vPos) override;
  // The path object goes, then the block object's files.
  void DeleteFile() override;
  // The ship's values, then the mob stats of its level on every weapon and the HP.
  void CalPower() override;
  void WeaponSetting() override { ZRAirObject::WeaponSetting(); }
  // A volley at t: nothing under the global pause or the attack hold.
  void Shoot(bool bDeteted, const engine::Vec3& vTarget, engine::SceneObject* gTarget) override;

  // Each physics step: the pause and resume of the path, then place and heading.
  void onFixedUpdate() override;

  // The aim of each weapon of a volley at t with the spread a (degrees), by MissileType; the
  // random spread is drawn per weapon.
  std::vector<engine::Vec3> ShotAims(const engine::Vec3& t, int a) const;
  // The volley routine: a pause drawn between the delays, an aim point, a volley, the pause.
  engine::Routine IAttack();

  // The path component of the running path object, or null.
  engine::tween::PathTween* GetPathTween() const;

 protected:
  // The ship of that name, loaded at once; false (logged) for a name that is not plain.
  bool LoadShip(const std::string& szFile);
  // The path template of that name at that speed factor, started; false when refused or missing.
  bool MakePath(const std::string& szPath, float fSpeed);
};

class ZREventMob : public ZRMobPath {
 public:
  std::int32_t m_nItem = 0;  // the reward item, 63..67

  // The item roll 1..99: its item, and the ship and path of that name.
  void Begin();
  // The item and name of a roll: below 10 item 63 "Event_1", below 30 64 "Event_2", below 70
  // 65 "Event_3", below 90 66 "Event_4", else 67 "Event_5".
  static std::pair<std::int32_t, std::string> RollItem(int nRoll);

  // The path mob's death, then the reward popup for one unit of the item.
  void SetDie() override;
  // The path mob's stats, then the HP: 1..9 times the player's ship's damage.
  void CalPower() override;
};
