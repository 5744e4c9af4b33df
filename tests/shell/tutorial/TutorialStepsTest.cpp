// The tutorial's steps and help bubble on a scene hub with a bubble template of every part: the
// pages typed and tapped through with their voices, the highlighted control lifted and put back,
// the stage hold, the child step and the closing script under a condition switch, the tip
// banner's silence and the language change. The clock is stepped; the link writes to a
// recording transport.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_router.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/Game_App.hpp"
#include "shell/tutorial/ShowHelp.hpp"
#include "shell/tutorial/TutoClose.hpp"
#include "shell/tutorial/TutoHelpDlg.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "ui/buttons/ShowTip.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

// n copies of the two-byte-wide "가".
std::string Chars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "가";
  return s;
}

struct TutorialSteps : ::testing::Test {
  engine::test::Harness h{shelltest::AllTypes()};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRHeroManager& profile = Make<ZRHeroManager>("ZRHeroManager");
  ZRSocketManager& link = Make<ZRSocketManager>("ZRSocketManager");
  ZRResourceManager& res = Make<ZRResourceManager>("Resources");
  ZRLocalization& loc = Make<ZRLocalization>("ZRLocalization");
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);
  Ref<SceneObject> eui = SceneObject::create("EUI Root", nullptr, true);
  Game_App& app = SceneObject::create("Game_App")->addComponent<Game_App>();

  TutorialSteps() {
    ShowHelp::g_bActive = false;
    ZRGlobal::g_GameStop = false;
    ZRShowUI::g_bValueList.fill(false);
    link.SetTransport(wire);
    link.m_bLogined = true;
    ui->addComponent<engine::ui::Canvas>();
    app.m_gUIDir = ui;
    app.m_gEUIDir = eui;
    app.m_tTutoDir = SceneObject::create("TutoDir", ui.get(), true);
    MakeTemplate();
  }
  ~TutorialSteps() override {
    ShowHelp::g_bActive = false;
    ZRGlobal::g_GameStop = false;
    ZRGlobal::g_bGameStart = false;
    ZRGlobal::g_bSoundOn = false;
    ZRShowUI::g_bValueList.fill(false);
  }

  template <class T>
  T& Make(const char* name) {
    return SceneObject::create(name, root.get())->addComponent<T>();
  }

  // The bubble template under an inactive holder: three views with a text each, the backdrop,
  // the talk parts, both layers and both cursors with their press and look-only looks.
  void MakeTemplate() {
    Ref<SceneObject> prefabs = SceneObject::create("Prefabs", &app.object());
    prefabs->setActive(false);
    Ref<SceneObject> b = SceneObject::create("TutoHelpDlg", prefabs.get(), true);
    TutoHelpDlg& d = b->addComponent<TutoHelpDlg>();
    auto part = [&](const char* name, SceneObject* parent = nullptr) {
      return SceneObject::create(name, parent != nullptr ? parent : b.get(), true);
    };
    d.m_gBkImage = part("BkImage");
    d.m_tDontClick = part("DontClick");
    d.m_tParentDir = part("ParentDir");
    for (const char* name : {"Talk", "Cursor", "SimpleCursor"}) {
      Ref<SceneObject> view = part(name);
      d.m_visible.push_back(view);
      d.m_kText.push_back(Ref<engine::ui::Text>(&part("Text", view.get())->addComponent<engine::ui::Text>()));
    }
    d.m_gNormalTalkDir = part("NormalTalk");
    d.m_gTalkDir = part("TalkDir", d.m_visible[1].get());
    d.m_gSimpleTalkDir = part("SimpleTalkDir", d.m_visible[2].get());
    d.m_gCursor = part("Arrow");
    d.m_gCursor1 = part("Press", d.m_gCursor.get());
    d.m_gCursor2 = part("Look", d.m_gCursor.get());
    d.m_gSimpleCursor = part("SimpleArrow");
    d.m_gSimpleCursor1 = part("Press", d.m_gSimpleCursor.get());
    d.m_gSimpleCursor2 = part("Look", d.m_gSimpleCursor.get());
    app.m_gTutoHlep = &d;
  }

  // A step on an object made inactive under parent, its closing script on its first child;
  // the object is activated (and the step woken) unless bWake is false.
  ShowHelp& Step(const std::string& name, SceneObject* parent, const std::string& szTalk, int nNumber = 0,
                 bool bWake = true) {
    Ref<SceneObject> o = SceneObject::create(name, parent, true);
    o->setActive(false);
    TutoClose& close = SceneObject::create("Close", o.get(), true)->addComponent<TutoClose>();
    close.m_nNumber = nNumber;
    ShowHelp& step = o->addComponent<ShowHelp>();
    step.m_nNumber = nNumber;
    step.m_szTalk = szTalk;
    step.m_gVisible = SceneObject::create(name + "Mark", parent, true);
    if (bWake) o->setActive(true);
    return step;
  }

  TutoHelpDlg* Bubble() const { return app.LastBubble(); }
  std::string Text() const {
    const TutoHelpDlg* b = Bubble();
    if (b == nullptr) return "<no bubble>";
    return b->m_kText[static_cast<std::size_t>(b->m_nSelectMode)]->text();
  }
  // A tap on the bubble, and the frames the routine needs to see it.
  void Tap() {
    if (TutoHelpDlg* b = Bubble()) b->OnClick();
    h.stepSeconds(0.1f);
  }
  // The first-time numbers the link sent since the last call.
  std::vector<int> SentNumbers() {
    h.step(5);
    link.StopTimeOut();
    std::vector<int> got;
    for (const engine::Json& doc : SentTo(*wire, "./file/FirstDataUpdate")) got.push_back(doc["Num"].get<int>());
    wire->sent.clear();
    return got;
  }
};

