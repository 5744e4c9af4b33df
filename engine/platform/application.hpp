#pragma once
// Facts about the running application and the requests the game makes of it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/system_language.hpp"

namespace engine::platform {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

// "LinuxPlayer", "Android", ...
std::string_view platformName(RuntimePlatform platform);

class Device;

// The application's folders and version, and its quit and URL requests, which the runtime
// reads. Owned by the runtime; main thread only. Reads the language from `device`, which must
// outlive it.
class Application {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepSetting = -2;
  static constexpr int kDefaultFrameRate = 60;

  Application(std::filesystem::path dataPath, std::filesystem::path persistentDataPath, const Device& device);

  // Read-only content shipped with the game (its "Resources" folder is the content root).
  const std::filesystem::path& dataPath() const { return dataPath_; }
  // Writable data that survives updates: preferences, saves, secrets.
  const std::filesystem::path& persistentDataPath() const { return persistentDataPath_; }

  RuntimePlatform platform() const { return platform_; }
  std::string_view platformName() const { return platform::platformName(platform_); }
  // Lets tests take the branches the game has for other platforms.
  void setPlatform(RuntimePlatform platform) { platform_ = platform; }

  // "a.b.c"; "0.0.0" until set.
  const std::string& version() const { return version_; }
  // Accepts three dot-separated whole numbers ("1.0.13"); anything else keeps the old version
  // with a warning.
  bool setVersion(std::string_view version);

  SystemLanguage systemLanguage() const;

  // Asks the runtime to stop after the current frame. The first request's code is kept.
  void quit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  // Recorded; also handed to the opener when one is installed (the desktop app opens a
  // browser). An empty URL is ignored with a warning.
  void openUrl(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

  // Frames per second the game asks for; <= 0 leaves the choice to the runtime.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Seconds of no input before the screen dims, kNeverSleep, or kSystemSleepSetting.
  int sleepTimeout() const { return sleepTimeout_; }
  void setSleepTimeout(int value);

  // The usual persistent folder for an application folder name: $XDG_DATA_HOME/{appFolder}, else
  // $HOME/.local/share/{appFolder}, else {temp}/{appFolder}.
  static std::filesystem::path defaultPersistentDataPath(std::string_view appFolder);

 private:
  std::filesystem::path dataPath_;
  std::filesystem::path persistentDataPath_;
  const Device& device_;
  RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
  std::string version_ = "0.0.0";
  bool quitRequested_ = false;
  int exitCode_ = 0;
  std::vector<std::string> openedUrls_;
  std::function<void(const std::string&)> urlOpener_;
  int targetFrameRate_ = kDefaultFrameRate;
  int sleepTimeout_ = kSystemSleepSetting;
};

}  // namespace engine::platform
