// The general button: tabs, toggles, the held repeat, the disabled looks and message, the press
// feedback and what enabling resets.

#include "ui/buttons/ZRButton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../UiTestWorld.hpp"
#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "ui/popups/NoticeMessage.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

// The two icon tints the tests expect: white for a selected or enabled button, grey for an
// unselected or disabled one. Labels use a different grey, 0.4.
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kGrey{0.25f, 0.25f, 0.25f, 1.0f};

// Buttons share one group by default, since tabs and toggles are told apart by how many siblings
// have the same layer. World's constructor empties the event log, so click counts start at zero in
// each test.
struct Buttons : ::testing::Test, uitest::World {
  Ref<SceneObject> group = SceneObject::create("Group", root.get(), true);

  // A button with an icon image and a label below it; its clicks are counted in clicks[name].
  ZRButton& Button(const std::string& name, int nLayer, SceneObject* parent = nullptr) {
    auto o = SceneObject::create(name, parent != nullptr ? parent : group.get(), true);
    o->addComponent<engine::ui::Image>();
    // The icon must stay the first child because IconColor() reads child 0. The label gets an
    // unusual colour so that a restored one can't be mistaken for plain white.
    SceneObject::create("Icon", o.get(), true)->addComponent<engine::ui::Image>();
    auto& label = SceneObject::create("Label", o.get(), true)->addComponent<engine::ui::Text>();
    label.color = engine::Color{0.9f, 0.8f, 0.1f, 1.0f};
    ZRButton& b = o->addComponent<ZRButton>();
    b.m_nLayer = nLayer;
    // The name is captured by value, as the listener is called long after the parameter is gone.
    b.ClickFunction.addListener([name] { uitest::Rec(name); });
    return b;
  }
  static engine::Color IconColor(const ZRButton& b) {
    return b.object().child(0)->getComponent<engine::ui::Image>()->color;
  }
  // Matches whole entries, so a window's "Dlg.UpdateData" in the same log isn't taken for a click.
  static int Clicks(const std::string& name) {
    int n = 0;
    for (const std::string& e : uitest::g_events) n += e == name ? 1 : 0;
    return n;
  }
};

// Three buttons on layer 1 form a tab row. The second press finds B already selected: its click
// runs again and the selection stays as it was.
TEST_F(Buttons, ATabSelectsItselfAndGreysItsSiblingsAndRunsAgainWhenPressedAgain) {
  std::vector<ZRButton*> tabs = {&Button("A", 1), &Button("B", 1), &Button("C", 1)};
  Wake();
  for (int press = 1; press <= 2; ++press) {
    tabs[1]->OnClickEvent();
    EXPECT_EQ(Clicks("B"), press);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(tabs[i]->m_bShow(), i == 1);
      EXPECT_EQ(IconColor(*tabs[i]), i == 1 ? kWhite : kGrey);
    }
  }
  EXPECT_EQ(Clicks("A") + Clicks("C"), 0);
  // A reference to the live component, so the check after the press on A sees the new colour
  // without another lookup.
  const auto& label = *tabs[0]->object().getComponentInChildren<engine::ui::Text>();
  EXPECT_EQ(label.color, (engine::Color{0.4f, 0.4f, 0.4f, 1.0f}));
  EXPECT_EQ(tabs[0]->object().getComponent<engine::ui::Image>()->color, kWhite) << "the own image keeps its colour";
  tabs[0]->OnClickEvent();
  EXPECT_EQ(label.color, (engine::Color{0.9f, 0.8f, 0.1f, 1.0f})) << "the remembered label colour comes back";
}

// T is alone on layer 2 and so acts as a toggle; the sibling on layer 0 shows that other layers
// don't turn it into a tab. m_gToggle objects are shown while the toggle is off, m_gShow windows
// while it is on. The empty reference in each list must be skipped without harm.
TEST_F(Buttons, ALoneLayerIsAToggleThatShowsItsObjectsAndWindowsByItsState) {
  ZRButton& b = Button("T", 2);
  Button("Plain", 0);
  auto toggled = SceneObject::create("Toggled", root.get(), true);
  auto& dlg = Add<uitest::TestDlg<'t'>>("Dlg");
  b.m_gToggle = {toggled, Ref<SceneObject>()};
  b.m_gShow = {dlg.object().ref(), Ref<SceneObject>()};
  Wake();
  EXPECT_FALSE(toggled->activeSelf()) << "on at the start";

  struct Step { bool on; bool toggledShown; bool open; };
  // The state flips when the pointer goes down, and the toggled objects follow at once. The window
  // and the click wait for the release. From on, three presses give off, on, off.
  for (const Step& s : {Step{false, true, false}, Step{true, false, true}, Step{false, true, false}}) {
    b.OnPointerDown();
    EXPECT_EQ(b.m_bShow(), s.on);
    EXPECT_EQ(toggled->activeSelf(), s.toggledShown);
    b.OnPointerUp();
    EXPECT_EQ(dlg.IsShow(), s.open);
  }
  EXPECT_EQ(Clicks("T"), 3) << "every release runs it, on or off";
}

