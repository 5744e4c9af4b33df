// The black cover and the account dialogs: the fade's ignored repeat and its timed close, the
// rename's length bounds and refusal, the options' language wrap, stage refusal and Google
// button, and the mailbox's take and close, with the server requests on a fake wire.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../net/FakeSocketTransport.hpp"
#include "../UiTestWorld.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_router.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/covers/AccountDlgs.hpp"
#include "ui/covers/FadeInOutDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Json;
using engine::SceneObject;

// A test drives a dialog, steps a frame, reads what went out with Sent, and answers with Reply.
// The dialogs, the managers and the wallet are real, and only the transport is fake. Toast then
// tells what the player would see.
struct Account : ::testing::Test {
  uitest::World w;
  // Kept here as well as handed to the link, so that a test can read and clear the frames sent.
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  ZRSocketManager* link = nullptr;
  ZRCoinManager* wallet = nullptr;
  ZRPrefsManager* prefs = nullptr;
  ZRHeroManager* hero = nullptr;
  ZRLocalization* loc = nullptr;
  engine::Ref<SceneObject> ship;
  std::vector<std::string> toasts;

  // The hooks are set before Wake, so they are in place when the managers start. The transport,
  // the login flag and the coins follow, once the managers are awake.
  Account() {
    link = &SceneObject::create("ZRSocketManager", w.root.get())->addComponent<ZRSocketManager>();
    wallet = &SceneObject::create("ZRCoinManager", w.root.get())->addComponent<ZRCoinManager>();
    prefs = &SceneObject::create("ZRPrefsManager", w.root.get())->addComponent<ZRPrefsManager>();
    hero = &SceneObject::create("ZRHeroManager", w.root.get())->addComponent<ZRHeroManager>();
    loc = &SceneObject::create("ZRLocalization", w.root.get())->addComponent<ZRLocalization>();
    ZRLocalization::g_kServices.HasHub = [] { return true; };
    ZRSocketManager::g_GetMyID = [] { return 4242; };
    w.Wake();
    EXPECT_NE(w.Place("NoticeMessage"), nullptr);
    link->SetTransport(wire);
    // Set by hand, because no login exchange runs over the fake wire.
    link->m_bLogined = true;
    const Json coins = Json::array({10, 500, 100});  // tickets, gold, gems
    wallet->SetData(&coins);
    // The object's name is the ship's name: the rename dialog fills its field from it, and an
    // accepted rename changes it.
    ship = SceneObject::create("옛이름");
    hero->m_gHero = engine::Ref<ZRObject>(&ship->addComponent<ZRObject>());
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& s) { toasts.push_back(s); };
  }
  // These hooks are static and would outlive the fixture. One holds its address, and the option
  // hooks hold locals of the tests. The first-login hooks are not among them, so the tests that
  // set those clear them.
  ~Account() override {
    ZRLocalization::g_kServices = {};
    ZRSocketManager::g_GetMyID = nullptr;
    ZRGlobal::g_kServices.ShowNotice = nullptr;
    OptionDlg::g_kServices = {};
  }

  // Unpacks the frames since the last clear, in the order they were sent. Each call builds a new
  // list, so a request needed later has to be copied out.
  std::vector<Json> Sent() const {
    std::vector<Json> out;
    for (const engine::Bytes& f : wire->sent) out.push_back(Unframe(f));
    return out;
  }
  // A message without the field gives an empty string, so a wrong message fails the comparison
  // instead of throwing.
  static std::string File(const Json& doc) { return doc.value("File", std::string()); }
  // Copies the request's Func into the reply, so a test writes just the result fields. The request
  // must have a Func, since reading a missing key of a constant document is not allowed. One frame
  // then runs before the caller checks.
  void Reply(const Json& request, Json reply) {
    reply["Func"] = request["Func"];
    link->OnReceive(Frame(reply));
    w.h.step();
  }
  // Empty when the notice window is absent, closed or has no message label, so comparing with an
  // empty string checks that no toast is visible.
  std::string Toast() const {
    NoticeMessage* toast = NoticeMessage::Instance();
    return toast != nullptr && toast->IsShow() && toast->m_Message ? toast->m_Message->text() : "";
  }
};

// --- Black cover ---------------------------------------------------------------------------------

