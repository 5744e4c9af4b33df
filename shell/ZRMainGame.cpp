/*
 * Runs the game's main scene from its first wake to a login and on to the quit. Waking fills the
 * hook tables of the connection manager and the account dialogs, so they reach the one ZRMainGame
 * instance; the start step then reads the settings, brings up the managers and opens the
 * connection. Login, reached through those hooks, picks a sign-in path, and a path that succeeds
 * ends in LoginGame, which stores the account and passes the name and password to ZRSocketManager.
 * Answers that arrive later look the instance up again instead of keeping a pointer. Two small
 * components at the end move between the boot scene and the game scene.
 */
#include "shell/ZRMainGame.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/services/social_login.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "net/services/GPGManager.hpp"
#include "net/link/ZRSocket.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "ui/covers/AccountDlgs.hpp"
#include "ui/framework/BaseUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

// The preference key MakeDeviceID reads and writes. Under another key an installed game would not
// find its id and would draw a new one.
constexpr const char* kDeviceID = "GUESTUNIQ";

void Toast(const std::string& text) {
  // The notice hook may be unset, and calling an empty std::function throws, so the text then goes
  // to the log.
  if (ZRGlobal::g_kServices.ShowNotice) {
    ZRGlobal::g_kServices.ShowNotice(text);
  } else {
    engine::log::info(text);
  }
}

engine::services::SocialLogin* Social() {
  // The pointer is borrowed from the runtime's services and is null without a runtime or without a
  // social login. Callers fetch it again at each step and test it.
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? rt->services().socialLogin.get() : nullptr;
}

// The game-services sign-in; a failure without the sign-in component.
void TryGoogleLogin(GPGManager::CBLogin fuc) {
  if (GPGManager* gpg = GPGManager::Instance()) {
    gpg->TryGoogleLogin(std::move(fuc));
  } else {
    engine::log::warn("ZRMainGame: no GPGManager in the scene; the game-services sign-in fails");
    // The failure is reported before this function returns, so the caller's fallback already runs
    // inside its own call.
    fuc(false, "", "");
  }
}

// 32 hexadecimal digits from the OS's secure source.
std::string SecureHex128() {
  std::string out;
  // Four 32-bit draws, each padded to 8 digits, give a fixed length of 32: a draw of 42 adds
  // "0000002a", not "2a".
  for (int i = 0; i < 4; ++i) {
    // Eight digits and the closing zero that snprintf writes.
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(engine::secureRandomU32()));
    out += part;
  }
  return out;
}

}  // namespace

// --- Start-up --------------------------------------------------------------------------------

void ZRMainGame::onWake() {
  // The base step registers this object as the instance, which the hooks below look up when they
  // are called.
  ZRManager<ZRMainGame>::onWake();
  auto& link = ZRSocketManager::g_kServices;
  // The hooks capture nothing. One called while no instance is registered does nothing, and
  // GetDeviceID then answers an empty string.
  link.Login = [] {
    if (ZRMainGame* g = Instance()) g->Login();
  };
  link.Quit = [](int nExitCode) { Quit(nExitCode); };
  link.Restart = [] { Restart(); };
  link.GetVersion = [] { return GetVersion(); };
  link.GetDeviceID = [] {
    const ZRMainGame* g = Instance();
    return g != nullptr ? g->m_deviceUniqueIdentifier : std::string();
  };
  ServiceDialogBox::g_kServices.AutoLogin = [] {
    if (ZRMainGame* g = Instance()) g->AutoLogin();
  };
  // The account dialogs' sign-ins.
  FirstLoginDlg::g_kServices.OnGoogle = [] {
    if (ZRMainGame* g = Instance()) g->OnGoogle();
  };
  FirstLoginDlg::g_kServices.OnFaceBook = [] {
    if (ZRMainGame* g = Instance()) g->OnFaceBook();
  };
  FirstLoginDlg::g_kServices.OnGuest = [] {
    if (ZRMainGame* g = Instance()) g->OnGuest();
  };
  OptionDlg::g_kServices.OnChangeGoogle = [] {
    if (ZRMainGame* g = Instance()) g->OnChangeGoogle();
  };
}

