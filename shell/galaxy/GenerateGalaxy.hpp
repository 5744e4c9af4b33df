#pragma once
// GenerateGalaxy: an authoring aid that drives one star of the galaxy model through its views
// from buttons, to lay out and try a solar system in a preview scene. Nothing in the game's own
// flow reaches it. A scene component; the star and anchors are the scene's. Main thread only.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class ZRStar;
namespace engine {
class SceneObject;
}

class GenerateGalaxy : public engine::Component {
 public:
  // Fields, in declared order; the scene sets them.
  engine::Ref<ZRStar> m_kSelectStar;             // the star it drives
  engine::Ref<engine::SceneObject> m_gTitlePos;  // camera anchors of its title and galaxy views
  engine::Ref<engine::SceneObject> m_gGalxyPos;
  engine::Ref<engine::SceneObject> m_gStar;  // nothing reads the fields from here on
  engine::Ref<engine::SceneObject> m_gSunParticle;
  engine::Ref<engine::SceneObject> m_gGalaxy;
  engine::Ref<engine::SceneObject> m_gDir;
  float MAXDIST = 100000.0f;
  int COUNT = 50;
  float SOLADIST = 100000.0f;

  // Buttons. OnTest: every orbit of the star runs to the front yaw, without a callback.
  void OnTest();
  // A camera flight to the anchor (no ship-camera hold, no galaxy-moving flag), then the view.
  void OnTitleMap();
  void OnGalaxyMap();
  void OnPlanetMap();
  void OnSolaMap();
  // The previous / next planet (the index stays within 0..5), then the solar-system view.
  void OnLeft();
  void OnRight();
  // Distance to the main camera; 0 without one.
  float GetMainCamDist() const;
};
