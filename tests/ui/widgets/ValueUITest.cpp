// The value widget: type resolution, the refresh loop, presentation by type, the count-up, the
// show/hide child, and the key table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "blockworld/register_types.hpp"
#include "engine/core/datetime.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/register_types.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/register_types.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using UITYPE = ValueUI::UITYPE;

// Builds the text of a table as Put() loads it: tabs between cells, a line break between lines and
// none at the end. The break is added only when some text is already there, so the first line must
// not be empty.
std::string Sheet(std::initializer_list<std::vector<std::string>> lines) {
  std::string text;
  for (const auto& cells : lines) {
    if (!text.empty()) text += '\n';
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i > 0 ? "\t" : "") + cells[i];
  }
  return text;
}

// These values are static and outlive a test, so the fixture resets them before and after each
// one. The selected object and list would otherwise go on referring to objects of a finished test.
void ResetStatics() {
  ZRGlobal::g_bGameStart = false;
  ZRGlobal::g_bCheckValue1 = ZRGlobal::g_bCheckValue2 = ZRGlobal::g_bCheckValue3 = false;
  ZRGlobal::PVP_SCORE = 5;
  ZRGlobal::RANKRESETTIME = {};
  ValueUI::g_fStartTimer = ValueUI::g_fLifeTimer = 0.0f;
  ValueUI::g_kSelectItemData = {};
  ZRObject::g_kSelectObject = {};
  ScrollListUI::g_kSelectScrol = {};
}

// Members initialise in declaration order: the harness with its registered types first, then root,
// the managers and the hero, so the constructor body can already use them. They are destroyed in
// reverse after the destructor body, which therefore resets the statics while the scene still
// exists.
class Value : public ::testing::Test {
 protected:
  Value() {
    ResetStatics();
    profile.m_gHero = Ref<ZRObject>(&hero);
    canvas->addComponent<engine::ui::Canvas>();
  }
  ~Value() override {
    ResetStatics();
    engine::setWallClock(nullptr);
  }

  // A widget on a fresh UI element: the element's components first, then the widget, set up
  // before it wakes.
  template <class... C>
  ValueUI& Widget(const std::string& key, UITYPE type = UITYPE::AUTO, const std::string& max = "") {
    // The key serves as the object's name and as the value key. Components from C go on with their
    // default settings, so a case that needs one set up beforehand, such as a filled image, builds
    // its element by hand.
    Ref<SceneObject> o = SceneObject::create(key, canvas.get(), true);
    o->setActive(false);
    (o->addComponent<C>(), ...);
    ValueUI& w = o->addComponent<ValueUI>();
    w.m_szValues = key;
    w.m_Type = type;
    w.m_szMaxValues = max;
    o->setActive(true);
    return w;
  }
  static std::string TextOf(const ValueUI& w) { return w.m_kText ? w.m_kText->text() : "<no text>"; }
  void Put(const std::string& name, const std::string& text) {
    tables.m_mkTable[engine::text::toUpperAscii(name)].Load(text);
  }
  void Translate(const std::string& key, const std::string& text) {
    // Slots start at 1 and follow the number of keys, read before the new key is added. Register
    // each key once only: a repeat would not grow the table, and the next new key would then get
    // the same slot.
    const auto slot = static_cast<std::int32_t>(loc.m_kData.size() + 1);
    loc.m_kData[key] = slot;
    loc.m_kList[static_cast<std::size_t>(slot)] = text;
  }
  void SetGold(int gold) {
    const Json coins = Json::array({0, gold, 0});
    wallet.SetData(&coins);
  }

  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             net::registerTypes, ui::registerTypes}}};
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRTableManager& tables = SceneObject::create("ZRTableManager", root.get())->addComponent<ZRTableManager>();
  ZRLocalization& loc = SceneObject::create("ZRLocalization", root.get())->addComponent<ZRLocalization>();
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRResourceManager& res = SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRCoinManager& wallet = SceneObject::create("ZRCoinManager", root.get())->addComponent<ZRCoinManager>();
  ZRInvenManager& inven = SceneObject::create("ZRInvenManager", root.get())->addComponent<ZRInvenManager>();
  ZRHero& hero = SceneObject::create("Hero", root.get())->addComponent<ZRHero>();
  Ref<SceneObject> canvas = SceneObject::create("UI", nullptr, true);
};

