#pragma once
// What the game's scripted runs against a game server need besides the runner: the wall clock, the frame's simulation
// time, the pacing of game time to the wall clock, the idle wait while a reply is pending, and the country lookup
// answered on the machine (every other web address fails at once, so a run leaves the machine only for the game
// servers). Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace script {

// Wall seconds since the process started.
double WallSeconds();
// Around each frame's simulation: from the input step (FrameBegin, a phase hook) to the frame's
// end (FrameEnd, the after-frame hook); FrameMs is the last frame's.
void FrameBegin();
void FrameEnd();
double FrameMs();

// A before-frame hook: each frame starts one frame delta after the one before, or at once when
// late (a late frame is not made up, so no burst follows a slow one). The server, the peers and
// the link's time-outs then see the rates a player's device would.
std::function<void(engine::Runtime&)> WallPacing();

// While a reply is awaited (or the login is not done) the frame waits on the main-thread queue
// instead of spinning.
void IdleWhileReplyPending();

// The web transport answers only the country lookup at szUrl, with a Korean address, until
// RemoveLocalWeb puts the previous transport back.
void InstallLocalWeb();
void AnswerCountry(std::string_view szUrl);
void RemoveLocalWeb();

// The first active object named szName at or under root, depth first.
engine::SceneObject* FindActive(engine::SceneObject& root, const std::string& szName);
// The same after nSkip earlier active matches in depth-first order (nSkip counts them down).
engine::SceneObject* FindActive(engine::SceneObject& root, const std::string& szName, int& nSkip);

}  // namespace script