TEST_F(Account, FadeInTwiceIgnoresTheSecondAndFadeOutClosesAfterItsTime) {
  // The cover gets no content group, only an image attached by hand after Wake. Its alpha is what
  // the test measures.
  FadeInOutDlg& fade = w.Add<FadeInOutDlg>("FadeInOutDlg", 0);
  w.Wake();
  engine::ui::Image& cover = SceneObject::create("Cover", &fade.object(), true)->addComponent<engine::ui::Image>();
  fade.m_kBkImage = engine::Ref<engine::ui::Image>(&cover);

  fade.Show(true, 1.0f, "");
  EXPECT_TRUE(fade.IsShow());
  EXPECT_TRUE(fade.m_bFlag);
  // Half of a one-second fade gives an alpha near 0.5. The tolerance allows for the time falling
  // on whole frames.
  w.h.stepSeconds(0.5f);
  EXPECT_NEAR(cover.color.a, 0.5f, 0.05f) << "a linear fade in";
  // By the next check 1.1 s have passed since the first call, so the one-second fade is complete.
  // A restart over 4 s would have reached only about 0.15 in its 0.6 s.
  fade.Show(true, 4.0f, "");
  w.h.stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(cover.color.a, 1.0f) << "the second call neither restarts nor slows the fade";

  // The cover stays open while it fades out: at 0.25 s its alpha is about half and it still shows,
  // and at 0.55 s it is closed.
  fade.Show(false, 0.5f, "");
  EXPECT_FALSE(fade.m_bFlag);
  w.h.stepSeconds(0.25f);
  EXPECT_NEAR(cover.color.a, 0.5f, 0.05f);
  EXPECT_TRUE(fade.IsShow());
  w.h.stepSeconds(0.3f);
  EXPECT_FALSE(fade.IsShow()) << "closed after 0.5 s";
  EXPECT_FLOAT_EQ(cover.color.a, 0.0f);
  fade.Show(true, 0.1f, "");
  EXPECT_TRUE(fade.IsShow()) << "a closed cover fades in again";

  // A fade-in during a fade-out is not closed by the fade-out's end.
  w.h.stepSeconds(0.2f);
  fade.Show(false, 0.5f, "");
  w.h.stepSeconds(0.2f);
  // The fade-out would have ended 0.5 s after its start, which is 0.3 s from here. Stepping 0.6 s
  // goes past that moment, so a close left pending would show up in the checks.
  fade.Show(true, 0.2f, "");
  w.h.stepSeconds(0.6f);
  EXPECT_TRUE(fade.IsShow());
  EXPECT_TRUE(fade.m_bFlag);
  EXPECT_FLOAT_EQ(cover.color.a, 1.0f);
}

// --- First-run choice ----------------------------------------------------------------------------

TEST_F(Account, EachFirstLoginButtonStartsItsSignInAndCloses) {
  // Each handler runs on a freshly opened dialog. The recorded order proves that every button
  // reaches its own service and not a neighbour's.
  FirstLoginDlg& dlg = w.Add<FirstLoginDlg>("FirstLoginDlg");
  w.Wake();
  std::vector<std::string> calls;
  FirstLoginDlg::g_kServices.OnGoogle = [&calls] { calls.push_back("Google"); };
  FirstLoginDlg::g_kServices.OnFaceBook = [&calls] { calls.push_back("FaceBook"); };
  FirstLoginDlg::g_kServices.OnGuest = [&calls] { calls.push_back("Guest"); };
  // The handlers are called through member pointers, so this covers the dialog's logic and not the
  // wiring of the buttons.
  for (void (FirstLoginDlg::*button)() : {&FirstLoginDlg::OnGoogle, &FirstLoginDlg::OnFaceBoook, &FirstLoginDlg::OnGuest}) {
    dlg.Open();
    (dlg.*button)();
    EXPECT_FALSE(dlg.IsShow());
  }
  // Cleared by hand because the fixture's destructor leaves these hooks alone, and they refer to
  // the local list.
  FirstLoginDlg::g_kServices = {};
  EXPECT_EQ(calls, (std::vector<std::string>{"Google", "FaceBook", "Guest"}));
}

