#pragma once
// ZRPlanet: one planet of a solar system on the space map, a cube whose six faces show the coarse
// meshes of its six stages; its body turns to bring a face toward the camera, and the face the
// space map shows then gets the finer mesh. MultiPlanet: the solar system's shared multiplayer
// planet, one terrain face. Scene components of the galaxy model; the meshes belong to the mesh
// manager, the objects to the scene. Main thread only.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "ui/animators/Movers.hpp"

namespace engine {
class SceneObject;
}

class ZRPlanet : public engine::Component {
 public:
  static constexpr float kRotateTime = 2.0f;  // seconds a face turn takes

  // Fields, in declared order; the scene sets the objects, spinner and mesh holders.
  int m_nNumber = 0;                                              // index 0..5, set by the star
  engine::Ref<engine::SceneObject> m_visible;                     // the body that turns
  engine::Ref<AxisRotate> m_kAxisRotate;                          // spins the planet on its axis
  std::vector<engine::Ref<engine::render::MeshHolder>> m_kMeshs;  // six, index = face
  std::vector<engine::Ref<engine::SceneObject>> m_gMapCameraPos;  // [0] face view, [1] planet view
  int m_nPlanetID = 0;                                            // 0: no planet, no meshes
  int m_nLevel = 2;                                               // nothing reads it

  // The coarse face meshes of the planet's stages; the multiplayer planet's number fills face 0
  // only. Level is not used.
  void SetMap(int Level);
  // Turns the body to the Euler angles vRot over kRotateTime (a turn under way stops where it
  // is), then ChangeLOD2Map.
  void Rotate(const engine::Vec3& vRot);
  // The body upright again, any turn under way stopped.
  void ResetRotate();
  // While the space map is shown and this is its selected planet: the face it shows gets the
  // finer mesh (freed again by the next solar-system view).
  void ChangeLOD2Map();
  AxisRotate* GetAxixRotate() const { return m_kAxisRotate.get(); }
  void Setting(int nPlanetID) { m_nPlanetID = nPlanetID; }
  // Face 0 gets the coarse mesh of the map of stage nPlanet.
  void SettingMulti(int nPlanet);

 private:
  void SetFaceMesh(int nFace, engine::render::MeshPtr mesh);
};

class MultiPlanet : public engine::Component {
 public:
  engine::Ref<engine::render::MeshHolder> m_kFilter;  // its one terrain face
  engine::Ref<engine::SceneObject> m_gMapCameraPos;   // the camera anchor of its view

  // The face gets the finer mesh of the multiplayer world's map.
  void SetMap();
};
