// The small widgets: the coin flight, the colour tween, the scroll snapper, the circle slice,
// the talking character, the typing flag and the authoring aids.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../UiTestWorld.hpp"
#include "engine/render/anim_params.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "shell/tutorial/ShowHelp.hpp"
#include "ui/buttons/ZRText.hpp"
#include "ui/widgets/AutoImage.hpp"
#include "ui/widgets/ChangeText.hpp"
#include "ui/widgets/CircleValue.hpp"
#include "ui/widgets/DragSnapper.hpp"
#include "ui/widgets/MoveCoinUI.hpp"
#include "ui/widgets/ZRCharacter.hpp"
#include "ui/widgets/ZRInput.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "ui/widgets/ZRTweenColor.hpp"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;

struct Widgets : ::testing::Test, uitest::World {
  Ref<SceneObject> Make(const std::string& name, SceneObject* parent = nullptr) {
    return SceneObject::create(name, parent != nullptr ? parent : root.get(), true);
  }
};

// Alpha is not compared. The tolerance of 0.02 is a little more than one frame of a one-second
// fade at 60 frames per second, so a step of rounding does not fail a test.
void ExpectColor(const Color& c, const Color& want) {
  EXPECT_NEAR(c.r, want.r, 0.02f);
  EXPECT_NEAR(c.g, want.g, 0.02f);
  EXPECT_NEAR(c.b, want.b, 0.02f);
}

// Five icons fly: four copies and then the icon itself. At 60 frames a second a fifth of a second
// is 12 frames, so the copies appear 0, 12, 24 and 36 frames after the first and the icon leaves
// at 48. One more frame and 0.1 s, 6 frames, give the removal at 55.
TEST_F(Widgets, TheCoinFlightSendsItsIconsAFifthApartThenRemovesItself) {
  auto flight = Make("Flight");
  auto icon = Make("Icon", flight.get());
  auto target = SceneObject::create("Target");
  target->transform().setPosition(engine::Vec3{100.0f, 0.0f, 0.0f});
  MoveCoinUI& coin = flight->addComponent<MoveCoinUI>();
  coin.m_nCount = 5;
  coin.m_gVisible = icon;
  coin.m_gTarget = target;
  Wake();

  std::vector<int> copies;
  int iconLeft = -1;
  int gone = -1;
  engine::Vec3 start;
  for (int frame = 1; frame <= 120 && gone < 0; ++frame) {
    h.step(1);
    // This test comes before any use of flight in the frame, because the reference turns false
    // once the object has removed itself.
    if (!flight) {
      gone = frame;
      break;
    }
    // The icon is a child too, so one is taken off the count. A number above what has been
    // recorded means a new copy came in this frame.
    if (flight->childCount() - 1 > static_cast<int>(copies.size())) copies.push_back(frame);
    if (frame == 1) start = icon->transform().position();
    if (iconLeft < 0 && !(icon->transform().position() == start)) iconLeft = frame;
  }
  ASSERT_EQ(copies.size(), 4u);
  for (std::size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(copies[i] - copies[0], 12 * static_cast<int>(i));
  EXPECT_NEAR(iconLeft - copies[0], 48, 1) << "the icon itself leaves at 0.8 s";
  EXPECT_NEAR(gone - copies[0], 55, 1) << "gone 0.1 s after the frame following its departure";
}

TEST_F(Widgets, TheShippedCoinFlightsFlyTheirOwnIcon) {
  for (const char* name : {"MoveTicket", "MoveGold", "MoveGem"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(ZR_CONTENT_TEMPLATES) + "/" + name + ".template.json");
    std::stringstream text;
    // The template as shipped is copied into the harness content and loaded from there, so the
    // check covers the real file and not a rebuilt one.
    text << in.rdbuf();
    ASSERT_TRUE(h.content.writeText(std::string("Templates/") + name + ".template.json", text.str()));
    auto templ = h.rt.resources().templ(std::string("Templates/") + name);
    ASSERT_TRUE(templ);
    Ref<SceneObject> o = engine::instantiate(*templ, root.get());
    const MoveCoinUI* coin = o->getComponent<MoveCoinUI>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->m_gVisible.get(), o->child(0));
  }
}

