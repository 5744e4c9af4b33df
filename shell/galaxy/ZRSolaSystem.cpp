/*
 * Scatters planet copies around a sun and records where they went, or places copies again from
 * such a record. Create and Load share SetMaterials and MakePlanet; Create rewrites the SOLADATA,
 * Load only reads it. Neither removes copies placed earlier, so a second call adds to what already
 * stands under m_tdir.
 */
#include "shell/galaxy/ZRSolaSystem.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"

void SolaPos::Create() {
  // Placing a child leaves the child list as it is.
  for (int i = 0; i < object().childCount(); ++i) {
    if (engine::SceneObject* c = object().child(i)) {
      // With m_vStart (0, 0, 5) and m_fRadius 20, children 0, 1 and 2 land at z 5, 25 and 45.
      c->transform().setLocalPosition(m_vStart + engine::Vec3{0.0f, 0.0f, 1.0f} * (m_fRadius * static_cast<float>(i)));
    }
  }
}

void ZRSolaSystem::SetMaterials(engine::render::MaterialPtr flare, engine::render::MaterialPtr sun) {
  if (engine::render::Renderer* p = PObject.get()) p->setSharedMaterial(std::move(flare));
  if (engine::render::Renderer* r = RObject.get()) r->setSharedMaterial(std::move(sun));
}

engine::SceneObject* ZRSolaSystem::MakePlanet(const engine::Vec3& vPos) {
  const engine::SceneObject* templ = m_gPlanet.get();
  if (templ == nullptr) {
    engine::log::warn("ZRSolaSystem: '" + object().path() + "' has no planet template; no planet is placed");
    return nullptr;
  }
  // The copy keeps the template's local scale and rotation.
  engine::Ref<engine::SceneObject> copy = engine::instantiate(templ, m_tdir.get());
  copy->transform().setLocalPosition(vPos);
  return copy.get();
}

void ZRSolaSystem::Create(engine::render::MaterialPtr flare, engine::render::MaterialPtr sun, int /*level*/,
                          ZRStruct::SOLADATA& kSola, const std::vector<ZRArrayManager::StageData>& kList) {
  SetMaterials(std::move(flare), std::move(sun));
  kSola.m_kPlanet.clear();
  kSola.m_kPlanet.reserve(kList.size());
  kSola.m_nCount = static_cast<int>(kList.size());
  engine::Random& random = engine::globalRandom();
  for (const ZRArrayManager::StageData& stage : kList) {
    // x and z come from two separate draws, so the points fill a square rather than a disc: a =
    // 0.9 and b = 0.9 give (9, 0, 9), about 12.7 from the centre.
    const float a = random.insideUnitCircle().x;
    const float b = random.insideUnitCircle().y;
    auto planet = std::make_shared<ZRStruct::PLANETDATA>();
    planet->m_nID = stage.m_nPlanetID;
    planet->m_vPos = {kSpread * a, 0.0f, kSpread * b};
    if (engine::SceneObject* copy = MakePlanet(planet->m_vPos)) {
      copy->setName("Planet_" + std::to_string(planet->m_nID));
      planet->m_vPos = copy->transform().localPosition();
    }
    // Stored even when no copy was made, so the record still holds m_nCount entries and keeps the
    // drawn position.
    kSola.m_kPlanet.push_back(std::move(planet));
  }
}

void ZRSolaSystem::Load(engine::render::MaterialPtr flare, engine::render::MaterialPtr sun,
                        const ZRStruct::SOLADATA& kSola) {
  SetMaterials(std::move(flare), std::move(sun));
  // A negative count places nothing; a count of 6 with 4 entries places 4, and the test below then
  // warns.
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(0, kSola.m_nCount)), kSola.m_kPlanet.size());
  if (n < static_cast<std::size_t>(std::max(0, kSola.m_nCount))) {
    engine::log::warn("ZRSolaSystem::Load: the record counts " + std::to_string(kSola.m_nCount) +
                      " planets but holds " + std::to_string(kSola.m_kPlanet.size()) + "; only those are placed");
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (const ZRStruct::PLANETDATA* planet = kSola.m_kPlanet[i].get()) MakePlanet(planet->m_vPos);
  }
}
