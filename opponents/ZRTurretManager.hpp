#pragma once
// ZRTurretManager: the registry of the computer's objects on the face map in play, by object id
// (10,000,000 to 19,999,999; player ids lie below), in the order they were registered: the
// turrets, stations and drones of the face's turret section, the drones of group formations
// and the units the server creates in the multiplayer world. It spawns each by its AI type
// under its own scene object (expected at the world origin), finds objects by id, and empties
// itself when the map or the stage changes. It also writes the face map's turret section. A
// manager that lives as long as its object. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blockworld/face/ZRMapFile.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/lib/ZROrderedMap.hpp"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine
class ZRJSon;
class ZRObject;

class ZRTurretManager : public ZRManager<ZRTurretManager> {
 public:
  // One registry entry.
  struct TURRETINFO {
    std::int32_t m_nNumber = 0;
    // For turrets and stations the name of the ship document, for drones the drone's name.
    std::string m_szname;
    engine::Vec3 m_vPos;
    std::int32_t m_nParent = 0;
    std::int32_t m_nTargetId = 0;
    std::int32_t m_nStageId = 0;
    float m_fYaw = 0.0f;  // degrees
    std::int32_t nLevel = 0;
    ZREnum::AIOBJECTTYPE m_AIType = ZREnum::AIOBJECTTYPE::TURRET;
    // The spawned object; none before spawning and once it is destroyed.
    engine::Ref<engine::SceneObject> kTurret;

    int NLevel() const { return nLevel; }
    ZRObject* KTurret() const;
    // An entry of the face's turret section: yaw 0, no parent, target or stage.
    static TURRETINFO FromMap(const ::TURRETINFO& t);
    // Spawns the entry's object by its AI type: TURRET as a turret, STAGE as a station, every
    // other type (BUILDING included) as a drone of that type.
    void Load(ZRTurretManager& owner);
    // Hides the entry's object.
    void Delete();
  };

  static constexpr std::int32_t kFirstNumber = 10000000;
  static constexpr std::int32_t kLastNumber = 19999999;
  // An id of the computer's range.
  static bool IsUnitNumber(std::int32_t nID) { return nID >= kFirstNumber && nID <= kLastNumber; }

  // The drone template every drone is copied from (scene data); no drones without it.
  std::shared_ptr<engine::Template> m_gDrone;
  ZROrderedMap<std::int32_t, TURRETINFO> m_kTurretlist;
  std::int32_t m_nLastNumber = kFirstNumber;  // the next id to hand out

  // Registration, and the face map's hook to LoadList.
  void onWake() override;
  void onDestroy() override;

  // Spawning by type. Each returns the new object; none when it cannot be made.
  ZRObject* MakeTurret(std::int32_t nID, const engine::Vec3& vPos, const std::string& szName);
  ZRObject* MakeBuild(std::int32_t nID, const engine::Vec3& vPos, const std::string& szName, ZREnum::AIOBJECTTYPE kType);
  ZRObject* MakeDrone(std::int32_t nID, const engine::Vec3& vPos, float fYaw, int nLevel, const std::string& szName,
                      ZREnum::AIOBJECTTYPE kType);

  // Registers and spawns one entry under nID, or the next id when nID is 0. An id already
  // registered ("왜 같은키가 있는지 검사 :" and the id) or outside the computer's range is
  // refused: nothing is spawned. The spawned object; none when refused.
  ZRObject* AddDrone(std::int32_t nID, const std::string& szName, const engine::Vec3& vPos, float fYaw,
                     ZREnum::AIOBJECTTYPE kType, int nLevel, std::int32_t nParent, std::int32_t nTargetID,
                     std::int32_t nStageID);
  // The same with the next id, yaw 0 and no parent, target or stage.
  ZRObject* CreateDrone(const engine::Vec3& vPos, const std::string& szName, int nLevel, ZREnum::AIOBJECTTYPE kType);
  // The spawned world object of the entry with that id; null when none is registered, spawned
  // or alive.
  ZRObject* GetObject(std::int32_t nID);
  // Removes the entry, if any.
  void AddDie(std::int32_t nID);

  // Close; then registers the entries in list order under their own ids (a repeated id keeps
  // its first entry, an id outside the computer's range is refused; both logged), the next id
  // becoming the highest registered id + 1; then spawns every entry. An empty list leaves the
  // next id as it was.
  void LoadList(const std::vector<::TURRETINFO>& kList);
  // Spawns every registered entry.
  void TurretLoad();
  // Destroys every object under the registry's scene object and empties the registry.
  void Close();
  // Close, but only while a face map is loaded.
  void Clear();
  void Create() override { ZRBaseManager::Create(); }
  // The turret section of every entry, in registry order, as the binary member "Turret".
  void Save(ZRJSon& kDoc) const;

  // Map authoring: every entry spawned again (its old object destroyed); the registry rebuilt
  // from the block objects under the registry's object, the first of a repeated id winning.
  void AllShow();
  void Applay();

  // Queries.
  int GetCount() const { return static_cast<int>(m_kTurretlist.size()); }
  // Entries whose object is gone, inactive or dying.
  int GetKillCount() const;
  // A live entry of that AI type exists.
  bool FindType(ZREnum::AIOBJECTTYPE kType) const;
  // The nearest live entry object of that type within fSight - 1 of vPos on the ground plane.
  ZRObject* Search(ZREnum::AIOBJECTTYPE kType, const engine::Vec3& vPos, float fSight) const;
  // 1 below level 5, 2 below 10, 3 below 30, 4 below 60, else 5.
  static int GetGroup(int nLevel);
  int GetDroneCountForChallenge();
  // Registers an entry under the next id without spawning it; the id.
  std::int32_t AddTurret(const std::string& szName, const engine::Vec3& vPos, int nLevel, ZREnum::AIOBJECTTYPE kType);
  // Scripted sequences call it when their AI starts; nothing to do.
  void Begin() {}

 private:
  // The next free id past the highest registered one, never below the first.
  void FollowHighest();
  // A new object named szName with a T, under the registry, spawned at vPos under nID.
  template <class T>
  ZRObject* MakeUnit(std::int32_t nID, const engine::Vec3& vPos, const std::string& szName);
};
