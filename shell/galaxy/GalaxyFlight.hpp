#pragma once
// GalaxyFlight: the camera flights of the galaxy model. A flight is a mover added to the main
// camera that takes it to an anchor's position (linearly) and rotation (spherically) over
// kLifetime and then removes itself; flights started while one is under way all act until each
// arrives. Main thread only.

class MoveObject;
namespace engine {
class SceneObject;
}

struct GalaxyFlight {
  static constexpr float kLifetime = 2.0f;  // seconds

  // A flight to gEnd, holding the ship camera while it lasts when bHeroStop. None, with a
  // warning, without a main camera or an anchor.
  static MoveObject* Add(engine::SceneObject* gEnd, bool bHeroStop);
  // A flight of the galaxy's views: the ship camera held, and the hub's galaxy-moving flag set
  // so the map controls stay hidden meanwhile.
  static MoveObject* Start(engine::SceneObject* gEnd);
};