TEST_F(Widgets, TheColourTweenPassesOnceOrSwingsBack) {
  auto o = Make("Flash");
  auto& image = o->addComponent<engine::ui::Image>();
  ZRTweenColor& tween = o->addComponent<ZRTweenColor>();
  tween.To = Color::red();
  Wake();
  tween.Begin();
  h.stepSeconds(0.5f);
  // Halfway through a one-second pass from white to red, green and blue are at 0.5.
  ExpectColor(image.color, Color{1.0f, 0.5f, 0.5f, 1.0f});
  h.stepSeconds(0.6f);
  EXPECT_FALSE(tween.m_bflag);
  ExpectColor(image.color, Color::red());
  image.color = Color::blue();
  h.stepSeconds(0.2f);
  ExpectColor(image.color, Color::blue());  // a finished pass leaves the colour alone

  tween.Play_Type = ZRTweenColor::Style::PingPong;
  tween.Begin();
  // Red is reached at 1 s, and a quarter second of the way back gives 0.25. At 2.25 s the tween
  // has been to white and is a quarter towards red again, hence 0.75 and a cleared m_bPingflag.
  h.stepSeconds(1.25f);
  ExpectColor(image.color, Color{1.0f, 0.25f, 0.25f, 1.0f});
  EXPECT_TRUE(tween.m_bPingflag);
  h.stepSeconds(1.0f);
  ExpectColor(image.color, Color{1.0f, 0.75f, 0.75f, 1.0f});
  EXPECT_FALSE(tween.m_bPingflag);
}

struct Snapper : Widgets {
  engine::ui::ScrollView* view = nullptr;
  DragSnapper* snap = nullptr;

  Snapper() {
    auto o = Make("Scroll");
    o->rect()->setSizeDelta({100, 100});
    view = &o->addComponent<engine::ui::ScrollView>();
    auto content = Make("Content", o.get());
    // Content of 500 in a view of 100 leaves 400 to scroll, so a normalized x has a meaning. Only
    // x matters here, as vertical scrolling is off.
    content->rect()->setSizeDelta({500, 100});
    view->content = content;
    view->vertical = false;
    snap = &o->addComponent<DragSnapper>();
    snap->scrollRect = engine::Ref<engine::ui::ScrollView>(view);
    Wake();
  }
  float X() const { return view->normalizedPosition().x; }
};

TEST_F(Snapper, AReleaseEasesToTheNearestItem) {
  // Five items stand at 0, 0.25, 0.5, 0.75 and 1. From 0.3 the nearest is 0.25, item 1, and the
  // snap has 0.05 to cover.
  snap->itemCount = 5;
  snap->speed = 0.5f;  // 0.05 / 0.5 = 0.1 s
  view->setNormalizedPosition({0.3f, 0.0f});
  ASSERT_NEAR(X(), 0.3f, 1e-4f);
  snap->OnEndDrag();
  h.stepSeconds(0.05f);
  EXPECT_GT(X(), 0.25f + 1e-3f);
  EXPECT_LT(X(), 0.3f - 1e-3f);
  h.stepSeconds(0.05f);
  EXPECT_NEAR(X(), 0.25f, 1e-4f);
  EXPECT_EQ(snap->GetCurrentitemCount(), 1);

  snap->OnEndDrag();
  snap->OnBeginDrag();
  view->setNormalizedPosition({0.6f, 0.0f});
  h.stepSeconds(0.5f);
  EXPECT_NEAR(X(), 0.6f, 1e-4f) << "a new drag stops the snap";
}

