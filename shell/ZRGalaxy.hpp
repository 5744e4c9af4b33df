#pragma once
// ZRGalaxy: the galaxy model of the space map and the title, one per scene, reached through
// Instance(); ZRStar: one solar system of it. What stands so far is the selection the space map
// reads: the selected star and its selected planet. The stars' list, their planets, the views
// and the camera flights come with the galaxy model. Main thread only.

#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ZRStar : public engine::Component {
 public:
  std::int32_t m_nSolaID = 1;        // this star's solar-system id
  std::int32_t m_nSelectPlanet = 0;  // selected planet index 0..5
};

class ZRGalaxy : public ZRSingleton<ZRGalaxy> {
 public:
  engine::Ref<ZRStar> m_kSelectStar;  // the selected star

  // The selected star's solar-system id; 0 without a selected star.
  int GetSolaID() const {
    const ZRStar* star = m_kSelectStar.get();
    return star != nullptr ? star->m_nSolaID : 0;
  }
};
