#pragma once
// Facts about the device the game rates itself by, and its vibration motor.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/platform/system_language.hpp"

namespace engine::platform {

// Everything Device reports. A plain value: tests set one directly, the app loads one from its
// settings file. Defaults describe a mid-range headless machine.
struct DeviceProfile {
  static constexpr std::size_t kMaxFileBytes = 64u << 10;  // a profile is well under 1 KiB

  int systemMemoryMB = 4096;
  int graphicsMemoryMB = 1024;
  int maxTextureSize = 4096;
  int processorCount = 4;
  std::string deviceModel = "Headless";
  std::string graphicsDeviceName = "Headless";
  std::string operatingSystem = "Linux";
  SystemLanguage language = SystemLanguage::Unknown;
  bool hasVibrator = true;
  int qualityLevelCount = 6;  // quality levels are 0 .. count-1
  int qualityLevel = 0;       // the starting level
  int textureLimit = 0;       // the starting limit

  // Defaults with the language taken from the environment (LC_ALL, LC_MESSAGES, LANG).
  static DeviceProfile fromEnvironment();
  // `base` with the members of a JSON object applied: the field names above, numbers as
  // integers, "language" as a name ("Korean") or a locale ("ko_KR.UTF-8"). A member of the wrong
  // kind or out of range, or an unknown member, is skipped with a warning; a non-object gives
  // `base` and a warning.
  static DeviceProfile fromJson(const Json& settings, DeviceProfile base);
  // fromJson over a settings file of at most kMaxFileBytes. A missing, oversized or malformed
  // file gives `base` with a warning.
  static DeviceProfile load(const std::filesystem::path& file, DeviceProfile base);
};

// Reports a DeviceProfile and keeps the quality settings and vibrations the game asks for.
// Owned by the runtime; main thread only.
class Device {
 public:
  static constexpr int kMaxTextureLimit = 3;  // each step halves the texture size
  static constexpr std::size_t kMaxVibrationLog = 256;

  // One vibrate() or cancelVibration() call; a plain value.
  struct Vibration {
    bool cancel = false;      // a cancelVibration() call
    std::int64_t millis = 0;  // the length asked for; 0 for a cancel
  };

  explicit Device(DeviceProfile profile = {});

  // Replaces every fact and resets quality level and texture limit to the profile's.
  void setProfile(DeviceProfile profile);
  const DeviceProfile& profile() const { return profile_; }

  int systemMemoryMB() const { return profile_.systemMemoryMB; }
  int graphicsMemoryMB() const { return profile_.graphicsMemoryMB; }
  int maxTextureSize() const { return profile_.maxTextureSize; }
  int processorCount() const { return profile_.processorCount; }
  const std::string& deviceModel() const { return profile_.deviceModel; }
  const std::string& graphicsDeviceName() const { return profile_.graphicsDeviceName; }
  const std::string& operatingSystem() const { return profile_.operatingSystem; }
  SystemLanguage language() const { return profile_.language; }

  int qualityLevel() const { return qualityLevel_; }
  // Clamped to 0 .. qualityLevelCount-1, with a warning when out of range.
  void setQualityLevel(int level);
  // 0 full-size textures, 1 the next lower mip, ...; clamped to 0 .. kMaxTextureLimit.
  int textureLimit() const { return textureLimit_; }
  void setTextureLimit(int limit);

  bool hasVibrator() const { return profile_.hasVibrator; }
  // Recorded (no motor headless). A length <= 0, or any call without a vibrator, is ignored.
  void vibrate(std::int64_t millis);
  void cancelVibration();
  // The latest kMaxVibrationLog calls, oldest first.
  const std::vector<Vibration>& vibrationLog() const { return vibrations_; }
  void clearVibrationLog() { vibrations_.clear(); }

 private:
  void record(Vibration v);

  DeviceProfile profile_;
  int qualityLevel_ = 0;
  int textureLimit_ = 0;
  std::vector<Vibration> vibrations_;
};

}  // namespace engine::platform