// Two pages: the first tap completes the typing, the second types the next page, the third
// closes. A pausing step holds the stage from its show to its close.
TEST_F(TutorialSteps, TwoPagesAreTappedThroughWhileThePausingStepHoldsTheStage) {
  const std::string first = "첫 장은 조금 길게 씁니다";
  ShowHelp& step = Step("Step", ui.get(), first + "&둘째 장");
  step.m_bGameStop = true;
  EXPECT_FALSE(step.m_gVisible->activeSelf()) << "hidden when the step wakes";
  ASSERT_TRUE(step.Show());
  EXPECT_TRUE(step.m_gVisible->activeSelf());
  EXPECT_TRUE(ZRGlobal::g_GameStop);
  EXPECT_TRUE(ShowHelp::g_bActive);
  TutoHelpDlg* b = Bubble();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->m_kList, (std::vector<std::string>{first, "둘째 장"}));
  EXPECT_TRUE(b->m_visible[0]->activeSelf());
  EXPECT_TRUE(b->m_gNormalTalkDir->activeSelf());
  EXPECT_TRUE(b->m_gBkImage->activeSelf());
  EXPECT_FALSE(step.Show()) << "a shown step answers false";

  h.stepSeconds(0.2f);
  EXPECT_NE(Text(), first);
  EXPECT_EQ(first.rfind(Text(), 0), 0u) << "typing: " << Text();
  Tap();
  EXPECT_EQ(Text(), first);
  h.stepSeconds(2.0f);
  EXPECT_EQ(Text(), first) << "the page waits for a tap";

  Tap();
  EXPECT_NE(Text(), "둘째 장");
  EXPECT_EQ(std::string("둘째 장").rfind(Text(), 0), 0u) << "typing: " << Text();
  h.stepSeconds(1.0f);
  EXPECT_EQ(Text(), "둘째 장");
  EXPECT_TRUE(ZRGlobal::g_GameStop);
  EXPECT_FALSE(step.m_bClosed);

  Tap();
  EXPECT_TRUE(step.m_bClosed);
  EXPECT_FALSE(ShowHelp::g_bActive);
  EXPECT_FALSE(ZRGlobal::g_GameStop) << "the close ends the hold";
  EXPECT_EQ(Bubble(), nullptr);
}

