#pragma once
// The roots of the tool scenes, in place of the game's ZRMainGame. Each brings up the managers on
// its object's direct children on its first frame.
//
// ToolMain: authoring mode on, "Create" to every child in child order whether it is active or not,
// play counted as started, then the tables from the text files of "{documents}/CSV" and the typed
// data built from them. Nothing per frame.
//
// MakeUserTool: "Create" to its active children only, then the routine "IRun" waits for a
// logged-in connection (another component of the scene connects and logs in), sends
// "./file/AskMakeruser" once and ends when its reply arrives, whatever it holds. It waits without
// limit and never sends again.
//
// Components owned by the scene's root object. Main thread only.

#include "engine/routine/routine.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ToolMain : public engine::Component {
 public:
  void onStart() override;
};

class MakeUserTool : public ZRManager<MakeUserTool> {
 public:
  void onStart() override;
  engine::Routine IRun();
};
