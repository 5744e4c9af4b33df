/*
 * Gives both voxelisers their ray target and colour lookup. MakeHittable has to run first: it puts
 * the collider on the renderer's own object, which is where HitColor later looks for the material,
 * and on the layer that Cast filters by.
 */
#include "tools/voxel/VoxelModel.hpp"

#include <memory>

#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"

namespace VoxelModel {

void MakeHittable(engine::SceneObject& gTarget, int nLayer) {
  for (engine::render::Renderer* r : gTarget.getComponentsInChildren<engine::render::Renderer>()) {
    engine::SceneObject& o = r->object();
    engine::render::MeshPtr mesh;
    if (auto* drawer = dynamic_cast<engine::render::MeshDrawer*>(r)) {
      mesh = drawer->mesh();
    } else if (auto* skinned = dynamic_cast<engine::render::SkinnedMeshDrawer*>(r)) {
      // A fresh mesh per call freezes the pose of that moment; later animation does not move the
      // collider.
      auto baked = std::make_shared<engine::render::Mesh>();
      skinned->bakeMesh(*baked);
      mesh = baked;
    }
    if (mesh) {
      auto* shape = o.getComponent<engine::physics::MeshShape>();
      if (shape == nullptr) shape = &o.addComponent<engine::physics::MeshShape>();
      shape->setMesh(mesh);
    }
    // Renderers of other kinds change layer too, though they get no collider here. The old layer
    // is not kept.
    o.setLayer(nLayer);
  }
}

bool Cast(const engine::Vec3& vStart, const engine::Vec3& vDir, int nLayer, engine::physics::RayHit& hit) {
  // Shifting by a negative count or by 32 and more is undefined in C++, so such a layer gives an
  // empty mask. Layer 14 gives 16384.
  const std::uint32_t mask = nLayer >= 0 && nLayer < 32 ? (1u << nLayer) : 0u;
  return engine::physics::Physics::rayCast(engine::Ray(vStart, vDir), hit, engine::math::kInfinity, mask);
}

engine::Color Texel(const engine::render::Texture* kTexture, const engine::Vec2& uv) {
  if (kTexture == nullptr) return engine::Color::green();
  // On a 256 x 128 texture, uv (0.5, 0.25) reads pixel (128, 32).
  const int x = engine::math::truncToInt(uv.x * static_cast<float>(kTexture->width()));
  const int y = engine::math::truncToInt(uv.y * static_cast<float>(kTexture->height()));
  return kTexture->pixel(x, y);
}

bool HitColor(const engine::physics::RayHit& hit, const engine::render::Texture* kTexture, engine::Color& kColor) {
  if (kTexture != nullptr) {
    kColor = Texel(kTexture, hit.uv);
    return true;
  }
  if (hit.collider == nullptr) return false;
  const auto* r = hit.collider->object().getComponent<engine::render::Renderer>();
  if (r == nullptr) return false;
  const engine::render::MaterialPtr m = r->sharedMaterial();
  if (!m) return false;
  kColor = m->color();
  return true;
}

}  // namespace VoxelModel
