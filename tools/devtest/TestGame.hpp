#pragma once
// TestGame: developer hooks for scene buttons. The script reload goes to the server only over an
// operator session (a root in operator mode, logged in); the server must still authorise it.
// A component owned by its scene object; its target and window may vanish. Main thread only.

#include <string>

#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBehaviour.hpp"

namespace engine {
class SceneObject;
}
class BaseUI;

class TestGame : public ZRVexalLib::ZRBehaviour {
 public:
  engine::Ref<engine::SceneObject> m_gTarget;  // looked at by ChangeDir
  engine::Ref<BaseUI> m_gWindow;               // scene value, unread

  // Whether the program runs an operator session: the root is in operator mode and the link is
  // logged in (the operator login is the only login such a root sends).
  static bool IsOperatorSession();

  // Asks the server to reload its script "./file/" + szFile (no reply); refused with a log line
  // outside an operator session.
  void RefreshServerFile(const std::string& szFile);
  // Turns the hero ship over 2 s to look at (target x, hero y, target z); nothing without the
  // target or the ship.
  void ChangeDir();
  // Reloads the hero ship from the ship asset szFile; nothing without the ship.
  void ChagneFile(const std::string& szFile);
  void ChangeWeapon(const std::string& /*szFile*/) {}
};
