#pragma once
// ZRTurretManager: the registry of the computer's objects on the face map in play, by object id
// (10,000,000 up; player ids lie below), in the order they were registered. A manager on the
// scene object under which every spawned unit is placed; it lives as long as that object. It
// refills itself from the face's turret list each time a face is selected. Main thread only.

#include <cstdint>
#include <vector>

#include "blockworld/face/ZRMapFile.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/lib/ZROrderedMap.hpp"

namespace engine {
class SceneObject;
}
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
    // An entry of the face's turret section: yaw 0, no parent, target or stage.
    static TURRETINFO FromMap(const ::TURRETINFO& t);
    // Spawns the entry's object by its AI type.
    void Load(ZRTurretManager& owner);
  };

  static constexpr std::int32_t kFirstNumber = 10000000;

  // Registration, and the face map's hook to LoadList.
  void onWake() override;
  void onDestroy() override;

  // Close; then registers the entries in list order under their own ids (a repeated id keeps
  // its first entry; the later one is logged and left out), the next id becoming the last
  // entry's id + 1; then spawns every entry. An empty list leaves the next id as it was.
  void LoadList(const std::vector<::TURRETINFO>& kList);
  // Spawns every registered entry.
  void TurretLoad();
  // Destroys every object under the registry's scene object and empties the registry.
  void Close();
  // The spawned world object of the entry with that id; null when none is registered, spawned
  // or alive.
  ZRObject* GetObject(std::int32_t nID);

  ZROrderedMap<std::int32_t, TURRETINFO> m_kTurretlist;
  std::int32_t m_nLastNumber = kFirstNumber;
};
