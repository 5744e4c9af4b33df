#pragma once
// ZRMainGame: the component on the game scene's root object, itself a registered manager (whose
// own create step nothing calls). Its start step rates the device, loads the preference entries
// and the "Config" asset, copies the sound and vibration switches, makes sure the device has an
// id, brings up the managers on the root's direct children in child order and connects to the
// game server (through the address server in a release build). It owns the login choice,
// quitting and the clean-up when the app quits; each frame the back key held down goes to the
// current page. Owned by the root object, which lives as long as the app. Main thread only.
//
// StartGame (boot scene) loads "Game"; CheckReady (game scene) sends a game scene opened on its
// own back to the boot scene.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/json.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ZRMainGame : public ZRManager<ZRMainGame> {
 public:
  // The typed-login form's answer: (name, password).
  using LoginFunc = std::function<void(const std::string& szName, const std::string& szPass)>;

  // Fields, in declared order (scene values where noted).
  bool m_bSelectIP = false;     // connect straight to m_szLocalIP; from "Config"
  bool m_bLocalFile = true;
  bool m_bVibration = false;    // scene value
  bool m_bSoundOn = false;      // scene value
  bool m_bRandomTest = false;
  bool m_bManagerTool = false;  // scene value: the operator mode
  bool m_bSavePacket = false;
  bool m_bGuestLogin = false;   // test build: the typed-login form
  std::string m_deviceUniqueIdentifier;  // preference "GUESTUNIQ"
  std::string m_FacebookID;
  std::string m_GoogleID;
  std::string m_GameCenterID;
  std::string m_szName = "PC";
  std::string m_szPass;  // never logged
  bool m_bTestmode = false;
  std::string m_szLocalIP = "127.0.0.1";  // scene value

  ZRMainGame() = default;
  ZRMainGame(const ZRMainGame& other) = default;

  void onWake() override;
  void onStart() override;
  // In every frame in which the back key (Escape) is down, held or new: OnExit.
  void onUpdate() override;
  void onDestroy() override;
  void onAppQuit() override;

  // The current page's back-key step (OnEscKey); nothing without a current page.
  void OnExit();

  // Rates the device into ZRGlobal::g_SystemState: 60 frames a second and a screen that never
  // sleeps; BEST above 2000 MB of graphics memory with at least 5001 MB of system memory (full
  // textures); BAD at most 2000 MB of graphics memory with below 3000 MB of system memory (30
  // frames a second, the next lower textures); GOOD otherwise. Logs the three facts.
  static void CheckSystem();
  // One device log line: szName + "  :   " + sz + "\n".
  static std::string GetText(const std::string& szName, const std::string& sz);

  // The app's version "a.b.c" as a x 100 + b; 0 for a text without exactly three parts.
  static int GetVersion();
  static int GetVersion(std::string_view szVersion);
  const std::string& GetdeviceUniqueIdentifier() const { return m_deviceUniqueIdentifier; }
  // Quits the app (0 when the player or a refusal box asks for it).
  static void Quit();
  static void Quit(int nExitCode);
  // The duplicate-login box's button. The reply has reset the stored account type to "None",
  // and the connection stays up without a login: the login choice runs again, so the player is
  // asked for the account instead of being left on a title over an empty profile.
  static void Restart();

  // The login flow.
  void Login();
  void CBLoginFuc(const std::string& szName, const std::string& szPass);
  void LoginGame(const std::string& szLoginType, const std::string& szID, const std::string& szUserName,
                 const std::string& szPass, bool breconnect);
  void ReLogin();
  static std::string GetLoginType();
  static std::string GetLoginID();
  void AutoLogin();
  void FirstLogin();
  void OnGoogle();
  void OnGuest();
  void OnFaceBook();
  void OnChangeGoogle();
  // The social login's steps.
  void OnLoginFaceBook();
  void OnInitComplete();
  void OnLoggedIn(const std::string& error, bool cancelled);
  void RequestUserInfo();
  void OnUserInfoGrabbed(const engine::Json& result, const std::string& error);
  void OnHideVexal(bool isGameShown);

 private:
  void LoadConfig();
  std::optional<std::string> m_szServerIP;  // "ServerIP" of the "Config" asset, when it loaded
  void MakeDeviceID();
  void ConnectServer();
};

// The boot scene's component: loads "Game" at its start, unless a quit is on its way.
class StartGame : public engine::Component {
 public:
  void onStart() override;
};

// The game scene's guard: without a profile manager the scene was opened on its own, so the
// boot scene (scene 0) is loaded. It looks at its start, once the scene's creation pass has woken
// (and so registered) every manager, wherever the guard stands among them.
class CheckReady : public engine::Component {
 public:
  void onStart() override;
};
