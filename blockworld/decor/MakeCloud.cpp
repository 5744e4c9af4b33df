/*
 * Fills a fresh container with randomly chosen clouds on a square grid and then moves the
 * container as a whole, so single clouds need no update of their own. Separately, a per-frame
 * check turns the up axis of an object into a tint and switches a light on or off.
 */
#include "blockworld/decor/MakeCloud.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/lib/ZRMath.hpp"

void MakeCloud::Make() {
  // Runs before the reference is overwritten; otherwise a second call would leave the earlier
  // layer in the scene, still sliding.
  if (engine::SceneObject* old = m_gDir.get()) engine::destroy(old);
  m_gDir = engine::SceneObject::create("CloudDir", &object());
  engine::SceneObject& dir = *m_gDir;
  dir.transform().setLocalPosition(engine::Vec3::zero());
  if (m_gCloud.empty()) engine::log::warn("MakeCloud::Make: '" + object().name() + "' has no cloud templates; the layer stays empty");

  engine::Random& random = engine::globalRandom();
  for (int i = kFirst; i <= kLast; ++i) {
    for (int k = kFirst; k <= kLast; ++k) {
      // The integer upper bound is exclusive, so one draw in 20 gives 0: the 48 by 48 spots yield
      // about 115 clouds. The draw comes before the empty check, so it is taken from the shared
      // generator even when there are no templates.
      if (random.range(0, kChance) != 0 || m_gCloud.empty()) continue;
      const std::shared_ptr<engine::Template>& templ = m_gCloud[static_cast<std::size_t>(random.range(0, static_cast<int>(m_gCloud.size())))];
      if (!templ) continue;
      engine::Ref<engine::SceneObject> cloud = engine::instantiate(*templ, &dir);
      if (!cloud) continue;
      cloud->transform().setLocalPosition({m_fScale * kSpacing * static_cast<float>(i), 0.0f, m_fScale * kSpacing * static_cast<float>(k)});
      const float r1 = random.range(1.0f, 3.1f);
      const float r2 = random.range(1.0f, 3.1f);
      // Width and depth are stretched independently while the thickness stays 1 whatever m_fScale
      // is.
      cloud->transform().setLocalScale({r1 * m_fScale, 1.0f, r2 * m_fScale});
    }
  }
  const float seconds = static_cast<float>(random.range(50, 200));
  engine::tween::moveLocalZ(dir.transform(), kSlideZ, seconds)->loops(-1, engine::tween::LoopKind::Restart);
}

void Mapmaterial::onUpdate() {
  const engine::Vec3 up = object().transform().up();
  UP = up;
  engine::render::Renderer* renderer = object().getComponent<engine::render::Renderer>();
  auto tint = [&](const engine::Color& c) {
    if (renderer != nullptr) renderer->material()->setColor(c);
  };
  const bool top = ZRVexalLib::ZRMath::IsEqual(up.y, 1.0f, kTolerance);
  if (engine::SceneObject* light = m_gLight.get()) light->setActive(top);
  // Directions that match none of the three tests leave the colour as it was last set.
  if (top) tint(engine::Color::white());
  if (ZRVexalLib::ZRMath::IsEqual(up.z, -1.0f, kTolerance)) tint({0.5f, 0.5f, 0.5f, 1.0f});
  if (ZRVexalLib::ZRMath::IsEqual(up.x, 1.0f, kTolerance)) tint({0.8f, 0.8f, 0.8f, 1.0f});
}