// The loop stops at frame 50, before a fourth repeat would be due at frame 54, so the fourth click
// can come from the release alone. The extra second afterwards would show up to ten more clicks if
// the repeat were still running.
TEST_F(Buttons, AHeldButtonRepeatsEveryTenthFromSixTenthsThenOnceOnRelease) {
  ZRButton& b = Button("Held", 0);
  b.m_bPressflag = true;
  Wake();
  b.OnPointerDown();
  std::vector<int> frames;
  for (int frame = 1; frame <= 50; ++frame) {
    h.step(1);
    // At most one frame is noted per pass, so two clicks in the same frame would add a false entry
    // for the next one and fail the comparison.
    if (Clicks("Held") > static_cast<int>(frames.size())) frames.push_back(frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{36, 42, 48})) << "0.6, 0.7 and 0.8 s at 60 frames a second";
  b.OnPointerUp();
  h.stepSeconds(1.0f);
  EXPECT_EQ(Clicks("Held"), 4) << "the release clicks once and ends the repeat";
}

// SetDisableView changes the look and leaves m_bDisable false, so the click still runs. SetDisable
// blocks it, which keeps the count at 1 through both later taps, and the tap shows the message if
// there is one.
TEST_F(Buttons, TheDisabledViewStillRunsButADisabledTapShowsOnlyItsMessage) {
  ZRButton& b = Button("D", 0);
  Wake();
  // The toast has to be placed before Instance() is dereferenced on the next line.
  ASSERT_NE(Place("NoticeMessage"), nullptr);
  NoticeMessage& toast = *NoticeMessage::Instance();

  b.SetDisableView(true, "");
  EXPECT_EQ(IconColor(b), kGrey);
  EXPECT_FALSE(b.m_bDisable);
  b.OnClickEvent();
  EXPECT_EQ(Clicks("D"), 1);

  b.SetDisable(true, "");
  b.OnClickEvent();
  EXPECT_FALSE(toast.IsShow()) << "no message, no toast";
  b.SetDisable(true, "이미 로그인 했습니다");
  b.OnClickEvent();
  EXPECT_EQ(Clicks("D"), 1);
  EXPECT_TRUE(toast.IsShow());
  EXPECT_EQ(toast.m_Message->text(), "이미 로그인 했습니다");
  EXPECT_EQ(IconColor(b), kGrey);
}

TEST_F(Buttons, ThePressScalesDownAndBackAndPlaysItsSound) {
  // Sound is a global switch, so it is turned on for this test and off again at its end.
  ZRGlobal::g_bSoundOn = true;
  auto cam = SceneObject::create("Camera");
  cam->setTag("MainCamera");
  cam->addComponent<engine::render::Camera>();
  h.content.writeText("EffectSound/button1.sound.json", R"({"length": 0.2})");
  ZRGlobal::g_bEditmode = true;  // no face downloads
  SceneObject::create("ZRResourceManager")->addComponent<ZRResourceManager>().Create();
  ZRGlobal::g_bEditmode = false;

  ZRButton& b = Button("P", 0);
  Wake();
  b.OnPointerDown();
  h.stepSeconds(ZRButton::kPressTime);
  EXPECT_NEAR(b.object().transform().localScale().x, ZRButton::kPressScale, 1e-3f);
  // The pointer is never released here: the scale returns to 1 by time alone. The added 0.02 s is
  // a little more than one frame at 60 a second, enough for the last step to land exactly on 1.
  h.stepSeconds(ZRButton::kReleaseTime + 0.02f);
  EXPECT_FLOAT_EQ(b.object().transform().localScale().x, 1.0f);
  int plays = 0;
  for (const engine::audio::PlayEvent& e : h.rt.audio().recording()->events()) {
    plays += e.clip && e.clip->name == "button1" ? 1 : 0;
  }
  EXPECT_EQ(plays, 1);
  ZRGlobal::g_bSoundOn = false;
}

// Toggles start on, so two clicks bring this one back to on. After a single click it would already
// be off, and the reset would prove nothing.
TEST_F(Buttons, EnablingResetsTheScaleTheClickAndAToggle) {
  ZRButton& b = Button("E", 5);
  Wake();
  b.OnClickEvent();
  b.OnClickEvent();
  ASSERT_TRUE(b.m_bShow());
  ASSERT_TRUE(b.m_bClicked);
  // Three frames leave the press animation partway, so the object is switched off while still
  // shrunken. No frame runs between the two setActive calls; the reset therefore has to happen in
  // the enabling itself.
  h.step(3);
  ASSERT_LT(b.object().transform().localScale().x, 1.0f);
  b.object().setActive(false);
  b.object().setActive(true);
  EXPECT_FLOAT_EQ(b.object().transform().localScale().x, 1.0f);
  EXPECT_FALSE(b.m_bClicked);
  EXPECT_FALSE(b.m_bShow()) << "a toggle turns off";
  EXPECT_EQ(IconColor(b), kGrey);
}

// Runs the real template instead of a button built in code. Its label is white, and lifting the
// disable must bring that colour back from the 0.4 grey.
TEST_F(Buttons, TheShippedButtonRunsAndGreysItsLabelWhenDisabled) {
  Wake();
  SceneObject* o = Place("ZRButton");
  ASSERT_NE(o, nullptr);
  ZRButton* b = o->getComponent<ZRButton>();
  ASSERT_NE(b, nullptr);
  int runs = 0;
  b->ClickFunction.addListener([&] { ++runs; });
  b->OnClickEvent();
  EXPECT_EQ(runs, 1);
  b->SetDisable(true, "");
  EXPECT_EQ(o->getComponentInChildren<engine::ui::Text>()->color, (engine::Color{0.4f, 0.4f, 0.4f, 1.0f}));
  b->SetDisable(false, "");
  EXPECT_EQ(o->getComponentInChildren<engine::ui::Text>()->color, kWhite);
}

}  // namespace
