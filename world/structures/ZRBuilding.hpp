#pragma once
// ZRBuilding: a plain building that the unit registry places for a stage; it is loaded like any
// ship, takes no damage and shows no information bar. A component owned by its scene object.

#include "world/ship/ZRAirObject.hpp"

class ZRBuilding : public ZRAirObject {
 public:
  void OnHit(int /*nDamage*/) override {}
  void MakeProgressBar() override {}
};