// A cursor step lifts its control into the layer for its kind; a pressable control keeps the
// bubble up through taps until it is pressed, and both go back under their parent, in their
// place, at scale one.
TEST_F(TutorialSteps, ACursorStepLiftsItsControlAndPutsItBackAtItsCloseInItsPlaceAtScaleOne) {
  struct Case {
    bool bClickbtn;
    const char* layer;
  };
  for (const Case& c : {Case{true, "ParentDir"}, Case{false, "DontClick"}}) {
    SCOPED_TRACE(c.layer);
    Ref<SceneObject> panel = SceneObject::create("Panel", ui.get(), true);
    Ref<SceneObject> control = SceneObject::create("Play", panel.get(), true);
    ZRButton& button = control->addComponent<ZRButton>();
    button.m_ShowType = ZRButton::ShowType::NONE;
    SceneObject::create("Other", panel.get(), true);
    control->transform().setLocalScale(engine::Vec3{0.5f, 0.5f, 0.5f});
    Ref<SceneObject> pos = SceneObject::create("Pos", ui.get(), true);
    pos->transform().setPosition(engine::Vec3{30.0f, 40.0f, 0.0f});

    ShowHelp& step = Step("Step", ui.get(), "눌러 보세요");
    step.m_kType = ShowHelp::STYPE::CURSOR;
    step.m_bCursorRight = true;
    step.m_bTop = true;
    step.m_gForcus = control;
    step.m_gPos = pos;
    step.m_bClickbtn = c.bClickbtn;
    ASSERT_TRUE(step.Show());
    TutoHelpDlg* b = Bubble();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->m_visible[1]->activeSelf());
    EXPECT_EQ(b->m_gTalkDir->transform().localPosition(), (engine::Vec3{-1200.0f, -204.0f, 0.0f}));
    EXPECT_EQ(b->m_gCursor->transform().position(), (engine::Vec3{30.0f, 40.0f, 0.0f}));
    EXPECT_TRUE(b->m_gCursor->activeSelf());
    EXPECT_EQ(b->m_gCursor1->activeSelf(), c.bClickbtn) << "the press look";
    EXPECT_EQ(b->m_gCursor2->activeSelf(), !c.bClickbtn) << "the look-only look";
    EXPECT_EQ(control->parent()->name(), c.layer);
    EXPECT_EQ(control->transform().localScale(), engine::Vec3::one());

    h.stepSeconds(1.0f);
    Tap();
    Tap();
    if (c.bClickbtn) {
      EXPECT_FALSE(step.m_bClosed) << "taps do not close a bubble that waits for its control";
      ASSERT_TRUE(h.rt.ui().router().click(*control));
      h.step(2);
    }
    EXPECT_TRUE(step.m_bClosed);
    EXPECT_EQ(Bubble(), nullptr);
    EXPECT_EQ(control->parent(), panel.get());
    EXPECT_EQ(control->siblingIndex(), 0);
    EXPECT_EQ(control->transform().localScale(), engine::Vec3::one());
    engine::destroy(panel.get());
    engine::destroy(&step.object());
    h.step();
  }
}