void ZRMainGame::onDestroy() {
  // Only the registered instance, or one going when none is registered any more, clears the hooks.
  // A second copy being destroyed must not unhook the living one.
  if (Instance() != nullptr && Instance() != this) return;
  auto& link = ZRSocketManager::g_kServices;
  link.Login = nullptr;
  link.Quit = nullptr;
  link.Restart = nullptr;
  link.GetVersion = nullptr;
  link.GetDeviceID = nullptr;
  ServiceDialogBox::g_kServices.AutoLogin = nullptr;
  FirstLoginDlg::g_kServices = {};
  // Only the entry set in onWake is cleared here; the rest of this table is left as it is.
  OptionDlg::g_kServices.OnChangeGoogle = nullptr;
}

void ZRMainGame::onStart() {
  // Every manager has registered itself by now; none has run its create step.
  CheckSystem();
  if (ZRPrefsManager* prefs = ZRPrefsManager::Instance()) {
    prefs->LoadPrefs();
    // The stored name and password replace the scene's values, and Login later sends them for an
    // account that is already known.
    m_szName = prefs->GetName();
    m_szPass = prefs->GetPass();
  }
  // Has to run before ConnectServer, which chooses its route by m_bSelectIP and m_szServerIP.
  LoadConfig();
  ZRGlobal::g_bSoundOn = m_bSoundOn;
  // Before the music manager's create step this changes nothing; its create step starts the music.
  ZRGlobal::g_bBgmOn(m_bSoundOn);
  ZRGlobal::g_bVibration = m_bVibration;
  // The id must be in place before the managers' create steps and the connection, since the
  // GetDeviceID hook hands out this field as it stands.
  MakeDeviceID();
  ZRBaseManager::SendCreate(object());
  ConnectServer();
}

void ZRMainGame::onUpdate() {
  if (engine::input::Input::key(engine::input::Key::Escape)) OnExit();
}

void ZRMainGame::OnExit() {
  if (BaseUI* page = BaseUI::m_gPrevPage.get()) page->OnEscKey();
}

void ZRMainGame::LoadConfig() {
  ZRJSon config;
  bool loaded = false;
  try {
    loaded = config.LoadFile("Config");
  } catch (const ZRDataError& e) {
    // With an asset that is missing or does not decode, the flags keep the values they had and
    // m_szServerIP stays unset.
    engine::log::warn(std::string("ZRMainGame: the asset \"Config\" does not decode: ") + e.what());
    return;
  }
  if (!loaded || !config.IsLoad()) return;
  const engine::Json* doc = config.GetObject().get();
  m_szServerIP = ZRJSon::GetString(doc, "ServerIP");
  if (ZRSocket* gateway = ZRSocket::Instance()) gateway->m_szIP = *m_szServerIP;
  // Release 1 clears all three flags. Any other value sets them, which brings the typed-login form
  // and a direct connection to m_szLocalIP.
  const bool bTest = ZRJSon::GetInt(doc, "Release") != 1;
  m_bTestmode = bTest;
  m_bGuestLogin = bTest;
  m_bSelectIP = bTest;
}

void ZRMainGame::MakeDeviceID() {
  engine::platform::Preferences& prefs = engine::Runtime::current().preferences();
  // A stored id is kept, so the device has the same one at each start. Only a missing entry leads
  // to a draw, such as "Random_4711", which is stored at once.
  if (prefs.has(kDeviceID)) {
    m_deviceUniqueIdentifier = prefs.getString(kDeviceID);
    return;
  }
  m_deviceUniqueIdentifier = "Random_" + std::to_string(engine::secureRandomInt(1, 99999999));
  prefs.setString(kDeviceID, m_deviceUniqueIdentifier);
}