TEST_F(Snapper, FewerThanTwoItemsSnapToTheStartAndNoItemsRefuse) {
  // Stops lie 1 / (itemCount - 1) apart, which has no value for one item, so that case goes to 0.
  // With no items the position has to stay at 0.3 and one error is expected.
  snap->itemCount = 1;
  view->setNormalizedPosition({0.3f, 0.0f});
  snap->OnEndDrag();
  h.stepSeconds(0.5f);
  EXPECT_NEAR(X(), 0.0f, 1e-4f);
  EXPECT_EQ(snap->GetCurrentitemCount(), 0);

  snap->itemCount = 0;
  view->setNormalizedPosition({0.3f, 0.0f});
  h.expectErrors(1);
  snap->OnEndDrag();
  h.stepSeconds(0.5f);
  EXPECT_NEAR(X(), 0.3f, 1e-4f);
}

TEST_F(Widgets, ACircleValueShowsItsSlice) {
  auto o = Make("Slice");
  auto& image = o->addComponent<engine::ui::Image>();
  CircleValue& c = o->addComponent<CircleValue>();
  c.m_Count = 4;
  c.m_Number = 1;
  Wake();
  // One slice of four fills a quarter, and slice 1 is turned by 360 / 4 = 90 degrees.
  EXPECT_EQ(image.type, engine::ui::ImageType::Filled);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
  EXPECT_NEAR(o->transform().localEuler().z, 90.0f, 1e-3f);
  c.m_Count = 0;
  c.Make();
  EXPECT_FLOAT_EQ(image.fillAmount, 0.25f) << "no slices leave the image alone";
}

TEST_F(Widgets, TheCharacterPointsThenIdlesButKeepsWalking) {
  auto o = Make("Character");
  auto body = Make("Body", o.get());
  auto& anim = body->addComponent<engine::render::AnimParams>();
  ZRCharacter& c = o->addComponent<ZRCharacter>();
  c.m_gObject = body;
  Wake();
  EXPECT_FALSE(body->activeSelf());
  c.Show(ZREnum::TALKTYPE::HERE);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_TRUE(anim.getBool("LeftTurn"));
  // The pointing pose is held for 1.2 s and dropped by 1.35 s. Walking further down has no such
  // end: it is still set after 3 s.
  h.stepSeconds(1.2f);
  EXPECT_TRUE(anim.getBool("LeftTurn"));
  h.stepSeconds(0.15f);
  EXPECT_FALSE(anim.getBool("LeftTurn"));
  c.Show(ZREnum::TALKTYPE::HAPPY);
  h.stepSeconds(3.0f);
  EXPECT_TRUE(anim.getBool("Walking"));
  c.Close();
  EXPECT_FALSE(body->activeSelf());
}

TEST_F(Widgets, TheTypingFlagFollowsTheFocusedInput) {
  ZRInput& input = Make("Input")->addComponent<ZRInput>();
  engine::ui::TextInput& plain = Make("Plain")->addComponent<engine::ui::TextInput>();
  Wake();
  EXPECT_FALSE(ZRInput::IsFocus());
  input.focus();
  EXPECT_TRUE(ZRInput::IsFocus());
  // Focus on an ordinary input must clear the flag, so the flag stands for a ZRInput being focused
  // and not just for typing anywhere.
  plain.focus();
  EXPECT_FALSE(ZRInput::IsFocus());
  input.focus();
  input.blur();
  EXPECT_FALSE(ZRInput::IsFocus());
}

