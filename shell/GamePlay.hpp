#pragma once
// GamePlay: the in-stage page and the owner of one play, found through its one instance, which
// is absent while no play page exists. Main thread only.

#include "foundation/framework/ZRBaseManager.hpp"

class GamePlay : public ZRSingleton<GamePlay> {
 public:
  // The multiplayer world is the tutorial's.
  bool m_bTutoMulti = false;

  // The tutorial's multiplayer world is in play: false when no play page exists.
  static bool IsTutoMulti();
};
