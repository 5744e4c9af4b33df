#pragma once
// ZRHero: the player's own ship, a flying object (ZRAirObject) that the scene supplies and the
// player profile loads at login; one at a time, reached through the profile's m_gHero. So far it
// holds what the weapons and the aim cursor read of it: the homing switch, the remembered enemy
// its side and type, and the weapon-type queries of the weapon buttons. A component owned by its scene object.
// Main thread only.

#include "engine/scene/ref.hpp"
#include "world/ship/ZRAirObject.hpp"

class ZRHero : public ZRAirObject {
 public:
  // Fields, in declared order.
  // Homing shots allowed: set for a player still in the tutorial and on war stages of the
  // beginner period.
  bool m_bYudotan = false;
  // The unit whose behaviour script last took this ship as its enemy, or the duel partner;
  // cleared when a stage play starts and when the player taps to aim.
  engine::Ref<ZRObject> m_gEnemy;

  // The profile's ship (ZRHeroManager::m_gHero) when it is a ZRHero; null otherwise.
  static ZRHero* Instance();

  // Object type HERO: never a target of the aim cursor.
  void SetObjectType() override { m_ObjectType = ZREnum::ZROBJECTTYPE::HERO; }
  bool IsHeroTeam() override { return true; }

  // Whether any weapon part has weapon type nType.
  bool IsWeaponType(int nType) const;
  // Selects the next weapon type the ship carries, trying (selected + k) mod 4 for k = 1..4;
  // false, the selection unchanged, when it carries no weapon part.
  bool ChangeNextWeapon();
  void SetEnemy(ZRObject* kObject) { m_gEnemy = kObject; }
  ZRObject* GetEnemy() const { return m_gEnemy.get(); }
};
