#pragma once
// The server link's cover and the account windows of the start-up:
// - NetworkWaitDlg: the empty popup shown while a server reply is overdue.
// - LoginDlg: the typed login of test builds; the password field shows '*' per character.
// - ServiceDialogBox: the terms consent box of the first start; both agreements close it, and
//   any close first starts the game-services sign-in.
// - FirstLoginDlg: the first-run choice of Google, Facebook or guest sign-in.
// - ChangeNameDlg: renames the player's ship for gems.
// - OptionDlg: language, music, sound and vibration switches, and the change to Google sign-in.
// - MailDlg: the mailbox; a row's button takes its gift.
// Windows of the framework, each reached through its Instance(). Main thread only.

#include <functional>
#include <string>

#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/framework/MessageWindow.hpp"
#include "ui/framework/WindowUI.hpp"

class NetworkWaitDlg : public MessageWindow<NetworkWaitDlg> {};

class LoginDlg : public WindowUI<LoginDlg> {
 public:
  // The form's answer: (name, password).
  using LoginFuc = std::function<void(const std::string& szName, const std::string& szPass)>;

  LoginFuc Func;
  engine::Ref<engine::ui::TextInput> m_kInput1;  // the name
  engine::Ref<engine::ui::TextInput> m_kInput2;  // the password

  // Fills the fields with the stored name and password, keeps the callback, opens.
  void Show(LoginFuc fuc);
  // Stores the typed name (preferences) and password (protected storage), calls the callback,
  // closes.
  void OnOK();
};

class ServiceDialogBox : public WindowUI<ServiceDialogBox> {
 public:
  struct Services {
    ZRSlot<void(), "ServiceDialogBox::AutoLogin", "ZRMainGame"> AutoLogin;  // installed by ZRMainGame (shell)
  };
  static inline Services g_kServices;

  engine::Ref<engine::SceneObject> m_gCheck1;  // the tick marks
  engine::Ref<engine::SceneObject> m_gCheck2;

  bool m_bFlag1() const { return _bflag1; }
  bool m_bFlag2() const { return _bflag2; }
  // Each setter also shows or hides its tick mark.
  void m_bFlag1(bool bValue);
  void m_bFlag2(bool bValue);

  // Each toggles its agreement; with both set the box closes.
  void OnClick1();
  void OnClick2();
  // Starts the sign-in, then the window's close.
  void Close() override;

 private:
  bool _bflag1 = false;
  bool _bflag2 = false;
};

class FirstLoginDlg : public WindowUI<FirstLoginDlg> {
 public:
  // The game shell's sign-ins of each kind.
  struct Services {
    ZRSlot<void(), "FirstLoginDlg::OnGoogle", "ZRMainGame"> OnGoogle;      // installed by ZRMainGame (shell)
    ZRSlot<void(), "FirstLoginDlg::OnFaceBook", "ZRMainGame"> OnFaceBook;  // installed by ZRMainGame (shell)
    ZRSlot<void(), "FirstLoginDlg::OnGuest", "ZRMainGame"> OnGuest;        // installed by ZRMainGame (shell)
  };
  static inline Services g_kServices;

  // Each starts its sign-in, then closes the dialog.
  void OnGoogle();
  void OnFaceBoook();
  void OnGuest();
};

class ChangeNameDlg : public WindowUI<ChangeNameDlg> {
 public:
  static constexpr int kMinName = 2;   // UTF-16 units
  static constexpr int kMaxName = 20;

  engine::Ref<engine::ui::TextInput> m_kInput;  // the new name
  engine::Ref<engine::ui::Text> m_kCoinText;    // the price

  // The field shows the ship's current name, the price text ZRGlobal::RENAMEPRICE; then opens.
  void Open() override;
  // Checks the length, spends the price in gems and, once spent, asks the server for the name.
  void OnChange();
  // The rename reply: "ok" renames the ship and the stored account and closes.
  void OnChangeName(const engine::Json& jData, const std::string& szName);
};

class OptionDlg : public WindowUI<OptionDlg> {
 public:
  struct Services {
    // A stage is being played (the GamePlay page exists).
    ZRSlot<bool(), "OptionDlg::IsGamePlay", "GamePlay"> IsGamePlay;            // installed by GamePlay (shell)
    ZRSlot<void(), "OptionDlg::OnChangeGoogle", "ZRMainGame"> OnChangeGoogle;  // installed by ZRMainGame (shell)
    ZRSlot<void(), "OptionDlg::OpenGameTitle", "GameTitle"> OpenGameTitle;     // installed by GameTitle (shell)
  };
  static inline Services g_kServices;
  static constexpr const char* kLogined = "이미 로그인 했습니다";

  engine::Ref<engine::ui::Text> m_kVerion;     // the app version
  engine::Ref<ZRButton> m_kLogin;              // the Google button
  int m_nLanguage = 0;                         // the chosen language number

  // Refused during a stage; else the version, the Google button (disabled when signed in with
  // Google), the stored language, then opens.
  void Open() override;
  // Step through the language list, wrapping at both ends, applied at once.
  void OnPrevLang();
  void OnNextLang();
  void OnBgSoundON();
  void OnBgSoundOFF();
  void OnEffSoundON();
  void OnEffSoundOFF();
  void OnEffVibrationON();
  void OnEffVibrationFF();
  // Starts the change from guest to Google sign-in, closes and opens the title page.
  void OnGoogle();

 private:
  void SetLanguage(int num);
};

class MailDlg : public WindowUI<MailDlg> {
 public:
  static constexpr float kToastTime = 2.0f;

  void Open() override;
  // Asks the server whether unread mail remains, then the window's close.
  void Close() override;
  // Row num's button: takes the mail of its "_id".
  void OnButtonClick(int num) override;
  void OnUseMail(const engine::Json& jData);
};