void ZRMainGame::ConnectServer() {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("ZRMainGame: no connection manager; the game server is not reached");
    return;
  }
  // The operator mode is tested first, so it wins over m_bSelectIP, and it leaves the UDP address
  // alone.
  if (m_bManagerTool) {
    link->Connect(m_szLocalIP);
    return;
  }
  if (m_bSelectIP) {
    link->Connect(m_szLocalIP);
    if (ZRUdpManager* udp = ZRUdpManager::Instance()) udp->m_szUDPIP = m_szLocalIP;
    return;
  }
  // The gateway connection removes itself once it has the answer.
  ZRSocket* gateway = ZRSocket::Instance();
  // A gateway already in the scene is used again; otherwise one is made on an object of its own.
  if (gateway == nullptr) gateway = &engine::SceneObject::create("ZRSocket")->addComponent<ZRSocket>();
  // Without a "ServerIP" from the asset the gateway keeps the address it already has. LoadConfig
  // could only set it on a gateway that existed then.
  if (m_szServerIP) gateway->m_szIP = *m_szServerIP;
  gateway->Connect([](const engine::Json& jData) {
    const auto it = jData.is_object() ? jData.find("IP") : jData.end();
    // The order of the tests matters: the iterator is read only after the end test, and get_ref
    // throws on a value that is not a string. A greeting of {"IP": 5} stops at is_string.
    if (it == jData.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      engine::log::error("ZRMainGame: the address server's greeting names no game server");
      return;
    }
    const std::string ip = it->get<std::string>();
    // The answer comes later, so both managers are looked up again. The game connection and UDP
    // get the same address.
    if (ZRSocketManager* s = ZRSocketManager::Instance()) s->Connect(ip);
    if (ZRUdpManager* udp = ZRUdpManager::Instance()) udp->m_szUDPIP = ip;
  });
}

void ZRMainGame::onAppQuit() {
  if (ZRFaceMap* map = ZRMapManager::SelectMap()) map->Close();
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->DisConnect();
  if (ZRUdpManager* udp = ZRUdpManager::Instance()) udp->CloseUDP();
}

void ZRMainGame::CheckSystem() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  if (rt == nullptr) return;
  engine::platform::Device& device = rt->device();
  // 60 is the starting value for every rating; the low rating further down replaces it with 30.
  rt->setTargetFrameRate(60);
  rt->application().setSleepTimeout(engine::platform::Application::kNeverSleep);
  const int nMemory = device.systemMemoryMB();
  const int nGraphics = device.graphicsMemoryMB();
  ZRDebugManager::DevLog(GetText("텍스쳐 크기", std::to_string(device.maxTextureSize())));
  ZRDebugManager::DevLog(GetText("메모리", std::to_string(nMemory)));
  ZRDebugManager::DevLog(GetText("그래픽 메모리", std::to_string(nGraphics)));
  ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::GOOD;
  // Exactly 2000 MB of graphics memory falls into the lower branch. 4096 MB with 4000 MB of system
  // memory stays GOOD, and so does 1024 MB with 8000 MB. GOOD leaves the texture limit as it was.
  if (nGraphics > 2000) {
    if (nMemory >= 5001) {
      ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
      ZRDebugManager::DevLog(GetText("베스트시스템", ""));
      device.setTextureLimit(0);
    }
  } else if (nMemory < 3000) {
    // Only a device short of both kinds of memory is rated low.
    ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BAD;
    ZRDebugManager::DevLog(GetText("하위시스템", ""));
    rt->setTargetFrameRate(30);
    device.setTextureLimit(1);
  }
}

std::string ZRMainGame::GetText(const std::string& szName, const std::string& sz) {
  return szName + "  :   " + sz + "\n";
}

int ZRMainGame::GetVersion() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? GetVersion(rt->application().version()) : 0;
}

