/*
 * Connects the account, option and mail windows to the stored preferences, the server link and the
 * game shell. Steps that belong to the shell go through g_kServices slots, and an empty sign-in or
 * title slot is logged rather than called. Server requests are answered later through callbacks
 * that hold a reference to the window, so a reply arriving after the window is gone is dropped.
 * Results reach the player as toasts.
 */
#include "ui/covers/AccountDlgs.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

// Without a toast window the text goes to the log, so callers need no check of their own.
void Toast(const std::string& szText, float ftime = NoticeMessage::kDefaultTime) {
  if (NoticeMessage* toast = NoticeMessage::Instance()) {
    toast->Show(szText, ftime);
  } else {
    engine::log::warn("NoticeMessage: no toast window for \"" + szText + "\"");
  }
}

// Null when the profile manager or its ship is missing; callers check before use.
ZRObject* PlayerShip() {
  ZRHeroManager* hero = ZRHeroManager::Instance();
  return hero != nullptr ? hero->GetHero() : nullptr;
}

// Without a preferences manager the result does not match "Google", so OptionDlg treats the player
// as not signed in that way.
std::string LoginType() {
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  return prefs != nullptr ? prefs->GetLoginType() : std::string();
}

// Runs a shell step, or warns that the shell is missing.
void Call(const std::function<void()>& fn, const char* what) {
  if (fn) {
    fn();
  } else {
    engine::log::warn(std::string("no game shell for ") + what);
  }
}

}  // namespace

void LoginDlg::Show(LoginFuc fuc) {
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  if (engine::ui::TextInput* name = m_kInput1.get()) name->setText(prefs != nullptr ? prefs->GetName() : "");
  if (engine::ui::TextInput* pass = m_kInput2.get()) pass->setText(prefs != nullptr ? prefs->GetPass() : "");
  // Stored before the window opens, so OnOK finds the callback of this Show.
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
  // Runs a copy, so the callback may replace Func while it is running.
  LoginFuc fuc = Func;
  if (fuc) fuc(name, pass);
  Close();
}

void ServiceDialogBox::m_bFlag1(bool bValue) {
  _bflag1 = bValue;
  // The flag is kept even if the tick object is gone; the tick just mirrors it.
  if (engine::SceneObject* tick = m_gCheck1.get()) tick->setActive(bValue);
}

void ServiceDialogBox::m_bFlag2(bool bValue) {
  _bflag2 = bValue;
  if (engine::SceneObject* tick = m_gCheck2.get()) tick->setActive(bValue);
}

void ServiceDialogBox::OnClick1() {
  m_bFlag1(!_bflag1);
  // Closes once both boxes are ticked, in either order. Close then carries on to the sign-in.
  if (_bflag1 && _bflag2) Close();
}

void ServiceDialogBox::OnClick2() {
  m_bFlag2(!_bflag2);
  if (_bflag1 && _bflag2) Close();
}

void ServiceDialogBox::Close() {
  // Keeps a repeated close from starting the sign-in again when the window is no longer showing.
  if (!IsShow()) return;
  if (g_kServices.AutoLogin) {
    g_kServices.AutoLogin();
  } else {
    engine::log::warn("ServiceDialogBox: no game shell to sign in through");
  }
  WindowUI<ServiceDialogBox>::Close();
}

void FirstLoginDlg::OnGoogle() {
  // The window closes even when the shell is missing and the step was only logged.
  Call(g_kServices.OnGoogle, "the Google sign-in");
  Close();
}

void FirstLoginDlg::OnFaceBoook() {
  Call(g_kServices.OnFaceBook, "the Facebook sign-in");
  Close();
}

void FirstLoginDlg::OnGuest() {
  Call(g_kServices.OnGuest, "the guest sign-in");
  Close();
}

void ChangeNameDlg::Open() {
  // The fields are filled before the window opens, so it appears with the current name and price.
  if (engine::ui::TextInput* input = m_kInput.get()) {
    ZRObject* ship = PlayerShip();
    input->setText(ship != nullptr ? ship->GetName() : std::string());
  }
  if (engine::ui::Text* price = m_kCoinText.get()) price->setText(std::to_string(ZRGlobal::RENAMEPRICE));
  WindowUI<ChangeNameDlg>::Open();
}

void ChangeNameDlg::OnChange() {
  const std::string name = m_kInput ? m_kInput->text() : std::string();
  // Counted in UTF-16 units, not bytes: a Hangul syllable counts as 1 although it takes 3 bytes in
  // UTF-8, and an emoji usually counts as 2 or more.
  const std::size_t units = engine::text::utf16Length(name);
  if (units < static_cast<std::size_t>(kMinName)) {
    Toast("2자 이상입니다");
    return;
  }
  if (units > static_cast<std::size_t>(kMaxName)) {
    Toast("20자 이하입니다");
    return;
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("ChangeNameDlg: no server link");
    return;
  }
  engine::Ref<ChangeNameDlg> self(this);
  // The price is passed negated, as a spend. The name is sent from this call's callback, so the
  // rename request follows the payment, and it is captured by value so that later typing cannot
  // alter it.
  link->UseCoinEx(static_cast<int>(ZREnum::COIN::GEM), -ZRGlobal::RENAMEPRICE, [self, name] {
    // The link is looked up again because it may have gone while the payment was under way.
    ZRSocketManager* s = ZRSocketManager::Instance();
    if (s == nullptr) return;
    s->SendName(name, [self, name](const engine::Json& jData) {
      if (ChangeNameDlg* dlg = self.get()) dlg->OnChangeName(jData, name);
    });
  }, "ChangName");
}

