/*
 * Keeps a list of materials and a parallel list of flags saying which entries belong to this
 * renderer alone. Setting a shared material clears the flag of its slot; asking for an own
 * material clones an unowned entry, stores the clone and sets the flag. Both lists are indexed by
 * the same slot number, so every change of length has to be made to both.
 */
#include "engine/render/renderer.hpp"

#include "engine/scene/scene_object.hpp"

namespace engine::render {

// The flags are all false even where the source owned its material, because after the copy both
// renderers point at it.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      useLightProbes(other.useLightProbes),
      useReflectionProbes(other.useReflectionProbes),
      sortingOrder(other.sortingOrder),
      sortingLayer(other.sortingLayer),
      materials_(other.materials_),
      owned_(other.materials_.size(), false) {}

MaterialPtr Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::setSharedMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    owned_[0] = false;
  }
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> m) {
  materials_ = std::move(m);
  owned_.assign(materials_.size(), false);
}

MaterialPtr Renderer::material() {
  if (materials_.empty()) {
    materials_.push_back(nullptr);
    owned_.push_back(false);
  }
  if (!owned_[0] || !materials_[0]) {
    MaterialPtr copy = materials_[0] ? materials_[0]->clone() : std::make_shared<Material>();
    copy->name = (materials_[0] ? materials_[0]->name : std::string("Default")) + " (Instance)";
    materials_[0] = std::move(copy);
    owned_[0] = true;
  }
  return materials_[0];
}

void Renderer::setMaterial(MaterialPtr m) {
  setSharedMaterial(std::move(m));
  // A null m leaves the slot unowned, so the next material() fills it with a default one.
  owned_[0] = materials_[0] != nullptr;
}

std::vector<MaterialPtr> Renderer::materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    // Owned slots are skipped, so repeated calls keep earlier edits.
    if (owned_[i] && materials_[i]) continue;
    MaterialPtr copy = materials_[i] ? materials_[i]->clone() : std::make_shared<Material>();
    copy->name = (materials_[i] ? materials_[i]->name : std::string("Default")) + " (Instance)";
    materials_[i] = std::move(copy);
    owned_[i] = true;
  }
  return materials_;
}

Bounds Renderer::bounds() const { return Bounds{transform().position(), Vec3::zero()}; }

}  // namespace engine::render
