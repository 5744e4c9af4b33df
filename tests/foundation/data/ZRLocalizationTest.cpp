/*
 * Checks how ZRLocalization turns a sheet into translated texts. The fixture stores a small sheet
 * in the table manager and loads the preferences; SetLanguage then picks a language by its index
 * in a list, saves that index, fills the table of texts and asks for a refresh through a service
 * hook. Lookups go by key or by slot number, and ZRLib's Localize reads the same table.
 */
#include "foundation/data/ZRLocalization.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/destroy.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/register_types.hpp"

namespace {

using engine::platform::SystemLanguage;

// Row 3 repeats the key of row 1 (the first row wins); row 4 has no English text.
constexpr const char* kSheet =
    "ID\tname\tEnglish\tJapanese\n"
    "1\t시작\tStart\tスタート\n"
    "2\t종료 \tQuit\t終了\n"
    "3\t시작\tBegin\tはじめ\n"
    "4\t빈칸\t\t空\n";

// The raw pointers refer to components owned by root. g_kServices is static and would carry over
// between tests, hence the reset in TearDown, which also drops the hook that captured this
// fixture.
class ZRLocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetLanguage changes nothing while no hub is reported.
    ZRLocalization::g_kServices.HasHub = [] { return true; };
    ZRLocalization::g_kServices.RefreshTexts = [this] { ++refreshes; };
    tables->UpdateFile(std::string(ZRLocalization::kSheet) + ".1", kSheet);
    prefs->LoadPrefs();
  }
  void TearDown() override { ZRLocalization::g_kServices = {}; }

  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("Managers");
  ZRTableManager* tables = &root->addComponent<ZRTableManager>();
  ZRPrefsManager* prefs = &root->addComponent<ZRPrefsManager>();
  ZRLocalization* loc = &root->addComponent<ZRLocalization>();
  int refreshes = 0;
};

TEST_F(ZRLocalizationTest, TranslatesKeysAndLevelSuffixes) {
  loc->SetLanguage(1);  // English
  // A key that is not found whole is tried without one Lv. suffix: 시작 Lv.3 gives Start plus Lv.3.
  // With two suffixes, or an unknown word, the trimmed key comes back; a known key with an empty
  // text gives the empty text.
  struct Case {
    const char* key;
    const char* text;
  };
  for (const Case& c : {Case{"시작", "Start"}, Case{" 시작 ", "Start"}, Case{"시작 Lv.3", "Start Lv.3"},
                        Case{"종료Lv. 12", "Quit Lv. 12"}, Case{"Lv.3", "Lv.3"},
                        Case{"시작 Lv.3 Lv.4", "시작 Lv.3 Lv.4"}, Case{"모르는 말 Lv.3", "모르는 말 Lv.3"},
                        Case{"  모르는 말 ", "모르는 말"}, Case{"", ""}, Case{"빈칸", ""}}) {
    EXPECT_EQ(loc->GetLanguage(c.key), c.text) << '"' << c.key << '"';
  }
  EXPECT_EQ(loc->GetLanguageNumber("시작"), 1);
  EXPECT_EQ(loc->GetLanguageNumber("종료"), 2);     // keys are stored trimmed
  EXPECT_EQ(loc->GetLanguageNumber(" 시작"), 0);    // compared exactly
  EXPECT_EQ(loc->GetLanguage(1), "Start");
  EXPECT_EQ(loc->GetLanguage(3), std::nullopt);      // the repeated key filled no slot
  EXPECT_EQ(loc->GetLanguage(0), std::nullopt);
  EXPECT_EQ(loc->GetLanguage(-1), std::nullopt);
  EXPECT_EQ(loc->GetLanguage(2000), std::nullopt);
  // Five rows share four distinct keys: 시작, 종료, 빈칸 and the empty one.
  EXPECT_EQ(loc->GetDataCount(), 4);  // the empty last line is row 0, key ""
  // The library's own texts go through the same table.
  EXPECT_EQ(ZRVexalLib::ZRLib::Localize("시작"), "Start");
}

