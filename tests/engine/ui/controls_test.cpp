/*
 * Exercises the engine's UI controls by building a small object tree under an overlay canvas,
 * acting on it and checking text, values and rectangles. Injected input is queued on the fixture
 * and reaches the controls when f.h.step() runs a frame; setters, typeText, layoutNow and the
 * router's submit take effect inside the call. The expected pixels assume a 1280 x 720 screen with
 * its centre at (640, 360) and one canvas unit per pixel. The rich text cases need neither a scene
 * nor a fixture.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::input::Key;
using namespace engine::ui;

// The caller must hold the returned Ref for the whole test, because children are attached through
// a plain pointer to it.
Ref<SceneObject> overlayCanvas() {
  auto root = SceneObject::create("Canvas", nullptr, true);
  root->addComponent<Canvas>();
  return root;
}

// The two raw pointers name components inside obj's tree, so they are valid only as long as obj is
// held.
struct Field {
  Ref<SceneObject> obj;
  TextInput* input;
  Text* display;
};

// A 300 x 40 field centred at (640 + x, 360).
Field makeField(SceneObject* parent, float x, ContentType type = ContentType::Standard) {
  auto obj = SceneObject::create("Field", parent, true);
  obj->rect()->setAnchoredPosition({x, 0});
  obj->rect()->setSizeDelta({300, 40});
  // With the Text opting out of raycasts below, this Image is what a click on the field hits.
  obj->addComponent<Image>();
  auto display = SceneObject::create("Text", obj.get(), true);
  Text& text = display->addComponent<Text>();
  text.raycastTarget = false;
  TextInput& input = obj->addComponent<TextInput>();
  input.contentType = type;
  input.textComponent = &text;
  return {obj, &input, &text};
}

TEST(TextInput, AClickFocusesTypedTextReachesItReturnSubmitsAndAClickElsewhereBlurs) {
  UiFixture f;
  auto root = overlayCanvas();
  Field field = makeField(root.get(), 0);
  Field other = makeField(root.get(), 400);
  std::vector<std::string> submitted;
  int endEdits = 0;
  field.input->submitListeners.addListener([&](const std::string& s) { submitted.push_back(s); });
  field.input->onEndEdit.addListener([&] { ++endEdits; });

  f.inject().text("ignored");  // nothing is focused yet
  f.h.step();
  EXPECT_EQ(field.input->text(), "");

  f.clickAt({640, 360});
  EXPECT_TRUE(field.input->isFocused());
  // Two text events queued in one frame must both arrive, in order. The second ends in a single
  // character of three UTF-8 bytes, so the Backspace below has to drop three bytes, not one.
  f.inject().text("ab");
  f.inject().text("c\xED\x95\x9C");
  f.h.step();
  EXPECT_EQ(field.input->text(), "abc\xED\x95\x9C");
  f.inject().tapKey(Key::Backspace);
  f.h.step();
  EXPECT_EQ(field.input->text(), "abc") << "a backspace removes one whole character";
  EXPECT_EQ(field.display->text(), "abc");

  // Return reports the text but leaves the field focused, so onEndEdit stays silent here; it fires
  // when focus is lost.
  f.inject().tapKey(Key::Return);
  f.h.step();
  EXPECT_EQ(submitted, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(field.input->text(), "abc") << "the field keeps its text";
  EXPECT_TRUE(field.input->isFocused());
  EXPECT_EQ(endEdits, 0);

  // x = 1040 is the centre of the second field, which spans 890 to 1190, while the first spans 490
  // to 790. One click both blurs the first and focuses the second.
  f.clickAt({1040, 360});
  EXPECT_FALSE(field.input->isFocused());
  EXPECT_TRUE(other.input->isFocused());
  EXPECT_EQ(endEdits, 1);
  f.inject().text("x");
  f.h.step();
  EXPECT_EQ(field.input->text(), "abc");
  EXPECT_EQ(other.input->text(), "x");

  f.clickAt({100, 100});  // empty space
  EXPECT_EQ(TextInput::focused(), nullptr);

  // A submit by name works with no field focused and hands the given string to the same listeners
  // that Return calls.
  EXPECT_TRUE(f.router().submit(*field.obj, "hello"));
  EXPECT_EQ(submitted.back(), "hello");
}

TEST(TextInput, APasswordFieldNeverShowsItsTextAndFiltersApplyToEveryContentType) {
  UiFixture f;
  auto root = overlayCanvas();
  Field pass = makeField(root.get(), 0, ContentType::Password);
  f.clickAt({640, 360});
  f.inject().text("s3cret\xED\x95\x9C");
  f.h.step();
  EXPECT_EQ(pass.input->text(), "s3cret\xED\x95\x9C");
  // Six ASCII letters plus one three-byte character make seven characters in nine bytes, so the
  // mask counts characters. text() still returns the real value.
  EXPECT_EQ(pass.input->displayText(), "*******");
  EXPECT_EQ(pass.display->text(), "*******");
  // What is typed into a password field must not end up in the log either.
  for (const auto& e : f.h.log().entries()) EXPECT_EQ(e.text.find("s3cret"), std::string::npos);

  // A limit of 0 means no limit, as the first case shows by keeping four characters.
  struct Case {
    ContentType type;
    int limit;
    const char* typed;
    const char* want;
  };
  // Integer input keeps a minus only at the front: in "-12a-3" the letter and the second minus are
  // dropped. In the last case the letter takes one unit and the emoji two, which uses up the limit
  // of 3, so "b" is refused.
  const Case cases[] = {
      {ContentType::Integer, 0, "-12a-3", "-123"},
      {ContentType::Standard, 4, "abcdef", "abcd"},
      {ContentType::Standard, 3, "a\xF0\x9F\x98\x80" "b", "a\xF0\x9F\x98\x80"},  // an emoji is two units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TextInput& input = *pass.input;
    input.contentType = c.type;
    input.characterLimit = c.limit;
    // The cases share one field and typeText adds to what it holds, so the text is emptied first.
    // Type and limit are set before typing because they filter characters as they come in.
    input.setText("");
    input.typeText(c.typed);
    EXPECT_EQ(input.text(), c.want);
  }
}

TEST(Slider, ValuesClampRoundAndNotifyOnceAndThePointerSetsThem) {
  UiFixture f;
  auto root = overlayCanvas();
  auto bar = SceneObject::create("Bar", root.get(), true);
  bar->rect()->setSizeDelta({400, 20});
  bar->addComponent<Image>();
  auto fillObj = SceneObject::create("Fill", bar.get(), true);
  Image& fill = fillObj->addComponent<Image>();
  fill.type = ImageType::Filled;
  // Keeps presses over the filled part landing on the bar's own Image.
  fill.raycastTarget = false;
  Slider& slider = bar->addComponent<Slider>();
  slider.fill = fillObj;
  slider.max = 10;
  slider.wholeNumbers = true;
  std::vector<float> seen;
  slider.valueListeners.addListener([&](float v) { seen.push_back(v); });

  // 3.6 rounds to 4 and notifies, 4.2 rounds to 4 again and stays silent, and 20 is clamped to the
  // maximum of 10. The fill is then 10 / 10 = 1.
  slider.setValue(3.6f);
  slider.setValue(4.2f);  // rounds to the same value: no notice
  slider.setValue(20);
  EXPECT_EQ(seen, (std::vector<float>{4, 10}));
  EXPECT_FLOAT_EQ(fill.fillAmount, 1.0f);

  // Rounding has to be off here, or the click could not produce 2.5.
  slider.wholeNumbers = false;
  // The bar is 400 wide around 640, so it starts at 440: (540 - 440) / 400 = 0.25 of the range 0
  // to 10.
  f.clickAt({640 - 100, 360});  // a quarter of the way along
  EXPECT_NEAR(slider.value, 2.5f, 1e-4f);
  EXPECT_NEAR(fill.fillAmount, 0.25f, 1e-5f);

  slider.value = 5;  // a direct write shows at the next layout pass
  f.h.step();
  EXPECT_NEAR(fill.fillAmount, 0.5f, 1e-5f);
}

TEST(GridLayout, ActiveChildrenFillCellsFromTheStartCorner) {
  UiFixture f;
  auto root = overlayCanvas();
  auto panel = SceneObject::create("Panel", root.get(), true);
  panel->rect()->setSizeDelta({320, 200});
  GridLayout& grid = panel->addComponent<GridLayout>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 10};
  // The two 5s are the left and top padding, as the first cell's centre shows: x = 5 + 50 and y =
  // -(5 + 25).
  grid.padding = {5, 0, 5, 0};
  std::vector<Ref<SceneObject>> items;
  for (int i = 0; i < 5; ++i) items.push_back(SceneObject::create("Item", panel.get(), true));
  // An inactive child takes no cell, so item 2 moves up into the second one.
  items[1]->setActive(false);

  layoutNow(*panel);
  // Three columns need 3 * 100 + 2 * 10 = 320, but the left padding leaves 315, so two fit. Four
  // active items then make two rows.
  EXPECT_EQ(grid.columns(), 2);
  EXPECT_EQ(grid.rows(), 2);
  struct Expect {
    int item;
    Vec2 anchored;
  };
  // Positions are cell centres measured from the panel's top left, with y negative downwards. The
  // next column is 100 + 10 further right (55 to 165) and the next row 50 + 10 lower (-30 to -90).
  for (Expect e : {Expect{0, {55, -30}}, Expect{2, {165, -30}}, Expect{3, {55, -90}},
                   Expect{4, {165, -90}}}) {
    SCOPED_TRACE(e.item);
    EXPECT_EQ(items[e.item]->rect()->anchoredPosition(), e.anchored);
    EXPECT_EQ(items[e.item]->rect()->size(), Vec2(100, 50));
  }

  // A fixed count is kept even though three columns are wider than the space left. Filling from
  // the right puts item 0 in the third column, at 5 + 2 * 110 + 50 = 275.
  grid.constraint = GridConstraint::FixedColumns;
  grid.constraintCount = 3;
  grid.startCorner = Corner::UpperRight;
  f.h.step();  // the layout pass lays grids out too
  EXPECT_EQ(items[0]->rect()->anchoredPosition(), Vec2(275, -30));
  EXPECT_EQ(items[4]->rect()->anchoredPosition(), Vec2(275, -90)) << "fourth cell: second row, rightmost";
}

TEST(RichText, StripRemovesKnownTagsAndEscapedMarkupShowsLiterally) {
  struct Case {
    const char* markup;
    const char* shown;
  };
  // A tag that isn't recognised stays as text: a misspelt name, or a colour with five hex digits
  // instead of six or eight. The closing color tag is still removed when its opening tag was
  // rejected.
  const Case cases[] = {
      {"<color=#ff0000>Red</color> and <b>bold</b>", "Red and bold"},
      {"<color=#FF000080>half</color>", "half"},
      {"<colour=red>x</colour>", "<colour=red>x</colour>"},
      {"a < b > c", "a < b > c"},
      {"<color=#12345>bad</color>", "<color=#12345>bad"},
      {"<size=30>big</size><i>it</i>", "bigit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(richText::strip(c.markup), c.shown);
  }
  // Escaping must survive a round trip, so user text that contains markup is shown as typed, even
  // inside real tags such as the bold pair below.
  const std::string chat = "<color=#00ff00>I am green</color> & co";
  EXPECT_EQ(richText::strip(richText::escape(chat)), chat);
  EXPECT_EQ(richText::strip("<b>" + richText::escape(chat) + "</b>"), chat);

  const auto runs = richText::parse("a<color=#FF000080>b</color>c");
  // The runs are indexed next, so a wrong count has to stop the test here.
  ASSERT_EQ(runs.size(), 3u);
  ASSERT_TRUE(runs[1].color.has_value());
  // The last two hex digits are alpha: 0x80 is 128, out of 255.
  EXPECT_NEAR(runs[1].color->a, 128.0f / 255.0f, 1e-6f);
  EXPECT_FALSE(runs[2].color.has_value());
}

TEST(Text, HeadlessMetricsWrapAndBestFit) {
  UiFixture f;
  auto root = overlayCanvas();
  auto obj = SceneObject::create("Label", root.get(), true);
  Text& text = obj->addComponent<Text>();
  text.fontSize = 20;
  struct Case {
    const char* text;
    float width, height;
  };
  // At font size 20 a character is 10 wide, Hangul included, and a line is 24 high. Width is that
  // of the longest line, height grows per line (2 * 24 = 48), and tags add nothing.
  const Case cases[] = {
      {"abcd", 40, 24},
      {"ab\ncd", 20, 48},
      {"\xED\x95\x9C\xEA\xB8\x80", 20, 24},
      {"<color=#ff0000>abcd</color>", 40, 24},
  };
  text.horizontalOverflow = HorizontalOverflow::Overflow;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    text.setText(c.text);
    EXPECT_FLOAT_EQ(text.preferredWidth(), c.width);
    EXPECT_FLOAT_EQ(text.preferredHeight(), c.height);
  }

  text.horizontalOverflow = HorizontalOverflow::Wrap;
  // A width of 50 holds five characters. "aaa bbb" needs 70, so it breaks at the space, which
  // appears in neither line.
  obj->rect()->setSizeDelta({50, 100});
  text.setText("aaa bbb");
  EXPECT_EQ(text.lines(), (std::vector<std::string>{"aaa", "bbb"}));

  // Ten characters at size 20 measure exactly 100 x 24, which fits 100 x 30, so best fit has no
  // reason to shrink the font.
  obj->rect()->setSizeDelta({100, 30});
  text.bestFit = true;
  text.setText("abcdefghij");
  EXPECT_EQ(text.resolvedFontSize(), 20);
}

}  // namespace
