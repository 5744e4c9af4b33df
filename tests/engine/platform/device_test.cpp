/*
 * Exercises the simulated device facts, the JSON settings that fill them, the mapping of locale
 * names to languages, and the application object built on a device. Profiles go in through the
 * constructor, setProfile, fromJson or load, and the tests read the results back through the
 * getters. Application is given the device at construction and keeps following it, so a later
 * setProfile shows up in systemLanguage. Bad input is checked two ways: the value that stays in
 * force, and the number of log lines a ScopedLogCapture sees. A capture has to exist before the
 * calls whose lines it counts.
 */
#include "engine/platform/device.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/application.hpp"
#include "engine/platform/files.hpp"
#include "tests/engine/platform/platform_test_util.hpp"

namespace {

using engine::Json;
using engine::platform::Application;
using engine::platform::Device;
using engine::platform::DeviceProfile;
using engine::platform::SystemLanguage;
namespace files = engine::platform::files;
using platformtest::ScopedLogCapture;
using platformtest::TempFolder;

// The kind of rating a game makes from the device facts: a quality tier from memory and
// texture size, and a texture limit for small graphics memory.
struct Rating {
  int tier;
  int textureLimit;
};
// Tier 2 needs both 3000 MB of memory and 4096 texels of texture size. A device that misses either
// one falls to the memory-only test at 1500 MB, so 4000 MB with a 2048 texture size gives tier 1.
// The texture limit depends on graphics memory alone: 511 MB gives 1 and 512 MB gives 0.
Rating rate(const Device& d) {
  int tier = d.systemMemoryMB() >= 3000 && d.maxTextureSize() >= 4096 ? 2 : d.systemMemoryMB() >= 1500 ? 1 : 0;
  return {tier, d.graphicsMemoryMB() < 512 ? 1 : 0};
}

// Runs one device through a low and then a high profile. The low one has 1024 MB, below 1500, and
// 256 MB of graphics memory, so it rates {0, 1}. The high one passes both tier 2 thresholds and
// rates {2, 0}.
TEST(DeviceTest, ProfileChangesMoveTheRatingInputs) {
  Device device;
  Application app("/data", "/persistent", device);
  DeviceProfile low;
  low.systemMemoryMB = 1024;
  low.graphicsMemoryMB = 256;
  low.maxTextureSize = 2048;
  low.language = SystemLanguage::Korean;
  low.qualityLevel = 1;
  device.setProfile(low);
  EXPECT_EQ(device.systemMemoryMB(), 1024);
  EXPECT_EQ(device.graphicsMemoryMB(), 256);
  EXPECT_EQ(device.maxTextureSize(), 2048);
  EXPECT_EQ(rate(device).tier, 0);
  EXPECT_EQ(rate(device).textureLimit, 1);
  EXPECT_EQ(app.systemLanguage(), SystemLanguage::Korean);

  // Both values are moved off their starting points first, so that the checks after the second
  // setProfile can tell a reset from a value that was never changed.
  device.setQualityLevel(3);
  device.setTextureLimit(1);
  DeviceProfile high;
  high.systemMemoryMB = 6144;
  high.graphicsMemoryMB = 2048;
  high.maxTextureSize = 8192;
  high.language = SystemLanguage::Japanese;
  device.setProfile(high);
  EXPECT_EQ(rate(device).tier, 2);
  EXPECT_EQ(rate(device).textureLimit, 0);
  EXPECT_EQ(app.systemLanguage(), SystemLanguage::Japanese);
  // A new profile resets what the game set to the profile's own starting values.
  EXPECT_EQ(device.qualityLevel(), high.qualityLevel);
  EXPECT_EQ(device.textureLimit(), 0);
}

// With a level count of 3 the valid levels are 0 to 2. In-range values are taken silently, while
// out-of-range ones are pulled to the nearest bound with one warning each: 7 becomes 2, -1 becomes
// 0, and one above kMaxTextureLimit becomes kMaxTextureLimit.
TEST(DeviceTest, QualityAndTextureLimitAreClamped) {
  DeviceProfile p;
  p.qualityLevelCount = 3;
  Device device(p);
  ScopedLogCapture log;
  device.setQualityLevel(2);
  device.setTextureLimit(1);
  EXPECT_EQ(device.qualityLevel(), 2);
  EXPECT_EQ(device.textureLimit(), 1);
  EXPECT_EQ(log.problems(), 0);
  device.setQualityLevel(7);
  device.setTextureLimit(-1);
  EXPECT_EQ(device.qualityLevel(), 2);
  EXPECT_EQ(device.textureLimit(), 0);
  device.setTextureLimit(Device::kMaxTextureLimit + 1);
  EXPECT_EQ(device.textureLimit(), Device::kMaxTextureLimit);
  EXPECT_EQ(log->count(engine::log::Level::Warning), 3);
}

// Vibration has no visible effect in a test, so the device's own log is the evidence. Four calls
// leave three entries, 40, a cancel and 1500, along with a single warning.
TEST(DeviceTest, VibrationIsRecorded) {
  Device device;
  EXPECT_TRUE(device.hasVibrator());
  ScopedLogCapture log;
  device.vibrate(40);
  device.vibrate(0);
  device.cancelVibration();
  device.vibrate(1500);
  EXPECT_EQ(log->count(engine::log::Level::Warning), 1);
  const auto& v = device.vibrationLog();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_FALSE(v[0].cancel);
  EXPECT_EQ(v[0].millis, 40);
  EXPECT_TRUE(v[1].cancel);
  EXPECT_EQ(v[2].millis, 1500);

  // Requests durations 1 to kMaxVibrationLog + 10, which is more than the log holds. The size
  // stops at the cap and the last entry is the newest request, so older entries make way for new
  // ones.
  for (std::size_t i = 0; i < Device::kMaxVibrationLog + 10; ++i) device.vibrate(static_cast<std::int64_t>(i) + 1);
  EXPECT_EQ(device.vibrationLog().size(), Device::kMaxVibrationLog);
  EXPECT_EQ(device.vibrationLog().back().millis, static_cast<std::int64_t>(Device::kMaxVibrationLog) + 10);

  DeviceProfile none;
  none.hasVibrator = false;
  device.setProfile(none);
  // Empties the log after the profile change, so the final check sees only what vibrate(40) does
  // on a device without a vibrator: it records nothing.
  device.clearVibrationLog();
  device.vibrate(40);
  EXPECT_TRUE(device.vibrationLog().empty());
}

// Members present in the JSON override the base, and those absent keep the base value, as
// deviceModel does here. The language member accepts both a locale name such as ko_KR.UTF-8 and a
// plain language name such as Russian.
TEST(DeviceProfileTest, SettingsApplyOverTheBase) {
  DeviceProfile base;
  base.deviceModel = "Base";
  auto p = DeviceProfile::fromJson(Json::parse(R"({"systemMemoryMB": 2048, "graphicsMemoryMB": 512,
      "maxTextureSize": 2048, "language": "ko_KR.UTF-8", "hasVibrator": false, "qualityLevel": 2})"),
                                   base);
  EXPECT_EQ(p.systemMemoryMB, 2048);
  EXPECT_EQ(p.graphicsMemoryMB, 512);
  EXPECT_EQ(p.maxTextureSize, 2048);
  EXPECT_EQ(p.language, SystemLanguage::Korean);
  EXPECT_FALSE(p.hasVibrator);
  EXPECT_EQ(p.qualityLevel, 2);
  EXPECT_EQ(p.deviceModel, "Base");
  EXPECT_EQ(DeviceProfile::fromJson(Json::parse(R"({"language": "Russian"})"), base).language,
            SystemLanguage::Russian);
}

