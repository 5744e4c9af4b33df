/*
 * Builds a device description from the environment, a JSON object or a settings file, then serves
 * it beside live quality, texture and vibration state. Loading runs one way: text is read, parsed,
 * and its accepted members are laid over the base profile the caller supplies. A Device copies the
 * starting level and limit out of its profile, so later setter calls change only the copies and
 * leave the profile as it was. Refused input is reported through the log alone, and the caller
 * still gets a usable profile.
 */
#include "engine/platform/device.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"

namespace engine::platform {
namespace {

// A whole number in [lo, hi], or a warning naming the member.
bool readInt(const Json& value, const std::string& key, int lo, int hi, int& out) {
  // A number stored as floating point fails this test, so 4.0 is refused where 4 is accepted.
  if (value.is_number_integer()) {
    bool inRange = value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                              : (value.get<std::int64_t>() >= lo && value.get<std::int64_t>() <= hi);
    if (inRange) {
      out = value.get<int>();
      return true;
    }
  }
  // Nothing has been written to out on this path, so the message can print the value that stays in
  // force.
  log::warn("DeviceProfile: \"" + key + "\" must be a whole number from " + std::to_string(lo) + " to " +
            std::to_string(hi) + "; kept " + std::to_string(out));
  return false;
}

bool readString(const Json& value, const std::string& key, std::string& out) {
  // The length is checked through a reference, so an overlong string is refused before it is
  // copied. The limit counts bytes, not characters: 85 Korean syllables of 3 bytes each take 255
  // and fit, 86 do not.
  if (value.is_string() && value.get_ref<const std::string&>().size() <= 256) {
    out = value.get<std::string>();
    return true;
  }
  log::warn("DeviceProfile: \"" + key + "\" must be a string of at most 256 bytes");
  return false;
}

}  // namespace

DeviceProfile DeviceProfile::fromEnvironment() {
  DeviceProfile p;
  p.language = languageFromEnvironment();
  return p;
}

// Takes base by value, so members absent from settings keep what the caller passed in. A refused
// member does not stop the loop; the members after it are still applied.
DeviceProfile DeviceProfile::fromJson(const Json& settings, DeviceProfile base) {
  if (!settings.is_object()) {
    log::warn("DeviceProfile: settings are not a JSON object; defaults kept");
    return base;
  }
  constexpr int kIntMax = std::numeric_limits<int>::max();
  DeviceProfile p = std::move(base);
  for (const auto& [key, value] : settings.items()) {
    if (key == "systemMemoryMB") {
      readInt(value, key, 0, kIntMax, p.systemMemoryMB);
    } else if (key == "graphicsMemoryMB") {
      readInt(value, key, 0, kIntMax, p.graphicsMemoryMB);
    } else if (key == "maxTextureSize") {
      readInt(value, key, 1, kIntMax, p.maxTextureSize);
    } else if (key == "processorCount") {
      readInt(value, key, 1, 4096, p.processorCount);
    } else if (key == "qualityLevelCount") {
      readInt(value, key, 1, 64, p.qualityLevelCount);
    } else if (key == "qualityLevel") {
      // 63 is the last index when there are 64 levels, the largest count accepted. The bound for
      // the actual count has to wait until the loop is done.
      readInt(value, key, 0, 63, p.qualityLevel);
    } else if (key == "textureLimit") {
      readInt(value, key, 0, Device::kMaxTextureLimit, p.textureLimit);
    } else if (key == "deviceModel") {
      readString(value, key, p.deviceModel);
    } else if (key == "graphicsDeviceName") {
      readString(value, key, p.graphicsDeviceName);
    } else if (key == "operatingSystem") {
      readString(value, key, p.operatingSystem);
    } else if (key == "hasVibrator") {
      if (value.is_boolean()) {
        p.hasVibrator = value.get<bool>();
      } else {
        log::warn("DeviceProfile: \"hasVibrator\" must be true or false");
      }
    } else if (key == "language") {
      std::optional<SystemLanguage> language;
      if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        language = languageFromName(s);
        // The name table is tried first and the locale parser second. Unknown from the parser
        // counts as no match, so a misspelt language leaves the earlier one in place instead of
        // erasing it.
        if (!language && languageFromLocale(s) != SystemLanguage::Unknown) language = languageFromLocale(s);
      }
      if (language) {
        p.language = *language;
      } else {
        log::warn("DeviceProfile: \"language\" must be a language name such as \"Korean\" or a locale such as "
                  "\"ko_KR.UTF-8\"");
      }
    } else {
      // The key comes from the file and can be long, so only its first 64 bytes go into the log.
      log::warn("DeviceProfile: unknown setting \"" + key.substr(0, 64) + "\" ignored");
    }
  }
  // Compared after the loop because the two members can come in either order, and because a file
  // may lower the count while the level comes from base. With a count of 3 and a level of 5, the
  // level becomes 2.
  if (p.qualityLevel >= p.qualityLevelCount) {
    log::warn("DeviceProfile: \"qualityLevel\" is past the last level; the last level is used");
    p.qualityLevel = p.qualityLevelCount - 1;
  }
  return p;
}

