#pragma once
// ZRUserBuild: a structure that a player owns on a planet face (a station, a turret, a battery
// factory, a detector). It carries its owner, the station it belongs to, its age and kills and
// its area radius, and it can show itself being built cell by cell. The structure manager
// (ZRUserBuildManager) makes, finds and removes structures; its create step is empty, so a
// structure is loaded by whoever placed it.
//
// The computer-unit base of structures lives above the world; the two operations it adds
// (SettingPower, AiAttach) are declared here in its place, in its slot order.
//
// A component owned by its scene object; Close destroys that object. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "world/ship/ZRAirObject.hpp"

class ZRUserBuild : public ZRAirObject {
 public:
  // A cell waiting for the build animation.
  struct TBlockData {
    int x = 0;
    int y = 0;
    int z = 0;
    std::uint16_t nBlock = 0;
    std::uint8_t nShape = 0;
    std::uint8_t nColor = 0;
  };

  // Fields, in declared order.
  int m_nkill = 0;
  int m_nPastSec = 0;  // seconds the structure has stood when it was made
  int m_nUserID = 0;   // owner's player id
  int m_nStageID = 0;  // the station it belongs to
  std::string m_szUsername;
  int MAXRIDIUS = 96;  // area radius
  ZREnum::UNITTYPE m_UnitType = ZREnum::UNITTYPE::STAGE;
  bool m_bBuildEndTask = false;  // the build animation has finished
  std::vector<TBlockData> m_kOrderBlock;  // cells the build animation still has to place
  bool m_bMakingFlag = false;  // shown being built, cell by cell

  // --- Overrides ---
  // Nothing at this level: subclasses set their radius and type around it.
  void Create(int /*nID*/) override {}
  void SetTeam() override {}
  // Structures do not die.
  void SetDie() override {}
  void OnClick() override {}
  std::string GetUI() override { return "StageUI"; }
  // "Lv. {level} 포탑" for a turret, "Lv. {level} 정거장" for a station, else the owner's name.
  std::string GetName() override;
  // "Kill": the kill count; other keys as for any object.
  std::string GetValue(const std::string& szKey) override;
  // The owner is the player (false while there is no player ship).
  bool IsHeroTeam() override;
  // The ship check in single play only.
  void CheckDie() override;
  // The ship close, then the scene object is destroyed.
  void Close() override;
  // Unconditional, whatever the HP.
  void SetPos(const engine::Vec3& vPos) override;
  // With the making flag the cells move to the build queue first (the structure starts empty).
  bool LoadMeshFunc() override;
  // The ship object step, then the sphere collider around the bounds.
  bool LoadObjectFunc() override;
  // Starts the build animation with the making flag, marks the map's build mask for refresh
  // when the owner is the player, then the ship's load end.
  void OnLoadEnd() override;

  // --- Virtual operations of the computer unit, then of the structure, in slot order ---
  virtual void SettingPower() {}
  virtual void AiAttach(ZRObject* /*kObject*/) {}
  virtual void MakeMask(int /*cx*/, int /*cz*/, int /*nRaidus*/) {}
  // What the station m_nStageID answers; false when that is no registered station. Only a
  // station answers for itself, so the question never goes round in a circle.
  virtual bool IsArea(int x, int z);
  virtual void EnergyOut() {}
  virtual void SendRes() {}

  bool IsAllowBuild(int x, int /*y*/, int z) { return IsArea(x, z); }
  // A message on the structure's information panel for that many seconds, when it has one.
  void Message(const std::string& szstr, float flifetime);
  void StopMessage();
  // Queues every occupied cell (y outermost, then z, then x) and empties the block map.
  void MakerOrder();
  bool IsBuildEndTask() const { return m_bBuildEndTask; }

  // The build animation: the queued cells placed four per frame, then bounds, stats, collider
  // and information bar.
  engine::Routine IMakeBuild();

  // The player ship's id; false while there is no player ship.
  static bool PlayerID(int& nID);

 protected:
  // The sphere collider of radius m_vSize.x around m_vCenter (the one already there, else a new one).
  void FitSphere();
};
