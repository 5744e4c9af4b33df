/*
 * Keeps login, language and volume settings both in fields and in the runtime's preferences, with
 * setters that update the two together. The user name is held in the preferences alone, and the
 * password in the separate secrets store. LoadPrefs passes each value it reads, or its default,
 * through the setter, so a first load also stores the defaults.
 */
#include "foundation/storage/ZRPrefsManager.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/data/ZRLocalization.hpp"

namespace {

// Values are stored under these names; after a change to one, the value saved under the former
// name is no longer found.
constexpr const char* kLoginType = "L_Type";
constexpr const char* kLoginID = "LoginID";
constexpr const char* kLanguage = "Language";
constexpr const char* kBGM = "BGM";
constexpr const char* kFX = "FX";
constexpr const char* kUserName = "UserName";
constexpr const char* kPass = "Pass";
constexpr const char* kNone = "None";
// The language when the device's own is not in the list: English in the fixed list order.
constexpr int kFallbackLanguage = 1;

engine::platform::Preferences& Prefs() { return engine::Runtime::current().preferences(); }

// The list the "Language" index points into: the scene's localization manager's, else the
// fixed list it starts from.
const std::vector<engine::platform::SystemLanguage>& LanguageList() {
  if (const ZRLocalization* loc = ZRLocalization::Instance()) return loc->m_LanguageList;
  return ZRLocalization::DefaultLanguageList();
}

}  // namespace

void ZRPrefsManager::LoadPrefs() {
  engine::Runtime& rt = engine::Runtime::current();
  engine::platform::Preferences& prefs = rt.preferences();
  // The reset precedes all reads, so the values below come out as defaults. Clearing the
  // preferences does not cover the secrets store, so the password is removed separately.
  if (_Reset) {
    prefs.clear();
    rt.secrets().remove(kPass);
  }

  // One file write for the whole load instead of one per entry.
  const bool writeThrough = prefs.writeThrough();
  prefs.setWriteThrough(false);

  SetLoginType(prefs.getString(kLoginType, kNone));
  SetLoginID(prefs.getString(kLoginID, kNone));

  const auto& list = LanguageList();
  const int count = static_cast<int>(list.size());
  int language = kFallbackLanguage;
  if (prefs.has(kLanguage)) {
    language = prefs.getInt(kLanguage, kFallbackLanguage);
  } else {
    // The device language counts only while no index is stored. SetLanguage below stores the
    // result, so later loads keep it even if the device language changes.
    const auto it = std::find(list.begin(), list.end(), rt.application().systemLanguage());
    if (it != list.end()) language = static_cast<int>(it - list.begin());
  }
  // A stored index is outside input: keep it inside the list.
  if (count > 0 && (language < 0 || language >= count)) {
    // With 5 languages, 9 becomes 4 and -3 becomes 0. The count > 0 test matters because
    // std::clamp is undefined when its upper bound, here -1, lies below the lower.
    const int clamped = std::clamp(language, 0, count - 1);
    engine::log::warn("preferences: \"Language\" index " + std::to_string(language) + " lies outside the " +
                      std::to_string(count) + " languages; using " + std::to_string(clamped));
    language = clamped;
  }
  SetLanguage(language);

  SetBGM(prefs.getFloat(kBGM, 1.0f));
  SetFX(prefs.getFloat(kFX, 0.2f));

  // Saving must follow the last setter to include every value; only then is the earlier
  // write-through mode put back.
  prefs.save();
  prefs.setWriteThrough(writeThrough);
}

void ZRPrefsManager::SetLoginType(const std::string& value) {
  _LoginType = value;
  Prefs().setString(kLoginType, value);
}

void ZRPrefsManager::SetLoginID(const std::string& value) {
  _LoginID = value;
  Prefs().setString(kLoginID, value);
}

void ZRPrefsManager::SetLanguage(int value) {
  _Language = value;
  Prefs().setInt(kLanguage, value);
}

void ZRPrefsManager::SetBGM(float value) {
  _BGMVolumn = value;
  Prefs().setFloat(kBGM, value);
}

void ZRPrefsManager::SetFX(float value) {
  _FXVolumn = value;
  Prefs().setFloat(kFX, value);
}

void ZRPrefsManager::SetName(const std::string& value) { Prefs().setString(kUserName, value); }

std::string ZRPrefsManager::GetName() const { return Prefs().getString(kUserName); }

void ZRPrefsManager::SetPass(const std::string& value) {
  if (!engine::Runtime::current().secrets().put(kPass, value)) {
    engine::log::warn("preferences: the protected storage refused the password; it is not saved");
  }
}

std::string ZRPrefsManager::GetPass() const {
  // A password that was never stored reads as "", the same as a stored empty one.
  return engine::Runtime::current().secrets().get(kPass).value_or(std::string());
}