int ZRMainGame::GetVersion(std::string_view szVersion) {
  const std::vector<std::string> parts = engine::text::split(szVersion, '.');
  // "1.23.4" gives 1 x 100 + 23 = 123, while "1.2" gives 0. The third part must be there but does
  // not count. The middle part has to stay below 100 for numbers to keep the order of versions:
  // "1.100.0" and "2.0.0" both give 200.
  if (parts.size() != 3) return 0;
  return ZRVexalLib::ZRLib::ConvertInt(parts[0]) * 100 + ZRVexalLib::ZRLib::ConvertInt(parts[1]);
}

void ZRMainGame::Quit() { Quit(0); }

void ZRMainGame::Restart() {
  if (ZRMainGame* g = Instance()) g->Login();
}

void ZRMainGame::Quit(int nExitCode) {
  if (engine::Runtime* rt = engine::Runtime::currentOrNull()) rt->requestQuit(nExitCode);
}

// --- The login flow --------------------------------------------------------------------------

std::string ZRMainGame::GetLoginType() {
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  // "None" is also what Login takes for no account yet, so without a preference manager the
  // first-login path runs.
  return prefs != nullptr ? prefs->GetLoginType() : std::string("None");
}

std::string ZRMainGame::GetLoginID() {
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  return prefs != nullptr ? prefs->GetLoginID() : std::string();
}

void ZRMainGame::Login() {
  // The cases are tried in order: operator tool, typed login, no stored account, stored account.
  // The first that fits ends the method, so a test build shows the form even when an account is
  // stored.
  if (m_bManagerTool) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->ToolLogin();
    return;
  }
  if (m_bGuestLogin) {
    if (LoginDlg* form = LoginDlg::Instance()) {
      form->Show([](const std::string& szName, const std::string& szPass) {
        if (ZRMainGame* g = Instance()) g->CBLoginFuc(szName, szPass);
      });
    } else {
      engine::log::warn("ZRMainGame: no LoginDlg; the typed login waits");
    }
    return;
  }
  if (GetLoginType() == "None") {
    const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
    // A stored language other than 0 skips the service box and goes straight to the automatic
    // sign-in.
    if (prefs != nullptr && prefs->GetLanguage() != 0) {
      AutoLogin();
    } else if (ServiceDialogBox* box = ServiceDialogBox::Instance()) {
      // Its close starts AutoLogin.
      box->Open();
    } else {
      engine::log::warn("ZRMainGame: no ServiceDialogBox; the first login waits");
    }
    return;
  }
  LoginGame(GetLoginType(), GetLoginID(), m_szName, m_szPass, false);
}

void ZRMainGame::CBLoginFuc(const std::string& szName, const std::string& szPass) {
  // A typed login is stored as a guest account with no id, so OnGuest later signs in with the same
  // name and password.
  LoginGame("Guest", "", szName, szPass, false);
}

void ZRMainGame::LoginGame(const std::string& szLoginType, const std::string& szID, const std::string& szUserName,
                           const std::string& szPass, bool breconnect) {
  ZRSocketManager* link = ZRSocketManager::Instance();
  // Cleared before the new request goes out, so the state of an earlier login does not stand for
  // this one.
  if (link != nullptr) link->m_bLogined = false;
  // ReLogin and Login pass m_szName and m_szPass themselves by reference; assigning them to
  // themselves leaves them unchanged.
  m_szName = szUserName;
  m_szPass = szPass;
  if (ZRPrefsManager* prefs = ZRPrefsManager::Instance()) {
    // The account is stored before the server has answered, and even when there is no connection
    // manager to send it. The next Login then starts from it.
    prefs->SetLoginType(szLoginType);
    prefs->SetLoginID(szID);
    prefs->SetName(szUserName);
    prefs->SetPass(szPass);
  }
  // The Facebook id is not set here, because OnLoggedIn has already put it in m_FacebookID.
  if (szLoginType == "Google") m_GoogleID = szID;
  if (link != nullptr) link->Login(szUserName, szPass, breconnect);
}