// --- Type and refresh ----------------------------------------------------------------------------

TEST_F(Value, AutoTypeComesFromTheElementAndAnEditorTypeStays) {
  // Where several components match, the order counts: Text wins over Slider, and ItemInfoSlot over
  // both. With none of them the type stays AUTO.
  EXPECT_EQ((Widget<engine::ui::Text, engine::ui::Slider>("a").m_Type), UITYPE::TEXT);
  EXPECT_EQ((Widget<engine::ui::Text, engine::ui::Slider, ItemInfoSlot>("b").m_Type), UITYPE::ITEMSLOT);
  EXPECT_EQ(Widget<engine::ui::Slider>("c").m_Type, UITYPE::SLIDER);
  EXPECT_EQ(Widget<engine::ui::TextureImage>("d").m_Type, UITYPE::TEXTURE);
  EXPECT_EQ(Widget<engine::ui::Image>("e").m_Type, UITYPE::SPRITE);
  EXPECT_EQ(Widget<>("f").m_Type, UITYPE::AUTO);

  Ref<SceneObject> o = SceneObject::create("filled", canvas.get(), true);
  o->addComponent<engine::ui::Image>().type = engine::ui::ImageType::Filled;
  EXPECT_EQ(o->addComponent<ValueUI>().m_Type, UITYPE::SPRITESLIDER);

  ValueUI& fixed = Widget<engine::ui::Text, ItemInfoSlot>("g", UITYPE::SHOWHIDE);
  EXPECT_EQ(fixed.m_Type, UITYPE::SHOWHIDE);
  EXPECT_TRUE(fixed.m_kText);  // found whatever the type
}

TEST_F(Value, RefreshesEveryDelayOnlyWhilePlayRunsAndRestartsOnEnable) {
  hero.NLevel(1);
  ValueUI& w = Widget<engine::ui::Text>("Level");
  h.stepSeconds(1.0f);
  EXPECT_EQ(TextOf(w), "");  // play has not started

  ZRGlobal::g_bGameStart = true;
  // The phase of the loop is not known when play starts, so the test waits for a refresh and
  // measures from there: no change at 0.25 s, the new level at 0.35 s.
  h.stepUntil([&] { return TextOf(w) == "1"; }, 30);
  ASSERT_EQ(TextOf(w), "1");
  hero.NLevel(2);
  h.stepSeconds(0.25f);
  EXPECT_EQ(TextOf(w), "1");
  h.stepSeconds(0.1f);
  EXPECT_EQ(TextOf(w), "2");

  w.object().setActive(false);
  hero.NLevel(3);
  h.stepSeconds(1.0f);
  EXPECT_EQ(TextOf(w), "2");
  w.object().setActive(true);
  EXPECT_EQ(TextOf(w), "3");  // the restarted loop refreshes at once
}

// --- Presentation --------------------------------------------------------------------------------

TEST_F(Value, SliderWithAMaxKeyStaysInItsRange) {
  ValueUI& w = Widget<engine::ui::Slider>("Level", UITYPE::SLIDER, "비행기레벨");
  struct Case {
    int level, slot;
    float want;
  };
  // Value over maximum, kept within 0 to 1: 1/4 gives 0.25, 9/2 is cut to 1 and -3/2 to 0. A
  // maximum of 0 has to give 0 and not an invalid number.
  for (const Case c : {Case{1, 4, 0.25f}, Case{9, 2, 1.0f}, Case{-3, 2, 0.0f}, Case{0, 0, 0.0f}}) {
    hero.NLevel(c.level);
    profile.nSlotLevel = c.slot;
    w.UpdateData();
    EXPECT_FLOAT_EQ(w.m_kSlider->value, c.want) << c.level << "/" << c.slot;
  }
}

TEST_F(Value, TextWithAMaxKeyIgnoresTheFormatAndAFormatIsLocalized) {
  hero.NLevel(5);
  profile.nSlotLevel = 9;
  // The format is itself the key for translation and is translated before the number goes in: "레벨
  // {0}" becomes "Level {0}!" and then "Level 5!".
  Translate("레벨 {0}", "Level {0}!");
  ValueUI& both = Widget<engine::ui::Text>("Level", UITYPE::TEXT, "비행기레벨");
  both.m_szFormat = "레벨 {0}";
  both.UpdateData();
  EXPECT_EQ(TextOf(both), "5/9");

  ValueUI& fmt = Widget<engine::ui::Text>("Level");
  fmt.m_szFormat = "레벨 {0}";
  fmt.UpdateData();
  EXPECT_EQ(TextOf(fmt), "Level 5!");
}

