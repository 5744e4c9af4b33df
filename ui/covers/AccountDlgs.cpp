#include "ui/covers/AccountDlgs.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"

void LoginDlg::Show(LoginFuc fuc) {
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  if (engine::ui::TextInput* name = m_kInput1.get()) name->setText(prefs != nullptr ? prefs->GetName() : "");
  if (engine::ui::TextInput* pass = m_kInput2.get()) pass->setText(prefs != nullptr ? prefs->GetPass() : "");
  Func = std::move(fuc);
  Open();
}

void LoginDlg::OnOK() {
  const std::string name = m_kInput1 ? m_kInput1->text() : std::string();
  const std::string pass = m_kInput2 ? m_kInput2->text() : std::string();
  if (ZRPrefsManager* prefs = ZRPrefsManager::Instance()) {
    prefs->SetName(name);
    prefs->SetPass(pass);
  }
  LoginFuc fuc = Func;
  if (fuc) fuc(name, pass);
  Close();
}

void ServiceDialogBox::m_bFlag1(bool bValue) {
  _bflag1 = bValue;
  if (engine::SceneObject* tick = m_gCheck1.get()) tick->setActive(bValue);
}

void ServiceDialogBox::m_bFlag2(bool bValue) {
  _bflag2 = bValue;
  if (engine::SceneObject* tick = m_gCheck2.get()) tick->setActive(bValue);
}

void ServiceDialogBox::OnClick1() {
  m_bFlag1(!_bflag1);
  if (_bflag1 && _bflag2) Close();
}

void ServiceDialogBox::OnClick2() {
  m_bFlag2(!_bflag2);
  if (_bflag1 && _bflag2) Close();
}

void ServiceDialogBox::Close() {
  if (!IsShow()) return;
  if (g_kServices.AutoLogin) {
    g_kServices.AutoLogin();
  } else {
    engine::log::warn("ServiceDialogBox: no game shell to sign in through");
  }
  WindowUI<ServiceDialogBox>::Close();
}
