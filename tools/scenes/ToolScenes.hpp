#pragma once
// ToolScenes: the scenes of the tools program, built in code (the game scene "DebugGame" loads is
// the game's own scene file).
//   "ToolMain"   the tool root (ToolMain) over the data managers, with the legacy ship converter
//                ("Make"): authoring mode, the tables from "{documents}/CSV".
//   "MakeUser"   the user-maker root (MakeUserTool) over a root in operator mode, which connects
//                to its local server and sends the operator login; then "./file/AskMakeruser".
//   "DebugGame"  the game scene with the developer panel: its label and six buttons.
//   "MakeMapTool" the map authoring scene under the tool root: the stage map manager's planet
//                root holding the tool face map, the tool with its marker, selection box and
//                building folder, the camera over the face, the command field, the block-count
//                label, the full-screen click forwarder, and the brush and generation panels.
//   "AirPlaneEdit" the aircraft authoring scene under the tool root: the tool with the ship,
//                the structure and the copy preview, its marker, selection box and mesh folder,
//                the camera and the capture camera, the console line, the two status lines and
//                the full-screen click forwarder.
// The objects belong to their scene and die with it.

#include <span>

#include "engine/scene/component.hpp"

namespace engine {
class Scene;
}

class ToolScenes {
 public:
  struct SCENE {
    const char* szName;
    void (*Build)(engine::Scene&);
  };
  // Every tool scene, the default first.
  static std::span<const SCENE> Scenes();

  static void BuildToolMain(engine::Scene& scene);
  static void BuildMakeUser(engine::Scene& scene);
  static void BuildDebugGame(engine::Scene& scene);
  static void BuildMakeMapTool(engine::Scene& scene);
  static void BuildAirPlaneEdit(engine::Scene& scene);

  // The data managers a tool root brings up, in create order.
  static std::span<const char* const> DataManagers();
};

// The developer panel's buttons "1" to "6" down the screen's left edge, drawn by the
// immediate-mode GUI; each calls the panel's button of that number.
class DebugTestButtons : public engine::Component {
 public:
  void onToolGui() override;
};