// Closing a step with a child runs the child at once; the closing script plays when the switch
// asks the closed step again: the step's number goes to the server once, its flag is raised
// and the step goes a second later. The child keeps its bubble meanwhile.
TEST_F(TutorialSteps, TheChildRunsAtTheCloseAndTheClosingScriptWhenTheSwitchAsksAgain) {
  ZRGlobal::g_bGameStart = true;
  Ref<SceneObject> group = SceneObject::create("Group", ui.get(), true);
  group->setActive(false);
  ShowHelp& a = Step("A", group.get(), "A", 10);
  ShowHelp& b = Step("B", group.get(), "B", 11);
  a.m_gChild = Ref<ShowHelp>(&b);
  for (ShowHelp* step : {&a, &b}) {
    TutoClose& script = *step->object().child(0)->getComponent<TutoClose>();
    script.m_nValueNumber = step == &a ? 6 : 7;
    script.m_bSetValue = true;
  }
  const Ref<ShowHelp> stepA(&a);
  ZRShowUI::g_bValueList[5] = true;

  Ref<SceneObject> sw = SceneObject::create("Switch", ui.get(), true);
  sw->setActive(false);
  ZRShowUI& show = sw->addComponent<ZRShowUI>();
  show.m_nValueList = 5;
  show.m_gShowtrue = {group};
  sw->setActive(true);  // the first refresh at once
  EXPECT_FALSE(b.object().activeSelf()) << "the child's object starts hidden";
  ASSERT_TRUE(a.m_bShowed);
  ASSERT_NE(Bubble(), nullptr);
  EXPECT_EQ(Bubble()->szTemp, "A");

  h.stepSeconds(0.35f);  // past the second refresh
  Tap();
  EXPECT_TRUE(a.m_bClosed);
  EXPECT_TRUE(b.object().activeSelf());
  EXPECT_TRUE(b.m_bShowed);
  EXPECT_FALSE(a.m_gChild.get()) << "a child that ran is forgotten";
  ASSERT_NE(Bubble(), nullptr);
  EXPECT_EQ(Bubble()->szTemp, "B");
  EXPECT_FALSE(ZRShowUI::g_bValueList[6]) << "the closing script waits for the switch";
  EXPECT_TRUE(SentNumbers().empty());

  h.stepSeconds(0.2f);  // the next refresh asks the closed step again
  EXPECT_TRUE(ZRShowUI::g_bValueList[6]);
  EXPECT_TRUE(stepA.get()) << "the step goes a second after its closing script";
  h.stepSeconds(1.2f);
  EXPECT_FALSE(stepA.get());
  EXPECT_EQ(SentNumbers(), (std::vector<int>{10})) << "asked again, the script sends its number once";
  EXPECT_FALSE(b.m_bClosed);
  EXPECT_FALSE(ZRShowUI::g_bValueList[7]);
  ASSERT_NE(Bubble(), nullptr);
  EXPECT_EQ(Bubble()->szTemp, "B");
}

// The closing script on its own: the number (above 0) is sent once over two plays, the first
// step of its number on its object or above goes a second later, the flag is written inside
// the list only (a flag outside it is logged once).
TEST_F(TutorialSteps, TheClosingScriptSendsItsNumberOnceRemovesItsStepAndWritesItsFlag) {
  struct Case {
    int nNumber;         // the script's number
    int nValue;          // the flag it writes
    bool bOuterMatches;  // the number is the outer step's, not the inner one's
    std::vector<int> sent;
    int warnings;
  };
  const std::vector<Case> cases = {
      {12, 3, false, {12}, 0},   {0, 4, false, {}, 0},     {13, 5, true, {13}, 0},
      {14, 100, false, {14}, 1}, {15, -1, false, {15}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nNumber);
    h.log().clear();
    Ref<SceneObject> outer = SceneObject::create("Outer", ui.get(), true);
    ShowHelp& outerStep = outer->addComponent<ShowHelp>();
    outerStep.m_nNumber = c.bOuterMatches ? c.nNumber : 99;
    Ref<SceneObject> inner = SceneObject::create("Inner", outer.get(), true);
    ShowHelp& innerStep = inner->addComponent<ShowHelp>();
    innerStep.m_nNumber = c.bOuterMatches ? 98 : c.nNumber;
    TutoClose& script = SceneObject::create("Close", inner.get(), true)->addComponent<TutoClose>();
    script.m_nNumber = c.nNumber;
    script.m_nValueNumber = c.nValue;
    script.m_bSetValue = true;
    // The matching step's object goes, and the inner step with the outer one's.
    const Ref<ShowHelp> removed(c.bOuterMatches ? &outerStep : &innerStep);
    const Ref<SceneObject> removedObject(&removed->object());
    const Ref<ShowHelp> kept(c.bOuterMatches ? nullptr : &outerStep);

    script.Play();
    script.Play();
    EXPECT_EQ(SentNumbers(), c.sent);
    h.stepSeconds(0.8f);
    EXPECT_TRUE(removed.get());
    h.stepSeconds(0.4f);
    EXPECT_FALSE(removed.get());
    EXPECT_FALSE(removedObject.get());
    if (c.bOuterMatches) {
      EXPECT_FALSE(inner.get());
    } else {
      EXPECT_TRUE(kept.get());
    }
    int nSet = 0;
    for (bool v : ZRShowUI::g_bValueList) nSet += v ? 1 : 0;
    const bool bInside = c.nValue >= 0 && c.nValue < ZRShowUI::VALUECOUNT;
    EXPECT_EQ(nSet, bInside ? 1 : 0);
    if (bInside) {
      EXPECT_TRUE(ZRShowUI::g_bValueList[static_cast<std::size_t>(c.nValue)]);
    }
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "outside 0..99"), c.warnings);
    ZRShowUI::g_bValueList.fill(false);
    engine::destroy(outer.get());
    h.step();
  }
}

