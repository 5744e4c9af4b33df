// The self-formatting texts and their add-ons, and the tip shown when an object opens.

#include "ui/buttons/ZRText.hpp"

#include <gtest/gtest.h>

#include <string>

#include "../UiTestWorld.hpp"
#include "engine/ui/kit2/label.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "ui/buttons/ShowTip.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using ZRVexalLib::ZRLib;

// The test framework builds a fresh fixture for each test, so the scene and its labels never carry
// over. The static service hooks do outlive it, and a test that sets one clears it before it ends.
struct Texts : ::testing::Test, uitest::World {
  // Puts the new object under the scene's root when no parent is given. T must derive from the
  // engine's Text, because the text is set through that base.
  template <class T>
  T& Label(const std::string& text, SceneObject* parent = nullptr) {
    T& t = SceneObject::create("Label", parent != nullptr ? parent : root.get(), true)->addComponent<T>();
    // The qualified call goes past a setText of T's own, so the raw text lands in the label
    // without being formatted or stored as a key.
    t.engine::ui::Text::setText(text);
    return t;
  }
};

// The comma appears from four digits on: 999 stays as it is and 1000 becomes 1,000. A word or an
// empty text passes through unchanged, and the stored text stays free of separators in each case.
TEST_F(Texts, ANumberTextShowsSeparatorsFromAThousandAndWordsUnchanged) {
  Wake();
  struct Case { const char* stored; const char* shown; };
  for (const Case& c : {Case{"999", "999"}, Case{"1000", "1,000"}, Case{"1234567", "1,234,567"},
                        Case{"낱말", "낱말"}, Case{"", ""}}) {
    ZRText& t = Label<ZRText>("");
    // The type has to be set before setText, as the text is formatted within that call and no
    // frame runs before the check.
    t.m_kTextType = ZRText::TEXTTYPE::NUMBER;
    t.setText(c.stored);
    EXPECT_EQ(t.text(), c.shown) << c.stored;
    EXPECT_EQ(t.m_szLocalText, c.stored) << "the stored text is the key";
  }
}

TEST_F(Texts, ATranslatedTextFollowsTheLanguage) {
  auto managers = SceneObject::create("Managers");
  auto& tables = managers->addComponent<ZRTableManager>();
  auto& prefs = managers->addComponent<ZRPrefsManager>();
  auto& loc = managers->addComponent<ZRLocalization>();
  // One row serves as the dictionary: the Korean name is the key, and languages 1 and 2 read its
  // English and Japanese columns.
  tables.UpdateFile(std::string(ZRLocalization::kSheet) + ".1", "ID\tname\tEnglish\tJapanese\n1\t시작\tStart\tスタート\n");
  prefs.LoadPrefs();
  ZRLocalization::g_kServices.HasHub = [] { return true; };
  // Changing the language reaches the labels through this hook. OnChange translates again from the
  // stored key, so the new text is there without a frame step.
  ZRLocalization::g_kServices.RefreshTexts = [this] {
    for (ZRText* t : root->getComponentsInChildren<ZRText>()) t->OnChange();
  };
  loc.SetLanguage(1);
  ZRText& t = Label<ZRText>("시작");
  t.m_kTextType = ZRText::TEXTTYPE::TRANSTEXT;
  Wake();
  EXPECT_EQ(t.m_szLocalText, "시작") << "an empty key takes the label's text";
  EXPECT_EQ(t.text(), "Start");
  loc.SetLanguage(2);
  EXPECT_EQ(t.text(), "スタート");
  // Language 0 shows the key itself.
  loc.SetLanguage(0);
  EXPECT_EQ(t.text(), "시작");
  // The hook holds this fixture's address, so it must go before the fixture does.
  ZRLocalization::g_kServices = {};
}

// 123 is too short for a separator and is shown as it came, with m_szOrg keeping it. 1234567 is
// rewritten once, and a number set later is left alone.
TEST_F(Texts, TransNumberFormatsLongNumbersOnce) {
  auto& shortOne = Label<engine::ui::Text>("123");
  auto& longOne = Label<engine::ui::Text>("1234567");
  auto& numberShort = shortOne.object().addComponent<TransNumber>();
  longOne.object().addComponent<TransNumber>();
  Wake();
  EXPECT_EQ(shortOne.text(), "123");
  EXPECT_EQ(numberShort.m_szOrg, "123");
  EXPECT_EQ(longOne.text(), "1,234,567");
  longOne.setText("7654321");
  h.stepSeconds(1.0f);
  EXPECT_EQ(longOne.text(), "7654321") << "the routine ended at its first change";
}

// The component sits on the parent and finds the label in a child. What it installs also formats
// texts set later.
TEST_F(Texts, TransMoneyInstallsTheShortMoneyOnTheSecondToolkitsLabel) {
  auto holder = SceneObject::create("Money", root.get(), true);
  auto& label = Label<engine::ui::kit2::Label>("1234567", holder.get());
  holder->addComponent<TransMoney>();
  Wake();
  // The expected text comes from the library's own converter, so the test doesn't fix the short
  // form. The next check proves that the text was changed at all.
  EXPECT_EQ(label.text(), ZRLib::ConvertMoney("1234567"));
  EXPECT_NE(label.text(), "1234567");
  label.setText("98765");
  EXPECT_EQ(label.text(), ZRLib::ConvertMoney("98765"));
  // These are a backslash and the letter n, two characters, which the label turns into one real
  // line break.
  label.setText("a\\n");
  EXPECT_EQ(label.text(), "a\n");
}

TEST_F(Texts, ShowTipOpensTheTipOnlyOutsideTheTutorial) {
  auto& profile = SceneObject::create("ZRHeroManager")->addComponent<ZRHeroManager>();
  Wake();
  ASSERT_NE(Place("TipMessageDlg"), nullptr);
  TipMessageDlg& tip = *TipMessageDlg::Instance();
  auto holder = SceneObject::create("Tip", root.get(), true);
  // The object is inactive before the component is added, so the tip's first chance to open is the
  // loop's setActive(true).
  holder->setActive(false);
  holder->addComponent<ShowTip>().m_szText = "팁";

  bool bHelp = true;
  ShowTip::g_kServices.IsHelpActive = [&] { return bHelp; };
  struct Case { bool tuto; bool help; bool shown; };
  // The case that opens the tip comes last, so it can't be mistaken for open in the two cases that
  // expect it closed, and its text can be read after the loop.
  for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    profile.m_bTuto = c.tuto;
    bHelp = c.help;
    holder->setActive(true);
    EXPECT_EQ(tip.IsShow(), c.shown) << c.tuto << c.help;
    holder->setActive(false);
  }
  EXPECT_EQ(tip.m_Message->text(), "팁");
  ShowTip::g_kServices = {};
}

}  // namespace
