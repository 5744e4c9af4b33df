#pragma once
// PlanetCtrl: the face picker of the space map's planet view. A press and a release over a face
// collider of the selected planet choose that face on the page; releasing over the face already
// chosen takes the face the press (or the drag) went over instead. The face colliders are on
// the layer kLayer below the planet's ZRPlanet, named by face number "1".."6". A scene
// component that reads the mouse every frame while the page shows the planet view; its three
// steps may also be bound to pointer events. Main thread only.

#include "engine/scene/component.hpp"

class PlanetCtrl : public engine::Component {
 public:
  static constexpr const char* kLayer = "mapcheck";

  // Fields, in declared order.
  int m_nFace = 0;       // the face number last chosen
  int m_nFaceDown = 0;   // the face number under the press or the drag
  bool m_bDrag = false;  // the button is held

  void onUpdate() override;

  void OnMDown();
  void OnDrag();
  void OnMUp();

  // The face number 1..6 under the pointer on the page's selected planet; -1 for anything
  // else (no page, no camera, no hit, another planet).
  int CheckRay() const;
};