void ZRMainGame::ReLogin() { LoginGame(GetLoginType(), GetLoginID(), m_szName, m_szPass, false); }

void ZRMainGame::AutoLogin() {
  TryGoogleLogin([](bool bSuccess, const std::string& szID, const std::string& szName) {
    ZRMainGame* g = Instance();
    if (g == nullptr) return;
    if (bSuccess) {
      engine::log::info("구글 로그인 성공");
      g->LoginGame("Google", szID, szName, "", false);
    } else {
      engine::log::info("구글 로그인 실패");
      // The automatic sign-in falls through: Google first, then Facebook, and OnLoginFaceBook
      // turns to a guest account when there is no social login or the sign-in fails.
      g->OnLoginFaceBook();
    }
  });
}

void ZRMainGame::FirstLogin() {
  if (FirstLoginDlg* dlg = FirstLoginDlg::Instance()) {
    dlg->Open();
  } else {
    engine::log::warn("ZRMainGame: no account choice dialog");
  }
}

void ZRMainGame::OnGoogle() {
  TryGoogleLogin([](bool bSuccess, const std::string& szID, const std::string& szName) {
    ZRMainGame* g = Instance();
    if (g == nullptr) return;
    if (bSuccess) {
      engine::log::info("구글 로그인 성공");
      g->LoginGame("Google", szID, szName, "", false);
    } else {
      engine::log::info("구글 로그인 실패");
      Toast("구글 접속에 실패했습니다.");
      // The player chose Google, so a failure does not slide on to another account type as in
      // AutoLogin. The choice dialog comes back after one second, leaving time for the notice.
      g->callLater([] {
        if (ZRMainGame* again = Instance()) again->FirstLogin();
      }, 1.0f);
    }
  });
}

void ZRMainGame::OnGuest() {
  // A new guest account is made only when the stored type is not "Guest". Otherwise the stored
  // name and password are used again, so the player returns to the same account.
  if (GetLoginType() != "Guest") {
    // Only the name is shown to anyone; both come from the secure source, so no shared
    // generator is drawn from and the password cannot be guessed from it.
    const std::string name = "Guest_" + std::to_string(engine::secureRandomInt(1, 99999999));
    // Always 37 characters: the 5 of "pass_" and 32 digits.
    const std::string pass = "pass_" + SecureHex128();
    LoginGame("Guest", "", name, pass, false);
  } else {
    LoginGame(GetLoginType(), GetLoginID(), m_szName, m_szPass, false);
  }
}

void ZRMainGame::OnFaceBook() { OnLoginFaceBook(); }

void ZRMainGame::OnChangeGoogle() {
  const ZRSocketManager* link = ZRSocketManager::Instance();
  // Taken when the button is pressed and carried into the answer: after a failed change a player
  // who was logged in stays where they are, and only one who was not is sent back to the account
  // choice.
  const bool bLogined = link != nullptr && link->IsLogin();
  TryGoogleLogin([bLogined](bool bSuccess, const std::string& szID, const std::string& szName) {
    ZRMainGame* g = Instance();
    if (g == nullptr) return;
    if (bSuccess) {
      engine::log::info("구글 로그인 성공");
      if (ZRSocketManager* s = ZRSocketManager::Instance()) {
        // The id and name are captured by value, because the server's reply comes after this
        // callback's reference parameters may be gone.
        s->ChangeLogin([szID, szName](const engine::Json& jData) {
          if (ZRJSon::GetString(&jData, "Result") == "change") Toast("구글로그인으로 전환하였습니다.");
          if (ZRMainGame* again = Instance()) again->LoginGame("Google", szID, szName, "", false);
        }, "ChangeLogin");
      }
    } else {
      engine::log::info("구글 로그인 실패");
      Toast("구글 접속에 실패했습니다.");
      if (!bLogined) {
        g->callLater([] {
          if (ZRMainGame* again = Instance()) again->FirstLogin();
        }, 1.0f);
      }
    }
  });
}

