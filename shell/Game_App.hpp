#pragma once
// Game_App: the scene hub of the game scene, reached through instance(); absent while no game
// scene is up. What stands so far is the holder of the enemies and the galaxy-move flag. Main
// thread only.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class Game_App : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gGameEnvDir;  // the object under which the duel pilot is made
  engine::Ref<engine::SceneObject> m_gMobDir;  // the object under which enemies are made

  static Game_App* instance() { return _instance.get(); }

  // True while the space-map camera flies between views. Setting it schedules its own reset to
  // false, 3 s later while the player is in the tutorial and 1.4 s otherwise.
  bool g_bMoveGalaxy() const { return _MoveGalaxy; }
  void g_bMoveGalaxy(bool value);

  void onWake() override { _instance = this; }
  void onDestroy() override {
    if (_instance.get() == this) _instance = nullptr;
  }

 private:
  bool _MoveGalaxy = false;
  static inline engine::Ref<Game_App> _instance;
};