TEST_F(ZRLocalizationTest, LanguagesWithoutAColumnShowTheirKeys) {
  loc->SetLanguage(3);  // Portuguese: listed, but this sheet has no column for it
  EXPECT_EQ(loc->GetLanguage("시작"), "시작");
  loc->m_LanguageList = {SystemLanguage::Chinese};
  loc->SetLanguage(0);
  EXPECT_EQ(loc->GetLanguage("시작"), "시작");
  EXPECT_EQ(loc->GetLanguageNumber("시작"), 3);  // a repeated key is served by its later slot
  EXPECT_EQ(loc->GetDataCount(), 4);
}

TEST_F(ZRLocalizationTest, SetLanguageClampsSavesRebuildsAndRefreshes) {
  // Five languages give the range 0 to 4, so -1 becomes 0 and 99 becomes 4. The sheet has no
  // column for either, which is why the key itself is shown.
  struct Case {
    int asked;
    int saved;
    const char* text;
  };
  for (const Case& c : {Case{-1, 0, "시작"}, Case{99, 4, "시작"}, Case{2, 2, "スタート"}}) {
    loc->SetLanguage(c.asked);
    EXPECT_EQ(prefs->GetLanguage(), c.saved) << c.asked;
    EXPECT_EQ(h.rt.preferences().getInt("Language"), c.saved) << c.asked;
    EXPECT_EQ(loc->GetLanguage("시작"), c.text) << c.asked;
  }
  EXPECT_EQ(refreshes, 3);

  // Before the scene hub exists nothing changes.
  ZRLocalization::g_kServices.HasHub = nullptr;
  loc->SetLanguage(1);
  EXPECT_EQ(prefs->GetLanguage(), 2);
  EXPECT_EQ(refreshes, 3);
}

TEST_F(ZRLocalizationTest, TypedDataBuildSetsTheSavedLanguage) {
  ZRArrayManager& data = root->addComponent<ZRArrayManager>();
  // InitData applies this saved index, so the text turns English without a call to SetLanguage on
  // loc.
  prefs->SetLanguage(1);
  data.InitData();
  EXPECT_EQ(loc->GetLanguage("종료"), "Quit");
  EXPECT_EQ(refreshes, 1);

  // The library's texts follow the manager and are their own keys once it has gone.
  EXPECT_EQ(ZRVexalLib::ZRLib::Localize("종료"), "Quit");
  engine::destroy(loc);
  h.step();
  EXPECT_EQ(ZRVexalLib::ZRLib::Localize("종료"), "종료");
}

TEST_F(ZRLocalizationTest, SheetLongerThanTheSlotsIsCutWithAWarning) {
  std::string text = "ID\tname\tEnglish\n";
  for (int i = 1; i <= 2500; ++i) text += std::to_string(i) + "\tk" + std::to_string(i) + "\tT" + std::to_string(i) + "\n";
  // The higher version .2 replaces the fixture's sheet.
  tables->UpdateFile(std::string(ZRLocalization::kSheet) + ".2", text);
  loc->SetLanguage(1);
  // Rows k1 to k1999 fill slots 1 to 1999; the later 501 keys are cut and read as unknown.
  EXPECT_EQ(loc->GetDataCount(), 1999);
  EXPECT_EQ(loc->GetLanguage("k1999"), "T1999");
  EXPECT_EQ(loc->GetLanguage("k2000"), "k2000");
  EXPECT_EQ(loc->GetLanguage(1999), "T1999");
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "only the first 1999"), 1);
}

// The saved preference is an index into this list, so a changed order would give stored numbers
// another language.
TEST(ZRLocalizationList, FixedOrderKoreanEnglishJapanese) {
  const auto& list = ZRLocalization::DefaultLanguageList();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0], SystemLanguage::Korean);
  EXPECT_EQ(list[1], SystemLanguage::English);
  EXPECT_EQ(list[2], SystemLanguage::Japanese);
}

}  // namespace
