#pragma once
// Test fixture for the voxelisers: the block-world fixture's colour table (red and blue rows)
// and models made of axis-aligned quads and boxes with outward faces, drawn with a plain colour.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/blockworld/BlockWorldFixture.hpp"

namespace voxeltest {

using engine::Vec3;

// Quads p0, p0 + u, p0 + u + v, p0 + v facing u x v, uv (0, 0) at p0, u along uv.x.
inline void AddQuad(engine::render::Mesh& m, const Vec3& p0, const Vec3& u, const Vec3& v) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {p0, p0 + u, p0 + u + v, p0 + v});
  m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The box [a, b] with its six faces turned outward.
inline std::shared_ptr<engine::render::Mesh> BoxMesh(const Vec3& a, const Vec3& b) {
  auto m = std::make_shared<engine::render::Mesh>("box");
  const Vec3 d = b - a;
  const Vec3 X{d.x, 0, 0}, Y{0, d.y, 0}, Z{0, 0, d.z};
  AddQuad(*m, {b.x, a.y, a.z}, Y, Z);  // +x
  AddQuad(*m, a, Z, Y);                // -x
  AddQuad(*m, {a.x, b.y, a.z}, Z, X);  // +y
  AddQuad(*m, a, X, Z);                // -y
  AddQuad(*m, {a.x, a.y, b.z}, X, Y);  // +z
  AddQuad(*m, a, Y, X);                // -z
  m->markChanged();
  return m;
}

// A quad facing -z at depth z over x, y in [lo, hi].
inline std::shared_ptr<engine::render::Mesh> WallMesh(float z, float lo, float hi) {
  auto m = std::make_shared<engine::render::Mesh>("wall");
  AddQuad(*m, {lo, lo, z}, {0, hi - lo, 0}, {hi - lo, 0, 0});
  m->markChanged();
  return m;
}

class Voxel : public blocktest::BlockWorld {
 protected:
  // A child of parent drawing mesh in colour; without a drawer (bDrawn false) it has the
  // mesh only as a collider, so nothing tells its colour.
  engine::SceneObject& Model(engine::SceneObject& parent, const std::string& name,
                             const std::shared_ptr<engine::render::Mesh>& mesh, const engine::Color& colour,
                             bool bDrawn = true) {
    engine::SceneObject& o = *engine::SceneObject::create(name, &parent);
    if (bDrawn) {
      o.addComponent<engine::render::MeshHolder>(mesh);
      auto& drawer = o.addComponent<engine::render::MeshDrawer>();
      auto material = std::make_shared<engine::render::Material>();
      material->setColor(colour);
      drawer.setSharedMaterial(material);
    } else {
      o.addComponent<engine::physics::MeshShape>().setMesh(mesh);
      o.setLayer(14);  // the voxelisers' layer, as a scene would put it
    }
    return o;
  }
  engine::SceneObject& Root(const std::string& name) { return *engine::SceneObject::create(name); }
};

}  // namespace voxeltest