// --- Count-up and show/hide ----------------------------------------------------------------------

TEST_F(Value, CountUpMovesToTheNewNumberAndADisableEndsIt) {
  ValueUI& w = Widget<engine::ui::Text>("Level", UITYPE::INC_NUMBER);
  hero.NLevel(100);
  w.UpdateData();
  h.stepSeconds(0.6f);
  ASSERT_EQ(TextOf(w), "100");
  EXPECT_FALSE(w.m_bTempRun);

  w.UpdateData();  // unchanged: nothing starts
  EXPECT_FALSE(w.m_bTempRun);

  hero.NLevel(200);
  w.UpdateData();
  EXPECT_TRUE(w.m_bTempRun);
  // The count takes half a second, so after 15 of 30 frames it stands halfway between 100 and 200.
  // Disabling jumps to the end value, so the text is not left on an in-between number.
  h.step(15);  // 0.25 s
  EXPECT_EQ(TextOf(w), "150");
  w.object().setActive(false);
  EXPECT_EQ(TextOf(w), "200");
  EXPECT_EQ(w.m_nTempValue, 200);
  EXPECT_FALSE(w.m_bTempRun);
}

TEST_F(Value, CountUpOfZeroAlwaysRuns) {
  ValueUI& w = Widget<engine::ui::Text>("Level", UITYPE::INC_NUMBER);
  hero.NLevel(0);
  for (int i = 0; i < 2; ++i) {
    w.UpdateData();
    EXPECT_TRUE(w.m_bTempRun);
    h.stepSeconds(0.6f);
    EXPECT_EQ(TextOf(w), "0");
  }
}

TEST_F(Value, ShowHideFlipWithinTheAnimationShowsAgainOnlyAtALaterRefresh) {
  ValueUI& w = Widget<>("Level", UITYPE::SHOWHIDE);
  Ref<SceneObject> child = SceneObject::create("visible", &w.object(), true);
  hero.NLevel(0);
  // Level 0 starts hiding the child. The change to 1 comes at 0.1 s, inside that animation, and is
  // not acted on: at 0.25 s the child is off, with its scale back at 1. The next refresh starts
  // showing it from scale 0.
  w.UpdateData();
  EXPECT_TRUE(w.m_bDWTFlag);
  h.stepSeconds(0.1f);
  hero.NLevel(1);
  w.UpdateData();  // still shrinking
  h.stepSeconds(0.15f);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_FALSE(w.m_bDWTFlag);
  EXPECT_FLOAT_EQ(child->transform().localScale().x, 1.0f);

  w.UpdateData();
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FLOAT_EQ(child->transform().localScale().x, 0.0f);
  h.stepSeconds(0.25f);
  EXPECT_FLOAT_EQ(child->transform().localScale().x, 1.0f);
  EXPECT_FALSE(w.m_bDWTFlag);
}

TEST_F(Value, RemainingTimeWithNoTimerIsEmptyWithARateOfZero) {
  // Game time moves on while both timers stay 0. A life time of 0 must not turn the rate into an
  // invalid number: the text stays empty, and the slider and the filled image get 0.
  h.stepSeconds(1.0f);
  ValueUI& text = Widget<engine::ui::Text>("남은시간");
  ValueUI& slider = Widget<engine::ui::Slider>("남은시간");
  Ref<SceneObject> o = SceneObject::create("fill", canvas.get(), true);
  auto& image = o->addComponent<engine::ui::Image>();
  image.type = engine::ui::ImageType::Filled;
  ValueUI& fill = o->addComponent<ValueUI>();
  fill.m_szValues = "남은시간";
  for (ValueUI* w : {&text, &slider, &fill}) w->UpdateData();
  EXPECT_EQ(TextOf(text), "");
  EXPECT_EQ(text.GetValueRate("남은시간"), 0.0f);
  EXPECT_EQ(slider.m_kSlider->value, 0.0f);
  EXPECT_EQ(image.fillAmount, 0.0f);
}

