#pragma once
// The server link's cover and the account windows of the start-up:
// - NetworkWaitDlg: the empty popup shown while a server reply is overdue.
// - LoginDlg: the typed login of test builds; the password field shows '*' per character.
// - ServiceDialogBox: the terms consent box of the first start; both agreements close it, and
//   any close first starts the game-services sign-in.
// Windows of the framework, each reached through its Instance(). Main thread only.

#include <functional>
#include <string>

#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text_input.hpp"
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
    std::function<void()> AutoLogin;  // installed by ZRMainGame (shell)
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
