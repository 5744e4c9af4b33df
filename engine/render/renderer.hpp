#pragma once
// Renderer: the base of every component that draws. Owned by its object. Its enabled flag turns
// drawing on and off while the object stays active. Materials are shared until material() gives
// this renderer its own copy.

#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

namespace engine::render {

enum class ShadowCasting { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy shares the source's materials but makes its own instance on its first material().
  Renderer(const Renderer& other);

  ShadowCasting castShadows = ShadowCasting::On;
  bool receiveShadows = true;
  bool useLightProbes = true;
  bool useReflectionProbes = true;
  int sortingOrder = 0;
  int sortingLayer = 0;

  // The first material (null when none).
  MaterialPtr sharedMaterial() const;
  void setSharedMaterial(MaterialPtr m);
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void setSharedMaterials(std::vector<MaterialPtr> m);
  // This renderer's own material: the first call copies the shared one (or makes a default
  // material when none is set) and puts the copy in its place; later calls return that copy.
  MaterialPtr material();
  // Assigns m as this renderer's own material (no copy).
  void setMaterial(MaterialPtr m);
  // Every material as own copies, made on first call like material().
  std::vector<MaterialPtr> materials();

  // World-space box of what this renderer draws; zero box at the object's position by default.
  virtual Bounds bounds() const;

 private:
  std::vector<MaterialPtr> materials_;
  std::vector<bool> owned_;  // per slot: materials_[i] is this renderer's own copy
};

}  // namespace engine::render
