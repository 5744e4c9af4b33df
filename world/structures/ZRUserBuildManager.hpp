#pragma once
// ZRUserBuildManager: the registry of player structures on the current face. It makes them from
// its scene templates by unit type, finds them by id, owner, type and place, removes them, and
// keeps the face's building slots (BuildStage markers). Structure ids made on the device start
// at 20,000,000. A manager owned by its scene object; the structures are its children and die
// with it. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"

class BuildStage;
class ZRUserBuild;

class ZRUserBuildManager : public ZRManager<ZRUserBuildManager> {
 public:
  int m_nLastNumber = ZRGlobal::USERBUILD_STARTNUBER;  // next local structure id
  std::vector<engine::Ref<BuildStage>> m_kBuildStage;  // the face's building slots
  // Structure templates, set in the scene.
  engine::Ref<engine::SceneObject> m_gStageTemplate;
  engine::Ref<engine::SceneObject> m_gTurretTemplate;
  engine::Ref<engine::SceneObject> m_gBatteryTemplate;
  std::map<int, engine::Ref<ZRUserBuild>> m_kList;  // id -> structure

  // Makes, places and registers a structure; nothing when nID is registered or the type has no
  // template. nID 0 takes the next local id; an empty file name the unit's base file.
  void MakeBuild(int nID, int nUserID, int nStage, std::string szFilename, const std::string& szUsername, int nUnitType,
                 int Level, float x, float y, float z, float fhp, int kill, int Sec, bool bBuildMaking);
  // The first slot within 4 units of vPos on x and z takes nBuildID; ids above 10,000,000 take
  // no slot.
  void AddBuildStage(const engine::Vec3& vPos, int nBuildID);
  void DelBuildStage(int nBuildID);
  // Closes a registered structure, frees its slot and unregisters it.
  void DeleteBuild(int nID);
  void EnergyOut(int nID);
  // Clear, then the slot list.
  void Begin(const std::vector<engine::Ref<BuildStage>>& array);
  // Destroys every registered structure and empties the registry.
  void Clear();

  // The structure of that id; null when none is registered or it was destroyed.
  ZRUserBuild* GetObject(int nID) const;
  bool IsBuild(int nID) const { return GetObject(nID) != nullptr; }
  int GetCount() const { return static_cast<int>(m_kList.size()); }
  // The next local id (then advanced).
  int GetNewNumber() { return m_nLastNumber++; }

  // The structure of that type nearest vPos, closer than 10,000.
  ZRUserBuild* FindNearBuild(const engine::Vec3& vPos, ZREnum::UNITTYPE ntype) const;
  ZRUserBuild* SearchTurret(const engine::Vec3& vPos) const { return FindNearBuild(vPos, ZREnum::UNITTYPE::TURRET); }
  // nTargetId's structure nearest vPos on the x-z plane (squared distance below 1,000,000).
  ZRUserBuild* FindTargetBuild(const engine::Vec3& vPos, int nTargetId) const;
  // Reserves the free slot nearest vPos (closer than 100,000) and gives its position; zero when
  // there is none.
  engine::Vec3 GetPosEmptyBuild(const engine::Vec3& vPos);
  // Some structure closer than 16.
  bool IsNearBuild(const engine::Vec3& vPos) const;
  // Some structure whose id or station id is nStageID has (x, z) in its area.
  bool IsAllowBuild(int x, int y, int z, int nStageID) const;
  bool IsTaUser() const;
  bool IsHaveMyBuilding() const;
  bool IsHaveStage(int nUserID) const;
  bool IsHaveStage() const;
  ZRUserBuild* GetMyStage() const;
  int GetHaveBuilding(int nUserID) const;
  int GetMyUnitCount(ZREnum::UNITTYPE kType) const;
  // The first of the 100 nearest candidates, 8 cells apart around vPos, whose terrain within 4
  // cells lies within 3 of its centre's height, at that height; vPos without a face or a flat
  // candidate.
  engine::Vec3 FindBestPos(const engine::Vec3& vPos) const;

 private:
  // Every live registered structure; destroyed ones are skipped.
  std::vector<ZRUserBuild*> Live() const;
};