// One voice "v1".."v3" as the typing reaches characters 0, 10, 20 ...
TEST_F(TutorialSteps, TheTypingPlaysOneVoiceEveryTenCharacters) {
  ZRGlobal::g_bSoundOn = true;
  Ref<SceneObject> cam = SceneObject::create("Camera");
  cam->setTag("MainCamera");
  cam->addComponent<engine::render::Camera>();
  for (const char* v : {"v1", "v2", "v3"}) res.m_SoundEffect[v] = std::make_shared<engine::audio::SoundClip>(v, 0.2f);
  auto voices = [&] {
    int n = 0;
    for (const engine::audio::PlayEvent& e : h.rt.audio().recording()->events()) {
      n += e.clip && (e.clip->name == "v1" || e.clip->name == "v2" || e.clip->name == "v3");
    }
    return n;
  };
  struct Case {
    int chars;
    int voices;
  };
  for (const Case& c : {Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{25, 3}}) {
    SCOPED_TRACE(c.chars);
    const int before = voices();
    app.Show(Chars(c.chars), nullptr);
    h.stepSeconds(0.05f * static_cast<float>(c.chars) + 0.5f);
    EXPECT_EQ(Text(), Chars(c.chars));
    EXPECT_EQ(voices() - before, c.voices);
  }
}

// The tip banner, through the slot the tutorial installs, stays silent while a step's bubble is
// shown and speaks again once it closed, also after the switch asked the closed step again.
TEST_F(TutorialSteps, TheTipBannerIsSilentWhileABubbleShows) {
  TipMessageDlg& tip = SceneObject::create("TipMessageDlg", ui.get(), true)->addComponent<TipMessageDlg>();
  tip.m_Message = &SceneObject::create("Text", &tip.object(), true)->addComponent<engine::ui::Text>();
  Ref<SceneObject> holder = SceneObject::create("Tip", ui.get(), true);
  holder->setActive(false);
  holder->addComponent<ShowTip>().m_szText = "팁";
  auto tipShows = [&] {
    holder->setActive(true);
    const bool shown = tip.IsShow();
    holder->setActive(false);
    if (shown) tip.Close();
    return shown;
  };
  ASSERT_TRUE(tipShows());

  ShowHelp& step = Step("Step", ui.get(), "도움말");
  ASSERT_TRUE(step.Show());
  EXPECT_FALSE(tipShows());
  h.stepSeconds(0.5f);
  Tap();
  ASSERT_TRUE(step.m_bClosed);
  EXPECT_TRUE(tipShows());
  EXPECT_FALSE(step.Show());
  EXPECT_TRUE(tipShows()) << "a closed step asked again shows no bubble";
}

// A language change hides the objects of the steps under both UI roots, inactive ones too.
TEST_F(TutorialSteps, ALanguageChangeHidesTheStepsObjects) {
  ShowHelp& main = Step("Main", ui.get(), "하나");
  ShowHelp& child = Step("Child", ui.get(), "둘");
  main.m_gChild = Ref<ShowHelp>(&child);
  Ref<SceneObject> hidden = SceneObject::create("Hidden", eui.get(), true);
  hidden->setActive(false);
  ShowHelp& second = Step("Second", hidden.get(), "셋", 0, false);
  ASSERT_TRUE(main.Show());
  ASSERT_TRUE(main.m_gVisible->activeSelf());
  second.m_gVisible->setActive(true);
  loc.SetLanguage(1);
  EXPECT_FALSE(main.m_gVisible->activeSelf());
  EXPECT_FALSE(child.object().activeSelf());
  EXPECT_FALSE(second.m_gVisible->activeSelf());
  EXPECT_TRUE(main.object().activeSelf());
}

}  // namespace