// --- Keys ------------------------------------------------------------------------------------------

TEST_F(Value, KeysAnswerByTheirSourcesAndTheWidgetType) {
  ValueUI& text = Widget<engine::ui::Text>("t");
  ValueUI& sprite = Widget<engine::ui::Image>("s");
  ValueUI& slider = Widget<engine::ui::Slider>("l");
  ValueUI& texture = Widget<engine::ui::TextureImage>("x");

  // Rank 0 shows as "--". Rank 2 leaves the text empty and rank 1 has its own icon, while 12 gives
  // a number as text and the default icon as sprite.
  profile.m_nRanking = 0;
  EXPECT_EQ(text.GetValueString("나의 등수"), "--");
  profile.m_nRanking = 2;
  EXPECT_EQ(text.GetValueString("MyRank"), "");
  profile.m_nRanking = 12;
  EXPECT_EQ(text.GetValueString("MyRank"), "12");
  EXPECT_EQ(sprite.GetValueString("MyRank"), "icon_rank_default");
  profile.m_nRanking = 1;
  EXPECT_EQ(sprite.GetValueString("MyRank"), "icon_rank_gold");

  // Three neighbouring grades around the player's own: with grade 4 the keys answer for 3, 4 and
  // 5.
  profile.m_nGrade = 4;
  EXPECT_EQ(text.GetValueString("Grade 1"), ZRGlobal::GetGradeFileName(3));
  EXPECT_EQ(text.GetValueString("Grade 2"), ZRGlobal::GetGradeFileName(4));
  EXPECT_EQ(text.GetValueString("Grade 3"), ZRGlobal::GetGradeFileName(5));

  // The points lost are one fewer than the score here, 5 - 1 = 4, and the second key puts the same
  // number into a translated sentence.
  ZRGlobal::PVP_SCORE = 5;
  Translate("{0}점을 잃어버렸습니다", "lost {0}");
  EXPECT_EQ(text.GetValueString("-PVPSCORE"), "-4");
  EXPECT_EQ(text.GetValueString("PVP점수뺏김"), "lost 4");

  EXPECT_EQ(text.GetValueString("Gold"), "0");
  EXPECT_EQ(sprite.GetValueString("Gold"), "gold");
  EXPECT_EQ(slider.GetValueString("보석"), "");
  EXPECT_EQ(texture.GetValueString("보석"), "");
  EXPECT_EQ(text.GetValueString(""), "");
}

TEST_F(Value, SelectedShipLevelComesFromItsBlocks) {
  ValueUI& w = Widget<engine::ui::Text>("t");
  EXPECT_EQ(w.GetValueString("Select_Airlevel"), "");  // nothing selected
  ZRAirObject& ship = SceneObject::create("Ship", root.get())->addComponent<ZRAirObject>();
  ZRObject::g_kSelectObject = Ref<ZRObject>(&ship);
  // The level is not the block count itself: 80 blocks give 1 and 150 give 51.
  for (auto [blocks, want] : {std::pair{80, "1"}, std::pair{150, "51"}}) {
    ship.m_nBlockCount = blocks;
    EXPECT_EQ(w.GetValueString("Select_Airlevel"), want);
  }
  // A plain ZRObject is no ZRAirObject and has no ZRPower here, so both keys must check what is
  // selected and answer with an empty string.
  ZRObject& plain = SceneObject::create("Rock", root.get())->addComponent<ZRObject>();
  ZRObject::g_kSelectObject = Ref<ZRObject>(&plain);
  EXPECT_EQ(w.GetValueString("Select_Airlevel"), "");  // not a flying object
  EXPECT_EQ(w.GetValueString("Target_HP"), "");         // no power
}

