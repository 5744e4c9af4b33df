#pragma once
// MeshHolder names the mesh of an object; MeshDrawer draws it with the renderer's materials;
// SkinnedMeshDrawer draws a mesh deformed by bone objects. All are components owned by their
// object; meshes are shared resources.

#include <vector>

#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

namespace engine::render {

class MeshHolder : public Component {
 public:
  MeshHolder() = default;
  explicit MeshHolder(MeshPtr m) : mesh(std::move(m)) {}
  MeshPtr mesh;
};

// Draws the mesh of the MeshHolder on the same object.
class MeshDrawer : public Renderer {
 public:
  // The holder's mesh; null when there is no holder or the mesh is destroyed.
  MeshPtr mesh() const;
  Bounds bounds() const override;
};

class SkinnedMeshDrawer : public Renderer {
 public:
  MeshPtr mesh;
  std::vector<Ref<SceneObject>> bones;
  std::vector<Mat4> bindPoses;  // per bone: mesh space to the bone's space at bind time

  // The current pose in this object's local space, skinned on the CPU. Without usable bone
  // weights, bones or bind poses (or with a missing bone) vertices stay in the bind pose.
  void bakeMesh(Mesh& out) const;
  Bounds bounds() const override;
};

// World box of a local box under a transform matrix (eight corners).
Bounds transformBounds(const Mat4& m, const Bounds& local);

}  // namespace engine::render
