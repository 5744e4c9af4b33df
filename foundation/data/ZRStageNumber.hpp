#pragma once
// ZRStageNumber: how the campaign numbers its places, and the rules that read conquest off a
// stage list. A solar system S counts from 1, a planet index p and a face f from 0 within their
// owner; a planet id and a stage number count from 1 over the whole galaxy, six stages per
// planet and 36 per solar system. The galaxy model, the space map, the stage map, its face
// meshes and the player profile all number through here, so they cannot drift apart. Plain
// functions and one constant table; usable from any thread.

#include "engine/core/math.hpp"
#include "foundation/framework/ZRGlobal.hpp"

struct ZRStageNumber {
  static constexpr int PLANETCOUNT = 6;  // planets of a solar system
  static constexpr int FACECOUNT = 6;    // faces (stages) of a planet

  // Euler angles (degrees) that turn a planet body so that face f looks at the camera.
  static constexpr engine::Vec3 VRotate[FACECOUNT] = {{0, 0, 0},   {0, 0, 90},  {90, 0, 0},
                                                      {0, 0, 270}, {270, 0, 0}, {180, 0, 0}};

  static constexpr bool IsFace(int nFace) { return nFace >= 0 && nFace < FACECOUNT; }

  // 6·S + p − 5: solar system 1 holds planet ids 1..6.
  static constexpr int PlanetID(int nSolaID, int nPlanet) { return PLANETCOUNT * nSolaID + nPlanet - 5; }
  // 36·S + 6·p + f − 35.
  static constexpr int StageID(int nSolaID, int nPlanet, int nFace) {
    return StageOfPlanet(PlanetID(nSolaID, nPlanet), nFace);
  }
  // 6·P + f − 5: the stages of planet id P are 6P − 5 .. 6P, face 0 first.
  static constexpr int StageOfPlanet(int nPlanetID, int nFace) { return FACECOUNT * nPlanetID + nFace - 5; }
  // The index 0..5 of a planet id within its solar system; 0 for ids below 1 (no planet).
  static constexpr int PlanetIndex(int nPlanetID) { return nPlanetID >= 1 ? (nPlanetID - 1) % PLANETCOUNT : 0; }

  // Conquest, asked of isEndTask(stage) (the profile: the stage list holds it above 0).
  // The conquered faces of planet id nPlanetID; 0 for the multiplayer planet's number, which has
  // no stages of its own.
  template <class IsEndTask>
  static int ConquestCount(int nPlanetID, const IsEndTask& isEndTask) {
    if (nPlanetID == ZRGlobal::m_nMultiPlanet) return 0;
    int count = 0;
    for (int f = 0; f < FACECOUNT; ++f) {
      if (isEndTask(StageOfPlanet(nPlanetID, f))) ++count;
    }
    return count;
  }
  static constexpr bool IsVictory(int nConquestCount) { return nConquestCount == FACECOUNT; }
  // The face offered first on a planet: its first face not conquered, face 0 when all are.
  template <class IsEndTask>
  static int FirstOpenFace(int nPlanetID, const IsEndTask& isEndTask) {
    for (int f = 0; f < FACECOUNT; ++f) {
      if (!isEndTask(StageOfPlanet(nPlanetID, f))) return f;
    }
    return 0;
  }

  // Reach: a planet id is open up to one past the planets owned, a planet owned for every six
  // entries of the stage list.
  static constexpr int OwnedPlanetCount(int nStageCount) { return nStageCount / FACECOUNT; }
  static constexpr bool IsReachable(int nPlanetID, int nStageCount) {
    return nPlanetID <= OwnedPlanetCount(nStageCount) + 1;
  }

  // The planet view's arrows, for the selected index nPlanet with planet id nPlanetID, asked of
  // isVictoryPlanet(planet id): left to the previous planet once that one is fully conquered,
  // right while a planet follows and this one is fully conquered.
  template <class IsVictoryPlanet>
  static bool IsLeftOffered(int nPlanet, int nPlanetID, const IsVictoryPlanet& isVictoryPlanet) {
    return nPlanet > 0 && isVictoryPlanet(nPlanetID - 1);
  }
  template <class IsVictoryPlanet>
  static bool IsRightOffered(int nPlanet, int nPlanetID, const IsVictoryPlanet& isVictoryPlanet) {
    return nPlanet < PLANETCOUNT - 1 && isVictoryPlanet(nPlanetID);
  }
};
