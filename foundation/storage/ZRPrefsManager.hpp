#pragma once
// ZRPrefsManager: the account choice and the options, kept in the platform's preference entries
// ("L_Type", "LoginID", "Language", "BGM", "FX", "UserName"), and the saved password, kept only
// in the platform's protected storage under "Pass" (never a preference entry, never logged).
// A manager on the main game object, alive as long as the app; its create step is the base one.
// Main thread only.

#include <string>

#include "foundation/framework/ZRBaseManager.hpp"

class ZRPrefsManager : public ZRManager<ZRPrefsManager> {
 public:
  // Set in the scene: loading first deletes every preference entry and the stored password.
  bool _Reset = false;
  // The fields hold the loaded values from LoadPrefs on; before it they are empty.
  std::string _LoginType;  // "None", "Guest", "Google" or "Facebook"
  std::string _LoginID;    // the sign-in service's account id, "None" until set
  int _Language = 0;       // index into the localization's language list
  float _BGMVolumn = 0.0f;  // 0 to 1
  float _FXVolumn = 0.0f;   // 0 to 1

  // Called once by the root's start step, before any reader of these values: reads every entry
  // (its default when absent) and writes it back.
  void LoadPrefs();

  // Each setter writes the field and the entry at once.
  void SetLoginType(const std::string& value);
  void SetLoginID(const std::string& value);
  void SetLanguage(int value);
  void SetBGM(float value);
  void SetFX(float value);

  const std::string& GetLoginType() const { return _LoginType; }
  const std::string& GetLoginID() const { return _LoginID; }
  int GetLanguage() const { return _Language; }
  float GetBGM() const { return _BGMVolumn; }
  float GetFX() const { return _FXVolumn; }

  // The entry "UserName" itself ("" when absent); no field.
  void SetName(const std::string& value);
  std::string GetName() const;

  // The password in the protected storage; "" when nothing is stored. A refused write is
  // logged without the value.
  void SetPass(const std::string& value);
  std::string GetPass() const;
};