void ChangeNameDlg::OnChangeName(const engine::Json& jData, const std::string& szName) {
  // A refusal keeps the old name; the spent gems are the server's to give back.
  if (ZRJSon::GetString(&jData, "Result") != "ok") {
    Toast("이름 변경 실패입니다!");
    return;
  }
  if (ZRObject* ship = PlayerShip()) ship->object().setName(szName);
  Toast("이름이 변경되었습니다!");
  // Also updates the name that LoginDlg::Show fills in next time.
  if (ZRPrefsManager* prefs = ZRPrefsManager::Instance()) prefs->SetName(szName);
  Close();
}

void OptionDlg::Open() {
  // The window does not open during play; an empty slot counts as not playing.
  if (g_kServices.IsGamePlay && g_kServices.IsGamePlay()) return;
  if (engine::ui::Text* version = m_kVerion.get()) {
    engine::Runtime* rt = engine::Runtime::currentOrNull();
    version->setText(rt != nullptr ? rt->application().version() : std::string());
  }
  const bool bGoogle = LoginType() == "Google";
  // The button keeps kLogined as its message and shows it as a notice when tapped while disabled.
  // A button that is still inactive stores the state and paints it when enabled.
  if (ZRButton* button = m_kLogin.get()) button->SetDisable(bGoogle, bGoogle ? kLogined : "");
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  // Starting point for the previous and next buttons, read again at each opening.
  m_nLanguage = prefs != nullptr ? prefs->GetLanguage() : 0;
  WindowUI<OptionDlg>::Open();
}

void OptionDlg::SetLanguage(int num) {
  ZRLocalization* loc = ZRLocalization::Instance();
  const int count = loc != nullptr ? loc->GetCount() : 0;
  if (count <= 0) {
    engine::log::warn("OptionDlg: no language list");
    return;
  }
  // Wraps at both ends, with count added because the C++ remainder keeps the sign. With 3
  // languages, -1 gives -1 + 3 = 2, and 3 gives 0.
  m_nLanguage = ((num % count) + count) % count;
  // loc cannot be null here, since a missing manager gives a count of 0 and returns above.
  loc->SetLanguage(m_nLanguage);
}

void OptionDlg::OnPrevLang() { SetLanguage(m_nLanguage - 1); }
void OptionDlg::OnNextLang() { SetLanguage(m_nLanguage + 1); }
void OptionDlg::OnBgSoundON() { ZRGlobal::g_bBgmOn(true); }
void OptionDlg::OnBgSoundOFF() { ZRGlobal::g_bBgmOn(false); }
void OptionDlg::OnEffSoundON() { ZRGlobal::g_bSoundOn = true; }
void OptionDlg::OnEffSoundOFF() { ZRGlobal::g_bSoundOn = false; }
void OptionDlg::OnEffVibrationON() { ZRGlobal::g_bVibration = true; }
void OptionDlg::OnEffVibrationFF() { ZRGlobal::g_bVibration = false; }

void OptionDlg::OnGoogle() {
  // Checked here too, for calls that do not come through the disabled button.
  if (LoginType() == "Google") {
    Toast("이미 로그인 했습니다!");
    return;
  }
  Call(g_kServices.OnChangeGoogle, "the change to Google sign-in");
  // This window closes before the title page is asked to open.
  Close();
  Call(g_kServices.OpenGameTitle, "the title page");
}

void MailDlg::Open() { WindowUI<MailDlg>::Open(); }

void MailDlg::Close() {
  // Leaving the window asks the link to check the mail again; without a link it simply closes.
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->CheckMail();
  WindowUI<MailDlg>::Close();
}

void MailDlg::OnButtonClick(int num) {
  const ScrollListUI* list = m_gScrollList.get();
  // num is a row index, so a list of 3 rows accepts 0 to 2. The server gets the row's "_id"
  // instead.
  if (list == nullptr || num < 0 || num >= list->GetCount()) {
    engine::log::warn("MailDlg: no mail row " + std::to_string(num));
    return;
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("MailDlg: no server link");
    return;
  }
  engine::Ref<MailDlg> self(this);
  link->UseMail(list->GetInt(num, "_id"), [self](const engine::Json& jData) {
    if (MailDlg* dlg = self.get()) dlg->OnUseMail(jData);
  }, "UseData");
}

void MailDlg::OnUseMail(const engine::Json& jData) {
  if (ZRJSon::GetString(&jData, "Result") == "ok") {
    if (ZRCoinManager* wallet = ZRCoinManager::Instance(); wallet != nullptr && jData.is_object()) {
      const auto it = jData.find("Coins");
      // The pointer leads into jData, or is null when the reply has no "Coins"; it must not be
      // kept beyond the reply's lifetime.
      wallet->SetData(it != jData.end() ? &*it : nullptr);
    }
    UpdateData();
    Toast("선물을 받았습니다!", kToastTime);
  } else {
    // The list is refreshed after a refusal too, but no toast appears; the failure only goes to
    // DevLog.
    UpdateData();
    DevLog("shop fail!!");
  }
}
