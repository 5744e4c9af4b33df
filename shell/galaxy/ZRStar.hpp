#pragma once
// ZRStar: one solar system of the galaxy model: a sun, six planets and the multiplayer planet,
// each planet orbiting the sun. It numbers its planets, arranges its orbits for each space map
// view and, as the orbits arrive, flies the main camera to the view's anchor. A scene component;
// the planets, anchors, orbit animators and trails are scene content below it. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class MultiPlanet;
class ZRPlanet;
namespace engine {
class SceneObject;
}

class ZRStar : public engine::Component {
 public:
  using CallBackFunction = std::function<void()>;

  // The arrangements a star takes; not the space map's view numbers.
  enum class SPACEMAP : int { TITLE = 0, PLANET = 1, SOLA = 2, GALAXY = 3, MULTIPLANET = 4, PLAYMAP = 5 };

  static constexpr float LEVELDIST_1 = 80000.0f;   // nothing reads it
  static constexpr float LEVELDIST_2 = 500000.0f;  // nothing reads it
  // The yaw at which an orbit brings a planet to the front.
  static constexpr float kFrontYaw = 120.0f;
  // Orbit speeds (degrees per second): the start-up rush, the resting drift, the play backdrop,
  // the planets of the planet view, its multiplayer planet, and the solar-system view.
  static constexpr float kFastMin = 50.0f, kFastMax = 150.0f;
  static constexpr float kRunMin = 5.0f, kRunMax = 15.0f;
  static constexpr float kPlayMin = 0.1f, kPlayMax = 1.0f;
  static constexpr float kPlanetOrbit = 10.0f;
  static constexpr float kMultiOrbit = 5.0f;
  static constexpr float kSolaOrbit = 100.0f;
  // Seconds of the start-up: the scheduled return to drifting, and the routine's own.
  static constexpr float kFastTime = 0.8f;
  static constexpr float kStartTime = 1.0f;

  // Fields, in declared order; the scene sets the anchors' names, the materials and the numbers.
  CallBackFunction CBBackFunction;                         // run when a solar-system orbit arrives
  std::vector<engine::Ref<ZRPlanet>> m_gPlanet;            // gathered on wake, scene order
  engine::Ref<engine::SceneObject> m_gTitlePos;            // the descendant "TitlePos"
  engine::Ref<engine::SceneObject> m_gGalxyPos;            // the descendant "GalaxyPos"
  std::vector<engine::render::MaterialPtr> m_kPtMaterial;  // trail material of planet i
  float m_fTrailTime = 30.0f;                              // trail length, seconds
  float m_fWidth = 0.0f;                                   // nothing reads it
  int m_nLevel = 0;                                        // nothing reads it
  std::int32_t m_nSolaID = 1;                              // this star's solar-system id
  std::int32_t m_nSelectPlanet = 0;                        // selected planet index 0..5

  // Gathers the planets (numbered in order, trails given their materials) and the anchors.
  void onWake() override;
  // Every trail off, then the start-up routine IStart.
  void onStart() override;

  // Selected planet index 0; the planets' ids from this star's solar-system id.
  void Create();
  // Arranges the star for a view; func runs as each solar-system orbit arrives.
  void SetMap(SPACEMAP kType, CallBackFunction func);
  // The selected planet; none when the index names no planet.
  ZRPlanet* GetSelectPlanet() const;
  // Every orbit below the star plays at a drifting speed.
  void ResetRun();
  // Every orbit below the star rushes; ResetRun follows kFastTime later.
  void FastRun();
  // Every trail below the star on, m_fTrailTime long.
  void StartTrail();
  // Orbit arrivals: the camera flies to the selected planet's face-view anchor, to its
  // planet-view anchor (then CBBackFunction runs, when set), or to the multiplayer planet's.
  void ChangePlanet();
  void ChangeSola();
  void ChangeMultiPlanet();
  // Distance to the main camera; 0 without one.
  float GetMainCamDist() const;

  // FastRun; a frame later StartTrail; kStartTime later ResetRun.
  engine::Routine IStart();

 private:
  MultiPlanet* GetMultiPlanet() const;
  void ClearTrails();
};