// The other tests build dialogs in code. This one places the real templates, so a reference
// missing from a template or a button not connected to its handler fails here.
TEST_F(Account, TheShippedTemplatesWakeAndTheirButtonsReachTheDialogs) {
  for (const char* name : {"FadeInOutDlg", "FirstLoginDlg", "ChangeNameDlg", "OptionDlg", "MailDlg"}) {
    SCOPED_TRACE(name);
    SceneObject* placed = w.Place(name);
    ASSERT_NE(placed, nullptr);
    // The content is the single child, and the lookups below rely on that.
    ASSERT_EQ(placed->childCount(), 1);
    EXPECT_FALSE(placed->child(0)->activeSelf()) << "the content group waits hidden";
  }
  ASSERT_NE(FadeInOutDlg::Instance(), nullptr);
  EXPECT_TRUE(FadeInOutDlg::Instance()->m_kBkImage);
  ASSERT_NE(ChangeNameDlg::Instance(), nullptr);
  EXPECT_TRUE(ChangeNameDlg::Instance()->m_kInput && ChangeNameDlg::Instance()->m_kCoinText);
  ASSERT_NE(OptionDlg::Instance(), nullptr);
  EXPECT_TRUE(OptionDlg::Instance()->m_kVerion && OptionDlg::Instance()->m_kLogin);
  ASSERT_NE(MailDlg::Instance(), nullptr);

  FirstLoginDlg& dlg = *FirstLoginDlg::Instance();
  int guests = 0;
  FirstLoginDlg::g_kServices.OnGuest = [&guests] { ++guests; };
  dlg.Open();
  SceneObject* guest = nullptr;
  // Searches only the direct children of the content group, so a Guest button nested deeper would
  // not be found.
  for (int i = 0; i < dlg.object().child(0)->childCount(); ++i) {
    if (dlg.object().child(0)->child(i)->name() == "Guest") guest = dlg.object().child(0)->child(i);
  }
  ASSERT_NE(guest, nullptr);
  // The click goes through the event router, so it needs the template's own connection from the
  // button to the handler.
  EXPECT_TRUE(w.h.rt.ui().router().click(*guest));
  FirstLoginDlg::g_kServices = {};
  EXPECT_EQ(guests, 1);
  EXPECT_FALSE(dlg.IsShow());

  ChangeNameDlg::Instance()->Open();
  // The price label is filled in by the opening, from the same constant that the test reads.
  EXPECT_EQ(ChangeNameDlg::Instance()->m_kCoinText->text(), std::to_string(ZRGlobal::RENAMEPRICE));

  // The shipped Google button is a ZRButton whose click runs the sign-in change.
  int changes = 0;
  OptionDlg::g_kServices.OnChangeGoogle = [&changes] { ++changes; };
  OptionDlg::Instance()->Open();
  w.h.step();
  // No Google login has been stored in this test, which would have disabled the button.
  EXPECT_TRUE(w.h.rt.ui().router().click(OptionDlg::Instance()->m_kLogin->object()));
  OptionDlg::g_kServices = {};
  EXPECT_EQ(changes, 1);
}

// --- Rename --------------------------------------------------------------------------------------

TEST_F(Account, RenameCountsUtf16UnitsFromTwoToTwenty) {
  // Length is counted in UTF-16 units, not bytes or code points. The single Korean syllable takes
  // three bytes but one unit and is too short, while the emoji alone counts as two and passes.
  // Eighteen letters plus the emoji make 20 and pass; nineteen plus the emoji make 21 and are
  // refused.
  ChangeNameDlg& dlg = w.Add<ChangeNameDlg>("ChangeNameDlg");
  dlg.m_kInput = engine::Ref<engine::ui::TextInput>(
      &SceneObject::create("Input", &dlg.object(), true)->addComponent<engine::ui::TextInput>());
  w.Wake();
  dlg.Open();
  EXPECT_EQ(dlg.m_kInput->text(), "옛이름") << "the field starts with the ship's name";
  const std::string emoji = "\xF0\x9F\x9A\x80";  // one code point, two UTF-16 units
  struct Case {
    std::string name;
    bool sent;
    // Null where the name is accepted, since no toast is checked then.
    const char* toast;
  } cases[] = {
      {"a", false, "2자 이상입니다"},
      {"가", false, "2자 이상입니다"},
      {emoji, true, nullptr},
      {"ab", true, nullptr},
      {std::string(20, 'x'), true, nullptr},
      {std::string(18, 'x') + emoji, true, nullptr},
      {std::string(21, 'x'), false, "20자 이하입니다"},
      {std::string(19, 'x') + emoji, false, "20자 이하입니다"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests and toasts from the previous name are removed first, or a refused name could seem
    // to have sent something.
    wire->sent.clear();
    if (NoticeMessage* toast = NoticeMessage::Instance()) toast->Close();
    dlg.m_kInput->setText(c.name);
    dlg.OnChange();
    w.h.step();
    const std::vector<Json> sent = Sent();
    // An accepted name sends a single request, the coin spend. It gets no reply in this test, so
    // no rename follows it.
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(File(sent[0]), "./file/UseCoin");
    } else {
      EXPECT_EQ(Toast(), c.toast);
    }
  }
}