void ZRMainGame::OnLoginFaceBook() {
  engine::services::SocialLogin* social = Social();
  if (social == nullptr) {
    engine::log::warn("ZRMainGame: no social login on this platform");
    OnGuest();
    return;
  }
  // Without a session the social login is initialised first, and the sign-in goes on in
  // OnInitComplete. With a session and an initialised login, logIn is called directly.
  if (!social->loggedIn()) {
    social->init([] {
      if (ZRMainGame* g = Instance()) g->OnInitComplete();
    }, [](bool isGameShown) {
      if (ZRMainGame* g = Instance()) g->OnHideVexal(isGameShown);
    });
    return;
  }
  if (social->initialized()) {
    social->logIn({"public_profile"}, [](const engine::services::LoginResult& result) {
      if (ZRMainGame* g = Instance()) g->OnLoggedIn(result.error, result.cancelled);
    });
  }
}

void ZRMainGame::OnInitComplete() {
  engine::services::SocialLogin* social = Social();
  if (social == nullptr || !social->initialized()) return;
  social->logIn({"public_profile"}, [](const engine::services::LoginResult& result) {
    if (ZRMainGame* g = Instance()) g->OnLoggedIn(result.error, result.cancelled);
  });
}

void ZRMainGame::OnLoggedIn(const std::string& error, bool /*cancelled*/) {
  engine::services::SocialLogin* social = Social();
  if (!error.empty()) {
    engine::log::info(error);
    OnGuest();
    return;
  }
  // The login state decides, not the cancelled flag. A cancelled dialog brings no error text, so
  // it gets past the test above and ends as a guest unless a session is there.
  if (social != nullptr && social->loggedIn()) {
    // Must be set before the request, since OnUserInfoGrabbed logs in with this id.
    m_FacebookID = social->tokenUserId();
    RequestUserInfo();
    return;
  }
  OnGuest();
}

void ZRMainGame::RequestUserInfo() {
  const std::string fields = "name";
  engine::log::info(fields);
  engine::services::SocialLogin* social = Social();
  if (social == nullptr) return;
  social->graphGet("/me?fields=" + fields, [](const engine::Json& result, const std::string& error) {
    if (ZRMainGame* g = Instance()) g->OnUserInfoGrabbed(result, error);
  });
}

void ZRMainGame::OnUserInfoGrabbed(const engine::Json& result, const std::string& error) {
  if (!error.empty()) {
    engine::log::info(error);
    return;
  }
  const std::string name = ZRJSon::GetString(&result, "name");
  m_szName = name;
  // The account's display name serves as the user name and the password is empty, as with Google;
  // the id is what was kept from the token.
  LoginGame("Facebook", m_FacebookID, name, "", false);
  Toast("페이스북으로 로그인합니다.");
}

void ZRMainGame::OnHideVexal(bool isGameShown) {
  const std::string text = std::string("Is game shown: ") + (isGameShown ? "True" : "False");
  (void)text;
}

// --- The boot scene and the guard ------------------------------------------------------------

void StartGame::onStart() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  if (rt == nullptr) return;
  // Back here on the way out: the quit comes, the game does not start again.
  if (rt->quitPending()) return;
  // The name must match ZRGameScene::kGameScene, the one the scene is registered under.
  rt->scenes().load("Game");
}

void CheckReady::onStart() {
  if (ZRHeroManager::Instance() != nullptr) return;
  // 0 is the boot scene's place in the registration order, so that scene has to stay registered
  // first. Its StartGame then loads the game scene in the usual way.
  if (engine::Runtime* rt = engine::Runtime::currentOrNull()) rt->scenes().loadAsync(0);
}