// One bad member does not spoil the rest: deviceModel is still applied. The seven warnings come
// from a negative size, a string for a number, a fraction, an unknown language, a number for a
// bool, an unrecognised key, and 99999999999, which is beyond the 32-bit integer range.
TEST(DeviceProfileTest, BadMembersAreSkippedWithAWarningEach) {
  DeviceProfile base;
  ScopedLogCapture log;
  auto p = DeviceProfile::fromJson(Json::parse(R"({"systemMemoryMB": -5, "graphicsMemoryMB": "lots",
      "maxTextureSize": 1.5, "language": "Klingon", "hasVibrator": 1, "sytemMemoryMB": 1,
      "processorCount": 99999999999, "deviceModel": "Phone X"})"),
                                   base);
  EXPECT_EQ(log->count(engine::log::Level::Warning), 7);
  EXPECT_EQ(p.systemMemoryMB, base.systemMemoryMB);
  EXPECT_EQ(p.graphicsMemoryMB, base.graphicsMemoryMB);
  EXPECT_EQ(p.maxTextureSize, base.maxTextureSize);
  EXPECT_EQ(p.language, base.language);
  EXPECT_EQ(p.processorCount, base.processorCount);
  EXPECT_TRUE(p.hasVibrator);
  EXPECT_EQ(p.deviceModel, "Phone X");
}