// A rename takes two requests in a row: the gems are spent first, and the name is sent only once
// that is answered with ok. Both rounds accept the spend and differ in the second answer. The
// refusal runs first, so the accepted round still starts from the old name.
TEST_F(Account, ARefusedRenameKeepsTheOldNameAndAnAcceptedOneRenamesAndCloses) {
  ChangeNameDlg& dlg = w.Add<ChangeNameDlg>("ChangeNameDlg");
  dlg.m_kInput = engine::Ref<engine::ui::TextInput>(
      &SceneObject::create("Input", &dlg.object(), true)->addComponent<engine::ui::TextInput>());
  w.Wake();
  for (const char* result : {"fail", "ok"}) {
    SCOPED_TRACE(result);
    wire->sent.clear();
    if (NoticeMessage* toast = NoticeMessage::Instance()) toast->Close();
    dlg.Open();
    dlg.m_kInput->setText("새이름");
    dlg.OnChange();
    w.h.step();
    ASSERT_EQ(Sent().size(), 1u);
    // The reply carries the whole purse, and the wallet takes its values over: gems go from 100 to
    // 98.
    Reply(Sent()[0], Json{{"Result", "ok"}, {"Coins", Json::array({10, 500, 98})}});
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 98) << "the price is spent first";
    // The wire still holds the spend, so the rename is the second entry.
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1].value("Name", ""), "새이름");
    Reply(Sent()[1], Json{{"Result", result}});
    if (std::string(result) == "fail") {
      EXPECT_EQ(ship->name(), "옛이름");
      // No name was ever stored, so an empty string means the refused one was not saved.
      EXPECT_EQ(prefs->GetName(), "");
      EXPECT_EQ(Toast(), "이름 변경 실패입니다!");
      EXPECT_TRUE(dlg.IsShow());
      EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 98) << "the gems stay spent";
    } else {
      EXPECT_EQ(ship->name(), "새이름");
      EXPECT_EQ(prefs->GetName(), "새이름");
      EXPECT_EQ(Toast(), "이름이 변경되었습니다!");
      EXPECT_FALSE(dlg.IsShow());
    }
  }
}

// The chain stops at the first answer: with the spend refused, the wire still holds that one
// request and the ship keeps its name.
TEST_F(Account, AFailedGemSpendSendsNoRename) {
  ChangeNameDlg& dlg = w.Add<ChangeNameDlg>("ChangeNameDlg");
  dlg.m_kInput = engine::Ref<engine::ui::TextInput>(
      &SceneObject::create("Input", &dlg.object(), true)->addComponent<engine::ui::TextInput>());
  w.Wake();
  dlg.Open();
  dlg.m_kInput->setText("새이름");
  dlg.OnChange();
  w.h.step();
  ASSERT_EQ(Sent().size(), 1u);
  Reply(Sent()[0], Json{{"Result", "fail"}});
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(ship->name(), "옛이름");
}

// --- Options -------------------------------------------------------------------------------------

struct Options : Account {
  OptionDlg* dlg = nullptr;
  ZRButton* login = nullptr;
  // The Account constructor has already run, so its managers are awake. The button is attached
  // before this second Wake, and the dialog starts with it in place.
  Options() {
    dlg = &w.Add<OptionDlg>("OptionDlg");
    login = &SceneObject::create("Login", &dlg->object(), true)->addComponent<ZRButton>();
    dlg->m_kLogin = engine::Ref<ZRButton>(login);
    w.Wake();
  }
};

// Starting at the last index, the next language is 0, and one step back from 0 is the last again.
// With three languages that is 2, 0, 2. Each step is written to the preferences at once, not when
// the dialog closes.
TEST_F(Options, TheLanguageWrapsAtBothEndsAndIsStored) {
  const int count = loc->GetCount();
  // With a single language both steps would stay on 0 and the wrap would prove nothing.
  ASSERT_GT(count, 1);
  // Stored before the opening, because the dialog takes its starting index from the preferences.
  prefs->SetLanguage(count - 1);
  dlg->Open();
  EXPECT_EQ(dlg->m_nLanguage, count - 1);
  dlg->OnNextLang();
  EXPECT_EQ(dlg->m_nLanguage, 0);
  EXPECT_EQ(prefs->GetLanguage(), 0);
  dlg->OnPrevLang();
  EXPECT_EQ(dlg->m_nLanguage, count - 1);
  EXPECT_EQ(prefs->GetLanguage(), count - 1);
}

// The hook is asked at each opening, so the same dialog opens as soon as the stage is over.
TEST_F(Options, OpeningDuringAStageDoesNothing) {
  bool bPlaying = true;
  OptionDlg::g_kServices.IsGamePlay = [&bPlaying] { return bPlaying; };
  dlg->Open();
  EXPECT_FALSE(dlg->IsShow());
  bPlaying = false;
  dlg->Open();
  EXPECT_TRUE(dlg->IsShow());
}

