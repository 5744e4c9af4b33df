#pragma once
// Tuto_Enemy_1: the tutorial's first fight, a scene script. At its start step the ship turns
// invincible at the stage start, a "GroupAI" object with a wave manager that makes no waves of
// its own comes under the mob holder, m_nCount path units of level m_nLevel come kMakeWait
// apart, the first one selected, and the view production plays; once every unit is gone the
// production closes, the script's object deactivates, the group goes and the ship is mortal
// again. The units report their kills to the play page like a wave's. Destroying the object
// mid-fight ends the fight the same way, its units destroyed. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}
class ZRMobPath;
class ZRProductionRoot;

class Tuto_Enemy_1 : public engine::Component {
 public:
  static constexpr float kMakeWait = 2.0f;  // seconds between two units
  static constexpr float kSpeed = 0.5f;     // path speed factor of the units

  // Fields, in declared order.
  bool m_bProduction = true;                       // play the view production "TutoEnemyView"
  std::int32_t m_nLevel = 1;                       // unit level and path stage
  std::int32_t m_nCount = 4;                       // units to make
  std::vector<engine::Ref<ZRMobPath>> m_kMobList;  // the units made
  engine::Ref<ZRProductionRoot> m_pt;              // the view production
  engine::Ref<engine::SceneObject> m_gTarget;      // the ship's hit-target dummy

  // The target dummy taken, then the fight.
  void onStart() override;
  // The units still standing destroyed, the production closed, the list emptied; a fight not
  // over yet also loses its group and the ship's invincibility.
  void onDestroy() override;

  // The world position of m_gTarget; zero without one.
  engine::Vec3 GetTarget() const;
  // The stage's boss path or path.
  static std::string GetPath(std::int32_t nStage, bool bBoss);
  // A unit of type nID at m_nLevel, as the wave manager makes them; null when it cannot be made.
  ZRMobPath* MakeDrone(std::int32_t nID, bool bBoss, const std::string& szPath, float fSpeed);
  // An event unit, added to the list.
  void MakeEvent();
  // Units in m_kMobList that still exist.
  int LiveCount() const;

  engine::Routine IStart();

 private:
  // The fight's end: the production closed, the group destroyed, invincibility off.
  void EndFight();

  engine::Ref<engine::SceneObject> _gGroup;  // the "GroupAI" object
  bool _bFighting = false;
};
