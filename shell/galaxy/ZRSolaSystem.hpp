#pragma once
// ZRSolaSystem: an authoring aid that builds a solar-system preview from a list of stage records,
// one planet copy per record scattered around the sun, and keeps or restores the placement in a
// SOLADATA record. SolaPos: lines its object's children up along z. Nothing in the program calls
// either; scene components whose copies belong to the scene. Main thread only.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRStruct.hpp"

namespace engine {
class SceneObject;
}

class SolaPos : public engine::Component {
 public:
  engine::Vec3 m_vStart;   // local position of the first child
  float m_fRadius = 0.0f;  // spacing between children

  // Child i goes to local m_vStart + (0, 0, m_fRadius · i), in child order.
  void Create();
};

class ZRSolaSystem : public engine::Component {
 public:
  // A copy lands within this many units of the centre along x and z.
  static constexpr float kSpread = 10.0f;

  // Fields, in declared order; the scene sets them.
  int m_nSola = 0;                                // nothing reads it
  int m_nLayer = 0;                               // nothing reads it
  engine::Ref<engine::SceneObject> m_tdir;        // parent of the planet copies
  engine::Ref<engine::SceneObject> m_gPlanet;     // the planet template
  engine::Ref<engine::render::Renderer> RObject;  // the sun
  engine::Ref<engine::render::Renderer> PObject;  // the flare
  ZRStruct::SOLADATA m_kSoladata;                 // nothing reads it

  // The flare and sun materials; then one planet record and one copy "Planet_{id}" per stage
  // record of kList, at a random point (its planet id, its local position). level is not used.
  void Create(engine::render::MaterialPtr flare, engine::render::MaterialPtr sun, int level, ZRStruct::SOLADATA& kSola,
              const std::vector<ZRArrayManager::StageData>& kList);
  // The materials; then a copy at each of kSola's first m_nCount planet positions.
  void Load(engine::render::MaterialPtr flare, engine::render::MaterialPtr sun, const ZRStruct::SOLADATA& kSola);

 private:
  void SetMaterials(engine::render::MaterialPtr flare, engine::render::MaterialPtr sun);
  // A copy of the template under m_tdir at vPos; none (a warning) without a template.
  engine::SceneObject* MakePlanet(const engine::Vec3& vPos);
};
