/*
 * Finds the mesh a drawer shows, computes its world bounds, and bakes skinned meshes into plain
 * ones. Bounds go through transformBounds(), and drawers without a usable mesh fall back to the
 * base class.
 */
#include "engine/render/mesh_drawer.hpp"

#include "engine/scene/scene_object.hpp"

namespace engine::render {

// Transforms all eight corners, because under rotation the two extremes alone do not span the
// result. The bits of i choose the corner: 5 (binary 101) is hi.x, lo.y, hi.z. Corner 0 seeds the
// box.
Bounds transformBounds(const Mat4& m, const Bounds& local) {
  const Vec3 lo = local.min(), hi = local.max();
  Bounds out{m.multiplyPoint3x4(lo), Vec3::zero()};
  for (int i = 1; i < 8; ++i) {
    const Vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    out.encapsulate(m.multiplyPoint3x4(corner));
  }
  return out;
}

MeshPtr MeshDrawer::mesh() const {
  const MeshHolder* holder = object().getComponent<MeshHolder>();
  if (!holder || !holder->mesh || holder->mesh->destroyed()) return nullptr;
  return holder->mesh;
}

Bounds MeshDrawer::bounds() const {
  MeshPtr m = mesh();
  if (!m) return Renderer::bounds();
  return transformBounds(transform().localToWorld(), m->bounds());
}

void SkinnedMeshDrawer::bakeMesh(Mesh& out) const {
  if (!mesh || mesh->destroyed()) {
    out.clear();
    return;
  }
  // Copied first, so the unskinned shape remains as the result when skinning is not possible.
  out.vertices = mesh->vertices;
  out.normals = mesh->normals;
  out.uv = mesh->uv;
  out.uv2 = mesh->uv2;
  out.colors = mesh->colors;
  out.indices = mesh->indices;
  out.boneWeights.clear();

  const std::size_t n = mesh->vertices.size();
  const bool usable = !bones.empty() && bindPoses.size() == bones.size() &&
                      mesh->boneWeights.size() == n;
  if (usable) {
    // skin[i] = this object's world-to-local * bone world * bind pose.
    const Mat4 toLocal = transform().worldToLocal();
    std::vector<Mat4> skin(bones.size());
    bool complete = true;
    for (std::size_t b = 0; b < bones.size(); ++b) {
      SceneObject* bone = bones[b].get();
      if (!bone) {
        // One missing bone leaves the whole mesh unskinned rather than partly deformed.
        complete = false;
        break;
      }
      // Read from right to left: the bind pose takes a vertex into bone space, the bone moves it
      // into the world, and toLocal brings it back to this object.
      skin[b] = toLocal * bone->transform().localToWorld() * bindPoses[b];
    }
    if (complete) {
      const bool hasNormals = mesh->normals.size() == n;
      for (std::size_t v = 0; v < n; ++v) {
        const BoneWeight& w = mesh->boneWeights[v];
        Vec3 p, q;
        for (int k = 0; k < 4; ++k) {
          if (w.weight[k] == 0.0f) continue;
          const int bi = w.index[k];
          if (bi < 0 || static_cast<std::size_t>(bi) >= skin.size()) continue;
          // A weighted sum: bones placing x at 4 and 8 with weights 0.75 and 0.25 give 5.
          p += skin[bi].multiplyPoint3x4(mesh->vertices[v]) * w.weight[k];
          if (hasNormals) q += skin[bi].multiplyVector(mesh->normals[v]) * w.weight[k];
        }
        out.vertices[v] = p;
        // Blending can change the length, so the normal is scaled back to unit length.
        if (hasNormals) out.normals[v] = q.normalized();
      }
    }
  }
  out.markChanged();
}

Bounds SkinnedMeshDrawer::bounds() const {
  if (!mesh || mesh->destroyed()) return Renderer::bounds();
  return transformBounds(transform().localToWorld(), mesh->bounds());
}

}  // namespace engine::render