DeviceProfile DeviceProfile::load(const std::filesystem::path& file, DeviceProfile base) {
  // readText logs its own reason for failures other than a missing file; the warning below covers
  // that case too and says what was used instead.
  auto text = files::readText(file, kMaxFileBytes);
  if (!text) {
    log::warn("DeviceProfile: cannot read " + file.string() + "; defaults kept");
    return base;
  }
  std::string why;
  std::optional<Json> doc = json::parse(*text, why);
  if (!doc) {
    log::warn("DeviceProfile: " + file.string() + " is not JSON (" + why + "); defaults kept");
    return base;
  }
  // base is moved only here, on the last path, because the early returns above still need it
  // whole.
  return fromJson(*doc, std::move(base));
}

// Goes through setProfile so a profile given at construction gets the same clamping as one set
// later.
Device::Device(DeviceProfile profile) { setProfile(std::move(profile)); }

// The vibration log is not touched, so calls recorded under the previous profile remain.
void Device::setProfile(DeviceProfile profile) {
  profile_ = std::move(profile);
  // std::clamp needs its upper bound to be no lower than its lower one. A count of at least 1
  // keeps count - 1 at 0 or more, here and in setQualityLevel.
  if (profile_.qualityLevelCount < 1) profile_.qualityLevelCount = 1;
  qualityLevel_ = std::clamp(profile_.qualityLevel, 0, profile_.qualityLevelCount - 1);
  textureLimit_ = std::clamp(profile_.textureLimit, 0, kMaxTextureLimit);
}

void Device::setQualityLevel(int level) {
  // With 6 levels, a request for 9 stores 5 and a request for -1 stores 0.
  int clamped = std::clamp(level, 0, profile_.qualityLevelCount - 1);
  if (clamped != level) {
    log::warn("Device::setQualityLevel: " + std::to_string(level) + " is outside 0.." +
              std::to_string(profile_.qualityLevelCount - 1) + "; " + std::to_string(clamped) + " used");
  }
  qualityLevel_ = clamped;
}

void Device::setTextureLimit(int limit) {
  int clamped = std::clamp(limit, 0, kMaxTextureLimit);
  if (clamped != limit) {
    log::warn("Device::setTextureLimit: " + std::to_string(limit) + " is outside 0.." +
              std::to_string(kMaxTextureLimit) + "; " + std::to_string(clamped) + " used");
  }
  textureLimit_ = clamped;
}

void Device::vibrate(std::int64_t millis) {
  // Tested before the length, so a device without a vibrator ignores even a bad length without a
  // warning.
  if (!profile_.hasVibrator) return;
  if (millis <= 0) {
    log::warn("Device::vibrate: a length of " + std::to_string(millis) + " ms ignored");
    return;
  }
  record({false, millis});
}

void Device::cancelVibration() {
  // A cancel is recorded whether or not a vibration came before it.
  if (profile_.hasVibrator) record({true, 0});
}

void Device::record(Vibration v) {
  // Dropping the oldest entry first keeps the log at no more than kMaxVibrationLog. The erase
  // shifts the remaining entries down, a small cost at this size.
  if (vibrations_.size() >= kMaxVibrationLog) vibrations_.erase(vibrations_.begin());
  vibrations_.push_back(v);
}

}  // namespace engine::platform
