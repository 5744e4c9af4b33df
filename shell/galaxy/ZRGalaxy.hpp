#pragma once
// ZRGalaxy: the galaxy model that the space map and the title show, one per scene, reached
// through Instance(). It numbers its solar systems, holds the selection (the selected star and,
// on it, the selected planet) and puts the selected star and the main camera into one of the
// views: title, galaxy, planet, solar system, multiplayer planet. It owns no game state beyond
// the selection; the stars and the camera control are the scene's. Main thread only.

#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "shell/galaxy/ZRStar.hpp"

class SpaceMapCtrl;

class ZRGalaxy : public ZRSingleton<ZRGalaxy> {
 public:
  using CallBackFunction = std::function<void()>;

  // Pan speeds of the camera control in each view, and the field of view every view sets.
  static constexpr float kTitleSpeed = 3000.0f;
  static constexpr float kGalaxySpeed = 5050.0f;
  static constexpr float kPlanetSpeed = 0.0f;
  static constexpr float kSolaSpeed = 350.0f;
  static constexpr float kMultiPlanetSpeed = 0.0f;
  static constexpr float kFieldOfView = 60.0f;
  // The face orientations, shared with the stage map and the planet widget.
  static constexpr const engine::Vec3 (&VRotate)[ZRStageNumber::FACECOUNT] = ZRStageNumber::VRotate;

  // Fields, in declared order; the scene sets them.
  engine::Ref<SpaceMapCtrl> m_kCtrl;             // the drag control whose pan speed the views set
  std::vector<engine::Ref<ZRStar>> m_kStarList;  // solar system i + 1 is entry i
  engine::Ref<ZRStar> m_kSelectStar;             // the selected star

  // Numbers the stars in list order from 1 and selects the first.
  void onStart() override;

  // The selected star's solar-system id; 0 without a selected star.
  int GetSolaID() const {
    const ZRStar* star = m_kSelectStar.get();
    return star != nullptr ? star->m_nSolaID : 0;
  }
  // Selects star nSolaID (1-based) and renumbers its planets, the first selected. Ids outside
  // 1..n leave the selection as it was.
  void SelectSola(int nSolaID);
  // Every star object shown or hidden.
  void Show(bool bflag);
  // Hides the galaxy before a stage, the editor or the upgrades take the screen.
  void OnPlayMap() { Show(false); }

  // The views: every star shown, the selected star arranged, the pan speed set and the main
  // camera's field of view set to kFieldOfView. The title view also stops the ship camera
  // following the ship (until a stage starts or a production ends); the title and galaxy
  // views fly the camera to the star's anchor at once, the others once the star's orbits
  // arrive. The solar-system view first frees the finer face meshes; func runs as its orbits
  // arrive.
  void OnTitleMap();
  void OnGalaxyMap();
  void OnPlanetMap();
  void OnSolaMap(CallBackFunction func);
  void OnMultiPlanetMap();
  // The previous / next planet of the selected star (the index stays within 0..5), then the
  // solar-system view again.
  void OnPlanetLeft();
  void OnPlanetRight();
  // At a drag's end: selects the selected star's planet nearest the main camera and restarts
  // the solar-system view. False when that planet was already the selected one.
  bool CheckPlanet();
  // Turns the selected planet to face nFace; a face outside 0..5 gives an empty log line.
  void Rotate(int nFace);

 private:
  // Every star shown; the selected star, or none.
  ZRStar* ShowSelected();
  void SetCamera(float fSpeed);
};
