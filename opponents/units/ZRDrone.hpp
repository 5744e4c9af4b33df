#pragma once
// ZRDrone: a computer drone: an ordinary drone, a middle boss, a boss or a drone of a group
// formation, made from the registry's drone template. Its behaviour script and settings follow
// its level and AI type; its death shows a toast, leaves the registry, stops its script and
// reports through its die event. A component owned by its scene object. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "opponents/units/ZRAIObject.hpp"

class ZRDrone : public ZRAIObject {
 public:
  // Fields, in declared order.
  std::int32_t m_nDroneLevel = 1;  // the level taken at Create (0 becomes 1)
  std::string m_szDroneName;  // the scene object's name given at Create
  std::function<void()> m_DieEvent;  // called once when the drone dies
  bool m_bBoss = false;  // the boss of its group

  bool IsDrone() override { return true; }
  // "Lv. {level}", with " BOSS" for a boss.
  std::string GetName() override;
  // Once: the toast, out of the registry, the script stopped, the die event, then the ship's
  // death (explosion, sound, debris, the object destroyed).
  void SetDie() override;
  void SetObjectType() override;
  // Pilot kind DRONE, the name and level, then the unit's create.
  void Create(int nID) override;
  // Done at once.
  bool Run() override { return true; }
  std::string GetUI() override { return "DroneUI"; }
  // Drones show no HP bar of their own.
  void BeginHPBar() override {}
  // The interpreter by level and AI type (see the unit's table); an AI type without a script
  // leaves it set up but never started.
  void AiAttach(engine::SceneObject* gObject) override;
};