TEST_F(Widgets, ChangeTextTurnsPlainLabelsIntoGameLabelsAndHidesSwitches) {
  auto page = Make("Page");
  auto title = Make("Title", page.get());
  auto& label = title->addComponent<engine::ui::Text>();
  label.setText("시작");
  label.color = Color::green();
  label.alignment = engine::ui::TextAnchor::MiddleRight;
  title->addComponent<TransText>();
  // Nested below another label, so the conversion has to go deeper than the page's direct
  // children.
  auto count = Make("Count", title.get());
  count->addComponent<engine::ui::Text>().setText("1200");
  count->addComponent<TransNumber>();
  auto sw = Make("Switch", page.get());
  auto shown = Make("Shown", sw.get());
  ZRShowUI& show = sw->addComponent<ZRShowUI>();
  show.m_gShowtrue = {shown};
  auto step = Make("Step", page.get());
  auto bubble = Make("Bubble", step.get());
  step->addComponent<ShowHelp>().m_gVisible = bubble;
  ChangeText& aid = page->addComponent<ChangeText>();
  Wake();
  shown->setActive(true);
  sw->setActive(false);
  bubble->setActive(true);  // the step hid it when it woke; a run shows it

  aid.ChangeDir();
  const ZRText* t = title->getComponent<ZRText>();
  ASSERT_NE(t, nullptr);
  // A ZRText counts as a Text here, so the one entry left is the new label.
  EXPECT_EQ(title->getComponents<engine::ui::Text>().size(), 1u) << "the plain label is gone";
  EXPECT_EQ(t->m_szLocalText, "시작");
  EXPECT_EQ(t->color, Color::green());
  EXPECT_EQ(t->alignment, engine::ui::TextAnchor::MiddleRight);
  EXPECT_EQ(t->m_kTextType, ZRText::TEXTTYPE::TRANSTEXT);
  EXPECT_TRUE(t->bestFit);
  EXPECT_FALSE(t->raycastTarget);
  // The marker components are looked for only after a frame, while the plain label had to be gone
  // at once.
  h.step(1);
  EXPECT_EQ(title->getComponent<TransText>(), nullptr);
  const ZRText* n = count->getComponent<ZRText>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_kTextType, ZRText::TEXTTYPE::NUMBER);
  EXPECT_EQ(n->m_kFontType, ZRText::FONTTYPE::NUMBER);
  EXPECT_EQ(n->text(), "1,200");
  EXPECT_EQ(count->getComponent<TransNumber>(), nullptr);

  ASSERT_TRUE(bubble->activeSelf());
  aid.ShowHideWork();
  EXPECT_FALSE(shown->activeSelf()) << "inactive switches are reached too";
  EXPECT_FALSE(bubble->activeSelf()) << "the tutorial step's objects hide";
}

TEST_F(Widgets, AutoImagePlacesFromTheMockUpAndLeavesARunningGame) {
  auto o = Make("Element");
  AutoImage& aid = o->addComponent<AutoImage>();
  aid.Startx = 100.0f;
  aid.Starty = 50.0f;
  aid.Width = 40.0f;
  aid.Height = 20.0f;
  aid.RealHeight = 15.0f;
  aid.UIType = AutoImage::UITYPE::TEXT;
  aid.Color = Color::yellow();
  aid.DoFixPostion();
  // Mock-up units count double and the origin moves from the top left to the centre of a 1920 by
  // 1080 page: x is 40 + 200 - 960 = -720 and y is 540 - 20 - 100 = 420. Height places the
  // element, while RealHeight gives its size: 15 becomes 30.
  EXPECT_EQ(o->rect()->anchoredPosition(), (engine::Vec2{40.0f + 200.0f - 960.0f, 540.0f - 20.0f - 100.0f}));
  EXPECT_EQ(o->rect()->sizeDelta(), (engine::Vec2{80.0f, 30.0f}));
  EXPECT_EQ(o->parent(), root.get());
  const auto* text = o->getComponent<engine::ui::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->alignment, engine::ui::TextAnchor::MiddleCenter);
  EXPECT_EQ(text->color, Color::yellow());
  EXPECT_TRUE(text->bestFit);

  Wake();
  h.step(1);
  // Once the game runs, the aid takes itself off the element after a frame.
  EXPECT_EQ(o->getComponent<AutoImage>(), nullptr);
}

}  // namespace
