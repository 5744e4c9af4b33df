#pragma once
// runApp: the game executable's driver. Parses the command line, makes the Runtime, lets the game
// register its types and scenes, loads scene 0 and runs frames until quit or a cap.
//
//   --headless          manual clock at --fps, wall real time, no window (null backends)
//   --fps F             frames per second of the manual clock (default 60)
//   --frames N          stop after N frames and exit 0
//   --seconds S         watchdog on wall time: reaching it means a hung run, exit 3
//   --data PATH         content root          --persistent PATH   writable folder
//   --screen WxH        screen size (default 1280x720)
//   --seed N            seeds the engine's process-wide random source
// Bad arguments exit 2; a throwing set-up exits 1. Without --headless the real clock paces frames
// to Application::targetFrameRate. A program with a window or an offscreen renderer passes
// AppHooks: its backends and calls around each frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/device.hpp"

namespace engine {

class Runtime;
namespace render {
class RenderBackend;
}
namespace audio {
class AudioBackend;
}

// What a program plugs into runApp besides the command line; every member may be empty.
struct AppHooks {
  // RuntimeConfig's backend factories; empty: the null renderer and the recording audio.
  std::function<std::unique_ptr<render::RenderBackend>()> renderBackend;
  std::function<std::unique_ptr<audio::AudioBackend>()> audioBackend;
  // Before each frame (window events; Runtime::requestQuit ends the run through the usual quit).
  std::function<void(Runtime&)> beforeFrame;
  // After each frame, once it has been rendered (screenshots).
  std::function<void(Runtime&)> afterFrame;
  // The device the platform reports; unset: RuntimeConfig's default profile.
  std::optional<platform::DeviceProfile> device;
};

// The parsed command line; a plain value.
struct AppOptions {
  bool headless = false;
  float fps = 60.0f;
  int frames = -1;       // -1: no cap
  double seconds = -1;   // -1: no watchdog
  std::filesystem::path dataPath = "data";
  std::filesystem::path persistentPath = "persistent";
  int screenWidth = 1280;
  int screenHeight = 720;
  std::optional<std::uint32_t> seed;
};

// False (with an error line naming the argument) for unknown or malformed arguments.
bool parseAppArgs(int argc, const char* const* argv, AppOptions& out);

int runApp(int argc, char** argv, const std::function<void(Runtime&)>& setup);
int runApp(const AppOptions& options, const std::function<void(Runtime&)>& setup,
           const AppHooks& hooks = {});

// Exit codes of runApp besides the game's own quit code.
inline constexpr int kExitSetupFailed = 1;
inline constexpr int kExitBadArguments = 2;
inline constexpr int kExitWatchdog = 3;

}  // namespace engine
