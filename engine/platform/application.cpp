/*
 * Holds the game's requests as plain state for its owner to read: quitting sets a flag and a code,
 * and opened URLs are listed. A rejected version, sleep timeout or URL logs a warning and leaves
 * the earlier state as it was.
 */
#include "engine/platform/application.hpp"

#include <cstdlib>
#include <exception>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/platform/device.hpp"

namespace engine::platform {
namespace fs = std::filesystem;

std::string_view platformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
  }
  return "Unknown";
}

Application::Application(fs::path dataPath, fs::path persistentDataPath, const Device& device)
    : dataPath_(std::move(dataPath)), persistentDataPath_(std::move(persistentDataPath)), device_(device) {}

// One pass counts dots in parts and the digits since the last dot. "1.0.13" ends with parts 2 and
// digits 2 and passes; "1..2" stops at the second dot, and "1.2." fails because digits ends at 0.
// Leading zeros are accepted.
bool Application::setVersion(std::string_view version) {
  int parts = 0;
  bool ok = !version.empty() && version.size() <= 32;
  std::size_t digits = 0;
  for (char c : version) {
    if (!ok) break;
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && digits > 0) {
      ++parts;
      digits = 0;
    } else {
      ok = false;
    }
  }
  ok = ok && digits > 0 && parts == 2;
  if (!ok) {
    log::warn("Application::setVersion: \"" + std::string(version.substr(0, 32)) +
              "\" is not three dot-separated numbers; kept " + version_);
    return false;
  }
  version_ = std::string(version);
  return true;
}

SystemLanguage Application::systemLanguage() const { return device_.language(); }

void Application::quit(int exitCode) {
  // Later calls change nothing, so the first exit code stands.
  if (quitRequested_) return;
  quitRequested_ = true;
  exitCode_ = exitCode;
}

void Application::openUrl(std::string_view url) {
  if (url.empty()) {
    log::warn("Application::openUrl: empty URL ignored");
    return;
  }
  // Recorded before the opener runs, so the entry stays even if the opener throws.
  openedUrls_.emplace_back(url);
  if (!urlOpener_) return;
  try {
    urlOpener_(openedUrls_.back());
  } catch (const std::exception& e) {
    log::error(std::string("Application::openUrl: the opener threw: ") + e.what());
  } catch (...) {
    log::error("Application::openUrl: the opener threw");
  }
}

void Application::setSleepTimeout(int value) {
  // Zero and the two negative constants pass; -3 is refused.
  if (value < 0 && value != kNeverSleep && value != kSystemSleepSetting) {
    log::warn("Application::setSleepTimeout: " + std::to_string(value) + " is not a number of seconds, "
              "kNeverSleep or kSystemSleepSetting; ignored");
    return;
  }
  sleepTimeout_ = value;
}

fs::path Application::defaultPersistentDataPath(std::string_view appFolder) {
  fs::path folder{std::string(appFolder)};
  // Only an absolute path counts; an unset, empty or relative value falls through to HOME.
  // appFolder must be relative, since joining an absolute path discards the base.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / folder;
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    return fs::path(home) / ".local" / "share" / folder;
  }
  std::error_code ec;
  // The error_code overload returns an empty path on failure instead of throwing, which leaves
  // just the relative folder.
  return fs::temp_directory_path(ec) / folder;
}

}  // namespace engine::platform
