#pragma once
// MakeCloud: scatters a layer of cloud objects from the scene's templates when its object
// starts, and slides the layer along z for ever. Mapmaterial: tints the object it sits on by the
// direction its up axis faces, each frame. Scene components; the layer container is the cloud
// component's child and dies with it.

#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

class MakeCloud : public engine::Component {
 public:
  // Spots of the layer per side, from this index on, and one cloud per kChance spots.
  static constexpr int kFirst = -8;
  static constexpr int kLast = 39;
  static constexpr int kChance = 20;
  static constexpr float kSpacing = 8.0f;
  // The container slides to this local z over a whole number of seconds in [50, 200).
  static constexpr float kSlideZ = 100.0f;

  float m_fScale = 1.0f;
  std::vector<std::shared_ptr<engine::Template>> m_gCloud;
  engine::Ref<engine::SceneObject> m_gDir;

  void onStart() override { Make(); }
  // A new layer in a new container (the old one is destroyed).
  void Make();
};

class Mapmaterial : public engine::Component {
 public:
  static constexpr float kTolerance = 0.1f;

  engine::Ref<engine::SceneObject> m_gLight;
  engine::Vec3 UP;  // the up direction as of the last frame

  void onUpdate() override;
};
