#pragma once
// Space_Map: the hub page from which every mode is entered, a page (PageUI) reached through
// Instance(). What stands so far is the page itself with its usage code 1, which a page with
// m_bCloseMainPage opens when it closes and the title's play button opens with a view to apply,
// and the selection other pages read (planet, face, view and their names); applying the views,
// the controls and the entry come with the space map. Main thread only.

#include <string>

#include "ui/framework/PageUI.hpp"

class Space_Map : public PageUI<Space_Map> {
 public:
  int _Face = 0;        // the selected face 0..5 (m_nFaceNumber)
  int _nType = -1;      // the current view, -1 before one is applied (m_nType)
  int m_nMiriType = 0;  // the view applied at the next opening

  int GetUINumber() override { return 1; }

  // Opens the page with no view applied yet; nType >= 0 becomes the view to apply, a negative
  // one keeps the last (4: the title's multiplayer planet, -1: back from a stage).
  void Show(int nType);

  // The selection, from the galaxy model: the solar system 0 without a galaxy or a selected
  // star, the planet index 0 then.
  int m_nSolaID() const;
  int m_nPlanetNumber() const;
  int m_nFaceNumber() const { return _Face; }
  // 0 face, 1 planet, 2 solar system, 3 galaxy, 4 multiplayer planet; -1 before opening.
  int m_nType() const { return _nType; }
  // The multiplayer planet's view is applied.
  bool IsMulti() const { return _nType == 4; }
  // 6·S + p − 5 and 36·S + 6·p + face − 35.
  int GetPlanetID() const;
  int GetStageID() const;
  // The selected face's name.
  std::string CurrentAreaName() const;
  // The solar system's name in stored views 2 and 3, else the planet's.
  std::string CurrentPlanetName() const;
  // The planet on the left (index above 0, planet id − 1 conquered) or on the right (index at
  // most 4, this planet conquered) may be shown; false without a profile.
  bool IsLeftPlanet() const;
  bool IsRightPlanet() const;
};