// The button's state follows the login type stored when the dialog opens, so the test closes it
// before it switches to Guest and opens it again.
TEST_F(Options, AGoogleLoginDisablesTheSignInButton) {
  int changes = 0;
  OptionDlg::g_kServices.OnChangeGoogle = [&changes] { ++changes; };
  prefs->SetLoginType("Google");
  dlg->Open();
  EXPECT_TRUE(login->m_bDisable);
  EXPECT_EQ(login->m_szDisableMessage, "이미 로그인 했습니다");
  // Called directly, past the disabled button. The dialog has its own check: it shows a toast,
  // starts no sign-in and stays open.
  dlg->OnGoogle();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Toast(), "이미 로그인 했습니다!");
  EXPECT_TRUE(dlg->IsShow());
  dlg->Close();

  prefs->SetLoginType("Guest");
  dlg->Open();
  EXPECT_FALSE(login->m_bDisable);
  EXPECT_EQ(login->m_szDisableMessage, "");
  // For a guest the same call starts the change and closes the dialog.
  dlg->OnGoogle();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(dlg->IsShow());
}

// --- Mailbox -------------------------------------------------------------------------------------

struct Mail : Account {
  MailDlg* dlg = nullptr;
  uitest::TestList* list = nullptr;
  // The list is attached before Wake and the dialog opened before the rows are set, so every test
  // starts with an open mailbox holding two mails, 71 and 72.
  Mail() {
    dlg = &w.Add<MailDlg>("MailDlg");
    list = &SceneObject::create("List", &dlg->object(), true)->addComponent<uitest::TestList>();
    dlg->m_gScrollList = engine::Ref<ScrollListUI>(list);
    w.Wake();
    dlg->Open();
    // The test list is no DB list, so it reads its columns in capitals.
    list->m_jsData = Json::array({Json{{"_ID", 71}}, Json{{"_ID", 72}}});
    // Drops whatever the opening sent, so the tests count only their own requests.
    wire->sent.clear();
  }
};

// The argument is a row index, not a mail number: row 1 holds the mail with id 72, and that id
// goes to the server.
TEST_F(Mail, ARowTakesItsMailAndAnOkReplySetsTheWalletRefreshesAndToastsForTwoSeconds) {
  const int fills = list->m_nFills;
  dlg->OnButtonClick(1);
  w.h.step();
  ASSERT_EQ(Sent().size(), 1u);
  const Json request = Sent()[0];
  EXPECT_EQ(File(request), "./file/UseMail");
  EXPECT_EQ(request.value("MailId", 0), 72);
  Reply(request, Json{{"Result", "ok"}, {"Coins", Json::array({10, 500, 130})}});
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 130);
  EXPECT_GT(list->m_nFills, fills) << "the list refreshes";
  EXPECT_EQ(Toast(), "선물을 받았습니다!");
  w.h.stepSeconds(1.9f);
  EXPECT_EQ(Toast(), "선물을 받았습니다!");
  // 1.9 s plus 0.2 s passes the two-second mark, so the toast is gone.
  w.h.stepSeconds(0.2f);
  EXPECT_EQ(Toast(), "");
}

// With two rows the valid indexes are 0 and 1. Neither 5 nor -1 may reach the list's data or the
// wire.
TEST_F(Mail, AFailedTakeRefreshesSilentlyAndABadRowSendsNothing) {
  dlg->OnButtonClick(5);
  dlg->OnButtonClick(-1);
  w.h.step();
  EXPECT_TRUE(Sent().empty());
  const int fills = list->m_nFills;
  dlg->OnButtonClick(0);
  w.h.step();
  ASSERT_EQ(Sent().size(), 1u);
  // The failed reply carries zeros on purpose: the wallet must ignore them and keep its 100 gems.
  // The list still refreshes, which clears up a row the server no longer accepts.
  Reply(Sent()[0], Json{{"Result", "fail"}, {"Coins", Json::array({0, 0, 0})}});
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 100);
  EXPECT_GT(list->m_nFills, fills);
  EXPECT_EQ(Toast(), "");
}

// The close itself sends the request, and the dialog is hidden without waiting for an answer.
TEST_F(Mail, ClosingTheMailboxAsksForUnreadMail) {
  dlg->Close();
  w.h.step();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(File(Sent()[0]), "./file/CheckMail");
  EXPECT_FALSE(dlg->IsShow());
}

}  // namespace