TEST_F(Value, FocusedListRowAnswersByType) {
  ValueUI& text = Widget<engine::ui::Text>("t");
  ValueUI& sprite = Widget<engine::ui::Image>("s");
  ValueUI& texture = Widget<engine::ui::TextureImage>("x");
  EXPECT_EQ(text.GetValueString("Select_Grade"), "");  // no focused list
  Ref<SceneObject> o = SceneObject::create("List", canvas.get(), true);
  ScrollListUI& list = o->addComponent<ScrollListUI>();
  list.m_Type = ScrollListUI::TYPE::DB;
  list.m_jsData = Json::array({Json{{"Grade", "2"}, {"Ranking", "3"}, {"Name", "a"}},
                               Json{{"Grade", "5"}, {"Ranking", "12"}, {"Name", "b"}}});
  list.m_nSelect = 1;
  ScrollListUI::g_kSelectScrol = Ref<ScrollListUI>(&list);
  EXPECT_EQ(text.GetValueString("Select_UserName"), "b");
  EXPECT_EQ(text.GetValueString("Select_Grade"), ZRGlobal::GetGradestring(5));
  EXPECT_EQ(texture.GetValueString("Select_Grade"), ZRGlobal::GetGradeFileName(5));
  EXPECT_EQ(sprite.GetValueString("Select_Grade"), "");
  EXPECT_EQ(text.GetValueString("Select_Ranking"), "12");
  list.m_nSelect = 0;
  EXPECT_EQ(text.GetValueString("Select_Ranking"), "");
  EXPECT_EQ(sprite.GetValueString("Select_Ranking"), "icon_rank_bronze");
}

TEST_F(Value, RankResetCountdownInHoursAndEmptyAfterTheReset) {
  auto clock = std::make_shared<engine::ManualWallClock>(1'700'000'000'000);
  engine::setWallClock(clock);
  ValueUI& w = Widget<engine::ui::Text>("승급남은시간");
  // 90061 seconds are one day, one hour, one minute and one second. Days are folded into the
  // hours, which gives 25:01:01. The manual clock stands still, so the result is exact.
  ZRGlobal::RANKRESETTIME = engine::DateTime::utcNow() + engine::TimeSpan::fromSeconds(86400 + 3600 + 60 + 1);
  EXPECT_EQ(w.GetValueString("승급남은시간"), "25:01:01");
  ZRGlobal::RANKRESETTIME = engine::DateTime::utcNow() - engine::TimeSpan::fromSeconds(1);
  EXPECT_EQ(w.GetValueString("승급남은시간"), "");
}

TEST_F(Value, OneShotSwitchIsSeenByTheFirstWidgetOnly) {
  ValueUI& a = Widget<engine::ui::Text>("체크변수활성화2");
  ValueUI& b = Widget<engine::ui::Text>("체크변수활성화2");
  // Reading the switch clears it, so the order of the two updates decides who sees it: a shows 1,
  // b already 0.
  ZRGlobal::g_bCheckValue2 = true;
  a.UpdateData();
  b.UpdateData();
  EXPECT_EQ(TextOf(a), "1");
  EXPECT_EQ(TextOf(b), "0");
}

TEST_F(Value, UnlistedKeyShowsTheEmptyTextureAndNoSprite) {
  h.content.writePng("Texture/Empty.png", 2, 2, [](int, int) { return engine::Color32{255, 255, 255, 255}; });
  ValueUI& tex = Widget<engine::ui::TextureImage>("no such key");
  ValueUI& spr = Widget<engine::ui::Image>("no such key");
  // Gives the image a sprite first, so the null check at the end shows that the update removed it.
  spr.m_kSprite->sprite = std::make_shared<engine::render::Sprite>();
  tex.UpdateData();
  spr.UpdateData();
  EXPECT_EQ(tex.m_kRawImage->texture, res.GetTexture("Empty"));
  EXPECT_TRUE(tex.m_kRawImage->texture);
  EXPECT_FALSE(spr.m_kSprite->sprite);
}

