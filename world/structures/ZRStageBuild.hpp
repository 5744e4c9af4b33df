#pragma once
// ZRStageBuild: a player's station. It takes no damage from hits, keeps an energy bar that
// drains one unit per second of its age, marks where ships rest on it, answers which face cells
// lie in its area, and starts the building cut-scene when the player's own station is being
// built. A component owned by its scene object; main thread only.

#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "world/structures/ZRUserBuild.hpp"

class ZRStageBuild : public ZRUserBuild {
 public:
  // The running building cut-scene; empty when none runs.
  engine::Ref<engine::SceneObject> m_kProduction;

  void SetObjectType() override { m_ObjectType = ZREnum::ZROBJECTTYPE::STAGEBUILD; }
  // Radius 96, the structure's create step, type STAGE.
  void Create(int nID) override;
  void FixCenter() override { ZRObject::FixCenter(); }
  // The structure's load end; the energy bar from the station sheet and the age; the cut-scene
  // "MakingStage" when the player's own station is being built.
  void OnLoadEnd() override;
  // The toast "정거장이 공격 당하고 있습니다!", then the recoil.
  void HitReAction() override;
  // A station takes no damage from hits: true, nothing else.
  bool Hit(ZRObject* /*kKiller*/, const engine::Vec3& /*vPos*/, const engine::Vec3& /*vNormal*/,
           const engine::Vec3& /*vExPos*/, int /*fBlockCount*/, float /*fPower*/, float /*fRadius*/,
           float /*fUpPower*/, int /*nDamage*/, const std::string& /*szTag*/) override {
    return true;
  }
  void AiAttach(ZRObject* /*kObject*/) override {}
  void Close() override { ZRUserBuild::Close(); }
  // Whether face cell (x, z) lies within MAXRIDIUS of the station on the x-z plane (bounds
  // included). The station answers for itself.
  bool IsArea(int x, int z) override;

  // World position of the rest-stage marker among the children; the station's own without one.
  engine::Vec3 GetStationPos();
  // Less than 10 units from the rest-stage marker.
  bool IsAboveStage(const engine::Vec3& vPos);
  // Ends the running building cut-scene and forgets it.
  void CloseProduction();
  // With a station panel and particles among the children: on plays the particles; off stops
  // them and shows "에너지없음!" for 10 seconds.
  void SetEnergyMessage(bool on);

  // Energy fraction of a station of that maximum energy and age: 0 without a maximum.
  static float EnergyRate(float fMaxEnergy, int nPastSec);
};
