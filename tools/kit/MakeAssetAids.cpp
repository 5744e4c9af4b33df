/*
 * Records names for scene objects, strips mesh drawers of lighting extras and colliders, and
 * prints samples of a curve.
 */
#include "tools/kit/MakeAssetAids.hpp"

#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"

// try_emplace leaves an existing entry alone, so the first name given for an object wins. The key
// is a bare pointer and does not keep the object alive.
void MeshDebug::AddData(engine::SceneObject* gg, const std::string& szname) { m_gData.try_emplace(gg, szname); }

void ChangeMeshValue::ChangeMesh() {
  for (engine::render::MeshDrawer* drawer : object().getComponentsInChildren<engine::render::MeshDrawer>()) {
    drawer->castShadows = engine::render::ShadowCasting::Off;
    drawer->receiveShadows = false;
    drawer->useLightProbes = false;
    drawer->useReflectionProbes = false;
    engine::SceneObject& holder = drawer->object();
    if (auto* mesh = holder.getComponent<engine::physics::MeshShape>()) engine::destroyNow(mesh);
    if (auto* box = holder.getComponent<engine::physics::BoxShape>()) engine::destroyNow(box);
  }
}

void MakeGraph::Making(int nRange) {
  std::string text;
  for (int i = 1; i <= nRange; ++i) {
    // Both numbers are cast because an integer i / nRange would be 0 until the last step. For
    // nRange 4 the samples lie at 0.25, 0.5, 0.75 and 1, so the value at 0 is not logged.
    text += engine::text::shortest(m_kCurve.evaluate(static_cast<float>(i) / static_cast<float>(nRange)));
    text += "\n";
  }
  engine::log::info(text);
}