TEST_F(Value, SpaceMapViewQuestionsAndThePriceColour) {
  // The services are static and are put back at the end. This matters for GetSpaceMapType, whose
  // function holds a reference to the local mode and must not be called after the test returns.
  const BaseUI::Services saved = BaseUI::g_kServices;
  ValueUI& w = Widget<engine::ui::Text>("Select_ChangePrice");
  BaseUI::g_kServices.GetSpaceMapType = nullptr;
  EXPECT_EQ(w.GetValueString("은하보기"), "");  // no space map
  int mode = 0;
  BaseUI::g_kServices.GetSpaceMapType = [&mode] { return std::optional<int>(mode); };
  struct Case {
    int mode;
    const char* planetView;  // "행성보기인가", "행성보기", "멀티행성보기", "은하보기"
  };
  // The four digits are the answers to the four keys in the order given above. Mode 0, for
  // example, answers yes to the first two and no to the others: 1100.
  for (const Case c : {Case{-1, "1000"}, Case{0, "1100"}, Case{1, "0100"}, Case{2, "0101"}, Case{3, "0001"}, Case{4, "0010"}}) {
    mode = c.mode;
    const std::string got = w.GetValueString("행성보기인가") + w.GetValueString("행성보기") +
                            w.GetValueString("멀티행성보기") + w.GetValueString("은하보기");
    EXPECT_EQ(got, c.planetView) << c.mode;
  }

  BaseUI::g_kServices.GetChangePrice = [] { return std::optional<int>(30); };
  SetGold(0);
  // Gems are in position 2. With 29 against a price of 30 the text turns red; with exactly 30 the
  // price can be paid and it turns cyan. The colour is set as part of answering the key, so
  // GetValueString() alone changes it.
  const Json gems = Json::array({0, 0, 29});
  wallet.SetData(&gems);
  EXPECT_EQ(w.GetValueString("Select_ChangePrice"), "30");
  EXPECT_EQ(w.m_kText->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  const Json more = Json::array({0, 0, 30});
  wallet.SetData(&more);
  w.UpdateData();
  EXPECT_EQ(TextOf(w), "30");
  EXPECT_EQ(w.m_kText->color, (engine::Color{0.0f, 1.0f, 1.0f, 1.0f}));
  w.m_Type = UITYPE::SPRITE;
  EXPECT_EQ(w.GetValueString("Select_ChangePrice"), "");
  BaseUI::g_kServices = saved;
}

TEST_F(Value, EveryKeyOnceAndEachAnswersWithNothingSelected) {
  const BaseUI::Services saved = BaseUI::g_kServices;
  BaseUI::g_kServices = {};  // no pages, no dialogs
  const std::vector<std::string_view> keys = ValueUI::KeyList();
  EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()).size(), keys.size());
  // Adding or removing a key means changing this number; the line before it catches a key listed
  // twice.
  EXPECT_EQ(keys.size(), 127u);
  for (UITYPE type : {UITYPE::TEXT, UITYPE::SLIDER, UITYPE::TEXTURE, UITYPE::SPRITE}) {
    // Each type is set on an element that has only a Text, so keys must also cope with a missing
    // slider or image. The finite check catches a division by a zero maximum.
    ValueUI& w = Widget<engine::ui::Text>("sweep", type, "3");
    for (std::string_view key : keys) (void)w.GetValueString(key);
    for (std::string_view key : keys) EXPECT_TRUE(std::isfinite(w.GetValueRate(key))) << key;
  }
  BaseUI::g_kServices = saved;
}

TEST_F(Value, EnchantNeedsMoreThan1000GoldAndAStepItCanPay) {
  // With 1400 gold at level 1 the steps cost 1500 and 9000, so none can be paid; 1500 pays the
  // first. At level 0, 3000 covers 골드3 though not 골드1, and 2999 covers neither. 골드2 costs 1 in
  // both rows, which no result reflects, so that column does not count.
  Put("무기업그레이드 - 시트1", Sheet({{"key", "골드1", "골드2", "골드3"}, {"0", "5000", "1", "3000"}, {"1", "1500", "1", "9000"}}));
  profile.m_kWeaponSlot = {ZRStruct::WEAPONSLOT{0, 0, 0}};
  struct Case {
    int gold, damageLv, rangeLv;
    bool want;
  };
  for (const Case c : {Case{1000, 1, 1, false}, Case{1400, 1, 1, false}, Case{1500, 1, 1, true}, Case{3000, 0, 0, true},
                       Case{2999, 0, 0, false}}) {
    SetGold(c.gold);
    profile.m_kWeaponSlot[0].DamageLv = c.damageLv;
    profile.m_kWeaponSlot[0].RangeLv = c.rangeLv;
    EXPECT_EQ(ValueUI::Check_Enchant(), c.want) << c.gold;
  }
  ZRGlobal::g_bGameStart = true;
  SetGold(1000);
  EXPECT_EQ(Widget<engine::ui::Text>("강화할수있는가?").GetValueString("강화할수있는가?"), "0");
}

}  // namespace
