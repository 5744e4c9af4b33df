#pragma once
// ZRHeroManager: the player profile. For now it holds the player's own ship and answers its id,
// which the opponents' ownership table compares against. A manager on the main game object,
// alive as long as the app. Main thread only.

#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "world/ZRObject.hpp"

class ZRHeroManager : public ZRManager<ZRHeroManager> {
 public:
  // The player's ship; none before it exists and once it is destroyed.
  engine::Ref<ZRObject> m_gHero;

  // The ship's object id; 0 without a ship.
  int GetIDX() const;
};
