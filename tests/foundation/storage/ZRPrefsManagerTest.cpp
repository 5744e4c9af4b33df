/*
 * Checks the preferences manager against the runtime's preference and secret stores. The test
 * device keeps both across runtimes, so a second Start plays an app restart. LoadPrefs has to run
 * before the getters are read: it fills in missing defaults, brings the stored language into range
 * and carries out a requested reset. Ordinary entries go to the preferences file, the password to
 * the secret store alone.
 */
#include "foundation/storage/ZRPrefsManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "tests/foundation/TestDevice.hpp"

namespace {

using engine::platform::SystemLanguage;

// Distinctive text, so a plain search of the preferences file and the log is enough to spot it.
constexpr const char* kSecret = "hunter2-Zq9";

TEST(ZRPrefsManager, FirstStartWritesDefaultsWithTheSystemLanguage) {
  struct Case {
    SystemLanguage system;
    int language;
    const char* currency;  // the store currency icon of that language index
  };
  // Korean 0, English 1, Japanese 2; a language the list lacks falls back to English.
  for (const Case& c : {Case{SystemLanguage::Korean, 0, "Won"}, Case{SystemLanguage::Japanese, 2, "Yen"},
                        Case{SystemLanguage::Russian, 4, ""}, Case{SystemLanguage::Chinese, 1, "Dollar"}}) {
    // A new device per case starts with empty preferences, which makes each pass a first start.
    TestDevice device(c.system);
    engine::Runtime& rt = device.Start();
    ZRPrefsManager& prefs = device.Add<ZRPrefsManager>();
    prefs.LoadPrefs();
    EXPECT_EQ(prefs.GetLanguage(), c.language) << engine::platform::languageName(c.system);
    EXPECT_EQ(prefs.GetLoginType(), "None");
    EXPECT_EQ(prefs.GetLoginID(), "None");
    EXPECT_EQ(prefs.GetBGM(), 1.0f);
    // 0.2 has no exact binary form, so this comparison allows a small rounding difference.
    EXPECT_FLOAT_EQ(prefs.GetFX(), 0.2f);
    EXPECT_EQ(prefs.GetName(), "");
    EXPECT_EQ(prefs.GetPass(), "");
    for (const char* key : {"L_Type", "LoginID", "Language", "BGM", "FX"}) EXPECT_TRUE(rt.preferences().has(key)) << key;
    // Readers of the saved language ask the manager itself.
    EXPECT_EQ(ZRGlobal::GetCoinSpriteStr(4), c.currency);
  }
  // The loop's devices are gone by now. The last case ended on "Dollar", so a language left over
  // from it would not give "Won".
  EXPECT_EQ(ZRGlobal::GetCoinSpriteStr(4), "Won") << "without the manager the index is 0";
}

TEST(ZRPrefsManager, RestartKeepsEveryEntryAndResetClearsThemFirst) {
  TestDevice device;
  device.Start();
  {
    ZRPrefsManager& prefs = device.Add<ZRPrefsManager>();
    prefs.LoadPrefs();
    prefs.SetLoginType("Google");
    prefs.SetLoginID("g-123");
    prefs.SetLanguage(2);
    prefs.SetBGM(0.5f);
    prefs.SetFX(0.75f);
    prefs.SetName("파일럿");
    prefs.SetPass(kSecret);
  }

  // No explicit save comes before this restart, so the setters' values have to survive Start by
  // themselves.
  engine::Runtime& second = device.Start();
  second.preferences().setInt("LOBBY", 4);  // an entry written by another manager
  {
    ZRPrefsManager& prefs = device.Add<ZRPrefsManager>();
    prefs.LoadPrefs();
    EXPECT_EQ(prefs.GetLoginType(), "Google");
    EXPECT_EQ(prefs.GetLoginID(), "g-123");
    EXPECT_EQ(prefs.GetLanguage(), 2);
    EXPECT_EQ(prefs.GetBGM(), 0.5f);
    EXPECT_EQ(prefs.GetFX(), 0.75f);
    EXPECT_EQ(prefs.GetName(), "파일럿");
    EXPECT_EQ(prefs.GetPass(), kSecret);
  }

  engine::Runtime& third = device.Start();
  ZRPrefsManager& prefs = device.Add<ZRPrefsManager>();
  // LoadPrefs does the clearing, so the flag must be set before that call.
  prefs._Reset = true;
  prefs.LoadPrefs();
  // A reset empties the whole preference store, including entries this manager never wrote.
  EXPECT_FALSE(third.preferences().has("LOBBY"));
  EXPECT_FALSE(third.preferences().has("UserName"));
  EXPECT_FALSE(third.preferences().has("GUESTUNIQ"));
  EXPECT_EQ(prefs.GetPass(), "");
  // The password lives outside the preferences, so clearing those is not enough and the reset has
  // to remove it separately.
  EXPECT_FALSE(third.secrets().get("Pass").has_value());
  EXPECT_EQ(prefs.GetLoginType(), "None");
  EXPECT_EQ(prefs.GetLanguage(), 0);
  // The five are the defaults written again after the clearing: L_Type, LoginID, Language, BGM and
  // FX.
  EXPECT_EQ(third.preferences().count(), 5u);
}

TEST(ZRPrefsManager, PasswordStaysInProtectedStorageAndOutOfTheLog) {
  auto capture = std::make_shared<engine::log::CaptureSink>();
  // Installed before the device starts, so that startup lines are searched as well.
  auto previous = engine::log::setSink(capture);
  TestDevice device;
  engine::Runtime& rt = device.Start();
  ZRPrefsManager& prefs = device.Add<ZRPrefsManager>();
  prefs.LoadPrefs();
  prefs.SetName("pilot");
  prefs.SetPass(kSecret);
  ASSERT_TRUE(rt.preferences().save());

  const auto file = engine::platform::files::readText(rt.preferences().file());
  ASSERT_TRUE(file.has_value());
  // Finding the name proves that the file holds this run's entries; otherwise the missing password
  // would prove nothing.
  EXPECT_NE(file->find("pilot"), std::string::npos);
  EXPECT_EQ(file->find(kSecret), std::string::npos);
  EXPECT_FALSE(rt.preferences().has("Pass"));
  EXPECT_EQ(rt.secrets().get("Pass"), kSecret);
  for (const auto& line : capture->entries()) EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
  engine::log::setSink(previous);
}

TEST(ZRPrefsManager, StoredLanguageOutsideTheListIsClamped) {
  struct Case {
    int stored;
    int loaded;
  };
  // The valid indexes run from 0 to 4: 99 drops to 4, -3 rises to 0 and 3 stays.
  for (const Case& c : {Case{99, 4}, Case{-3, 0}, Case{3, 3}}) {
    TestDevice device;
    engine::Runtime& rt = device.Start();
    rt.preferences().setInt("Language", c.stored);
    ZRPrefsManager& prefs = device.Add<ZRPrefsManager>();
    prefs.LoadPrefs();
    EXPECT_EQ(prefs.GetLanguage(), c.loaded) << c.stored;
    // The corrected index is also written back, so the stored entry and the getter agree.
    EXPECT_EQ(rt.preferences().getInt("Language"), c.loaded) << c.stored;
  }
}

}  // namespace