TEST(DeviceProfileTest, SettingsFileProblemsGiveTheBase) {
  TempFolder dir;
  DeviceProfile base;
  // A distinctive base value makes a fallback recognisable: 777 can only come from the base, while
  // the readable settings say 1500.
  base.systemMemoryMB = 777;
  ASSERT_TRUE(files::writeText(dir / "good.json", R"({"systemMemoryMB": 1500})"));
  EXPECT_EQ(DeviceProfile::load(dir / "good.json", base).systemMemoryMB, 1500);

  ASSERT_TRUE(files::writeText(dir / "cut.json", R"({"systemMemoryMB": 15)"));
  ASSERT_TRUE(files::writeText(dir / "array.json", "[1, 2]"));
  // Padding keeps this valid JSON, so size is the only reason to refuse it. An empty object would
  // also yield 777, which leaves the warning as the proof of the refusal. The deep and nul files
  // do contain 1500, so there the value itself shows that the whole file was dropped.
  ASSERT_TRUE(files::writeText(dir / "big.json", std::string(DeviceProfile::kMaxFileBytes + 1, ' ') + "{}"));
  ASSERT_TRUE(files::writeText(dir / "deep.json", R"({"systemMemoryMB": 1500, "x": )" + std::string(10000, '[') +
                                                      std::string(10000, ']') + "}"));
  ASSERT_TRUE(files::writeText(dir / "nul.json", std::string(R"({"systemMemoryMB": 1500})") + '\0'));
  for (const char* name : {"cut.json", "array.json", "big.json", "missing.json", "deep.json", "nul.json"}) {
    SCOPED_TRACE(name);
    ScopedLogCapture log;
    EXPECT_EQ(DeviceProfile::load(dir / name, base).systemMemoryMB, 777);
    EXPECT_GE(log->count(engine::log::Level::Warning), 1);
  }
}

// Only the language part of a locale counts: territory, codeset and modifier are ignored, and so
// is letter case, as EN_gb shows. The C and POSIX locales, unlisted codes and full words such as
// english give Unknown.
TEST(SystemLanguageTest, LocaleNamesMapToLanguages) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  const Case cases[] = {
      {"ko_KR.UTF-8", SystemLanguage::Korean},   {"ko", SystemLanguage::Korean},
      {"en_US.UTF-8", SystemLanguage::English},  {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"pt_BR", SystemLanguage::Portuguese},     {"ru_RU.KOI8-R", SystemLanguage::Russian},
      {"zh_CN.UTF-8", SystemLanguage::Chinese},  {"zh_TW", SystemLanguage::Chinese},
      {"nb_NO", SystemLanguage::Norwegian},      {"de_DE@euro", SystemLanguage::German},
      {"EN_gb", SystemLanguage::English},        {"C", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},             {"xx_YY", SystemLanguage::Unknown},
      {"english", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(engine::platform::languageFromLocale(c.locale), c.language);
  }
  EXPECT_EQ(engine::platform::languageName(SystemLanguage::Korean), "Korean");
  // Unlike locale codes, language names must match in exact case, and a miss is nullopt rather
  // than Unknown.
  EXPECT_EQ(engine::platform::languageFromName("Portuguese"), SystemLanguage::Portuguese);
  EXPECT_EQ(engine::platform::languageFromName("portuguese"), std::nullopt);
}

TEST(ApplicationTest, FactsAndRequests) {
  Device device;
  Application app("/data", "/persistent", device);
  EXPECT_EQ(app.platformName(), "LinuxPlayer");
  EXPECT_EQ(app.targetFrameRate(), 60);
  EXPECT_EQ(app.dataPath(), "/data");
  EXPECT_EQ(app.persistentDataPath(), "/persistent");

  EXPECT_FALSE(app.quitRequested());
  // The first quit decides the exit code, so the later quit(0) cannot turn a failure code of 3
  // into success.
  app.quit(3);
  app.quit(0);
  EXPECT_TRUE(app.quitRequested());
  EXPECT_EQ(app.exitCode(), 3);

  ScopedLogCapture log;
  // An exception from the opener must not escape openUrl. It becomes one error line carrying the
  // exception text, and the address is still recorded as opened. The empty address is not
  // recorded.
  app.setUrlOpener([](const std::string&) { throw std::runtime_error("no browser"); });
  app.openUrl("https://example.com/store");
  app.openUrl("");
  EXPECT_EQ(app.openedUrls(), std::vector<std::string>{"https://example.com/store"});
  EXPECT_EQ(log->countContaining(engine::log::Level::Error, "no browser"), 1);

  app.setSleepTimeout(Application::kNeverSleep);
  EXPECT_EQ(app.sleepTimeout(), Application::kNeverSleep);
  // A negative value other than the named constant is ignored, and the previous setting stays.
  app.setSleepTimeout(-7);
  EXPECT_EQ(app.sleepTimeout(), Application::kNeverSleep);
}

// The cases share one application, so each refusal is checked against the version left by the last
// accepted text. After 10.20.30 is taken, every later case is refused and must leave 10.20.30 in
// place with exactly one warning. The trailing space in the last case shows that input is not
// trimmed.
TEST(ApplicationTest, VersionIsThreeNumbers) {
  Device device;
  Application app("/data", "/persistent", device);
  EXPECT_EQ(app.version(), "0.0.0");
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {{"1.0.13", true}, {"10.20.30", true}, {"1.0", false}, {"1.0.0.1", false},
                        {"1..0", false},  {"v1.0.0", false},  {"", false},    {"1.0.0 ", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScopedLogCapture log;
    std::string before = app.version();
    EXPECT_EQ(app.setVersion(c.text), c.ok);
    EXPECT_EQ(app.version(), c.ok ? std::string(c.text) : before);
    EXPECT_EQ(log->count(engine::log::Level::Warning), c.ok ? 0 : 1);
  }
}

}  // namespace
