// The talk bubble, the help speech, the tutorial pointer and the tap rings, on the stepped clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../UiTestWorld.hpp"
#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_router.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/multi/ZRChattingManager.hpp"
#include "ui/popups/ClickEventDlg.hpp"
#include "ui/popups/ClickHelpDlg.hpp"
#include "ui/popups/HelpMessageDlg.hpp"
#include "ui/popups/TalkMessageDlg.hpp"
#include "ui/widgets/ZRCharacter.hpp"

namespace {

using engine::SceneObject;

// A talk window with two groups and one text in each. The texts are stored in the order of the
// groups, so a group number also finds its text. The tests wake the world themselves, after adding
// a camera, robot or other objects they need.
struct Talk : uitest::World {
  TalkMessageDlg* talk = nullptr;
  engine::ui::Text* bubble = nullptr;  // the text of group 1
  int closes = 0;

  Talk() {
    talk = &Add<TalkMessageDlg>("TalkMessageDlg", 2);
    for (int i = 0; i < 2; ++i) {
      auto t = SceneObject::create("Text", talk->m_visible[static_cast<std::size_t>(i)].get(), true);
      talk->m_kText.push_back(engine::Ref<engine::ui::Text>(&t->addComponent<engine::ui::Text>()));
    }
    bubble = talk->m_kText[1].get();
  }
  std::string Text() const { return bubble->text(); }
  // The returned callback holds a pointer to this world, so it must not be called after the world
  // is gone.
  BaseUI::CBClose Counter() {
    return [this] { ++closes; };
  }
  // Steps until the bubble's text changes (at most fLimit seconds); the time it took.
  float UntilChange(float fLimit = 5.0f) {
    // Compares against the text at the start and runs one frame at a time, so the result is exact
    // to about a frame. If nothing changes, it returns roughly fLimit without reporting a failure;
    // callers check the text or the time themselves.
    const std::string was = Text();
    float t = 0.0f;
    while (t < fLimit && Text() == was) {
      h.step();
      t += 1.0f / 60.0f;  // the harness frame
    }
    return t;
  }
};

TEST(TalkMessage, A25CharacterPagePlaysTheTypingSoundAtCharacters0And10And20) {
  Talk w;
  ZRGlobal::g_bSoundOn = true;
  auto cam = SceneObject::create("Camera");
  cam->setTag("MainCamera");
  cam->addComponent<engine::render::Camera>();
  w.h.content.writeText("EffectSound/Robots2.sound.json", R"({"length": 0.01})");
  // Edit mode is on only while the resource manager is created, and is switched off again before
  // the world wakes.
  ZRGlobal::g_bEditmode = true;  // no face downloads
  SceneObject::create("ZRResourceManager")->addComponent<ZRResourceManager>().Create();
  ZRGlobal::g_bEditmode = false;
  w.Wake();

  const std::string page = "abcdefghijklmnopqrstuvwxy";
  w.talk->Show(page, w.Counter());
  EXPECT_TRUE(w.talk->IsShow());
  // Typing 25 characters takes 25 character times after the start wait; the 26th is a margin, so
  // the whole page is there when it is compared.
  w.h.stepSeconds(TalkMessageDlg::kStartWait + 26 * TalkMessageDlg::kCharTime);
  EXPECT_EQ(w.Text(), page);
  int plays = 0;
  for (const engine::audio::PlayEvent& e : w.h.rt.audio().recording()->events()) {
    // Events without a clip, or with another clip, do not count. Sounds at characters 0, 10 and 20
    // give 3; the next would be at 30, beyond the page.
    plays += e.clip && e.clip->name == "Robots2" ? 1 : 0;
  }
  EXPECT_EQ(plays, 3);
  w.h.stepSeconds(TalkMessageDlg::kPageWait + 3.0f + 0.1f);
  EXPECT_FALSE(w.talk->IsShow()) << "the last page stays its lifetime, then the talk closes";
  EXPECT_EQ(w.closes, 1);
  // The sound flag is static, so it is switched off again for later tests.
  ZRGlobal::g_bSoundOn = false;
}

TEST(TalkMessage, OneTapShowsThePageWholeAndEveryLaterPageWholeAfterItsPause) {
  Talk w;
  w.Wake();
  w.talk->Show("aaaaaaaa&bbbbbbbb&cccccccc", w.Counter());
  EXPECT_EQ(w.talk->m_kList.size(), 3u);
  // A little past the start wait, some but not all characters are typed. The two asserts make sure
  // of that, since a tap on an empty or finished page would prove nothing.
  w.h.stepSeconds(TalkMessageDlg::kStartWait + 0.12f);
  ASSERT_FALSE(w.Text().empty());
  ASSERT_NE(w.Text(), "aaaaaaaa");
  w.talk->OnClick();
  w.UntilChange(0.1f);
  EXPECT_EQ(w.Text(), "aaaaaaaa") << "the tap completes the page being typed";
  for (const char* next : {"bbbbbbbb", "cccccccc"}) {
    // Each later page makes two changes: the old text is cleared after the page pause, then the
    // next page appears after the start wait. If it were typed, the second change would show only
    // its first characters. The tolerance of 0.05 s is three frames.
    float cleared = w.UntilChange();
    EXPECT_NEAR(cleared, TalkMessageDlg::kPageWait, 0.05f);
    EXPECT_EQ(w.Text(), "");
    float shown = w.UntilChange();
    EXPECT_NEAR(shown, TalkMessageDlg::kStartWait, 0.05f);
    EXPECT_EQ(w.Text(), next) << "later pages appear whole";
  }
  EXPECT_TRUE(w.talk->IsShow());
  EXPECT_EQ(w.closes, 0);
}

TEST(TalkMessage, TwoTapsCloseAtOnceAndADelayClosesWithPagesLeft) {
  {
    // Each part has its own block, so the first world is destroyed before the second is built.
    Talk w;
    w.Wake();
    w.talk->Show("aaaa&bbbb", w.Counter());
    w.h.stepSeconds(0.4f);
    w.talk->OnClick();
    EXPECT_TRUE(w.talk->IsShow());
    w.talk->OnClick();
    EXPECT_FALSE(w.talk->IsShow());
    EXPECT_EQ(w.closes, 1);
    w.h.stepSeconds(5.0f);
    EXPECT_EQ(w.closes, 1) << "no routine survives the close";
  }
  {
    Talk w;
    w.Wake();
    // The longer Show form used below takes no callback, so the close counter is set directly on
    // the window.
    w.talk->CloseFuction = w.Counter();
    const std::string page(20, 'x');
    // The last argument is the delay: 4 s from the Show, checked at 3.9 s and 4.1 s. It counts
    // regardless of how far the typing has come.
    w.talk->Show(1, ZREnum::TALKTYPE::NORMAL, page + "&" + page + "&" + page, {}, {}, 10.0f, 4.0f);
    w.h.stepSeconds(3.9f);
    EXPECT_TRUE(w.talk->IsShow());
    w.h.stepSeconds(0.2f);
    EXPECT_FALSE(w.talk->IsShow()) << "the delay closes it with pages left";
    EXPECT_EQ(w.closes, 1);
  }
}

TEST(TalkMessage, ASecondShowWhileOneTypesShowsOnlyTheNewText) {
  Talk w;
  w.Wake();
  w.talk->Show(std::string(30, 'a'), nullptr);
  w.h.stepSeconds(0.5f);
  w.talk->Show(std::string(30, 'b'), nullptr);
  // Covers 3 s in steps of 0.01 s. Looking after every step catches an old typing routine that
  // writes in between, which the final text alone could hide.
  for (int i = 0; i < 300; ++i) {
    w.h.stepSeconds(0.01f);
    ASSERT_EQ(w.Text().find('a'), std::string::npos) << "after " << i << " frames: " << w.Text();
  }
  EXPECT_EQ(w.Text(), std::string(30, 'b'));
}

TEST(TalkMessage, TheRobotStandsInFrontOfTheCameraEachFrame) {
  Talk w;
  auto cam = SceneObject::create("Camera");
  engine::render::Camera& camera = cam->addComponent<engine::render::Camera>();
  auto robot = SceneObject::create("Robot", w.root.get());
  ZRCharacter& friendly = robot->addComponent<ZRCharacter>();
  w.talk->m_gCamera = engine::Ref<engine::render::Camera>(&camera);
  w.talk->m_kFriendActor = engine::Ref<ZRCharacter>(&friendly);
  w.Wake();
  w.talk->Show(1, ZREnum::TALKTYPE::HAPPY, "hello", {1.0f, 2.0f, 3.0f}, {}, 10.0f, 0.0f);
  EXPECT_EQ(w.talk->m_Actor.get(), &friendly);
  // The camera moves only after Show, so the robot can match only if its place is worked out again
  // in the next frame: camera position, plus 10 along its forward direction, plus the offset given
  // to Show.
  cam->transform().setPosition({5.0f, 0.0f, 0.0f});
  w.h.step();
  const engine::Vec3 want = engine::Vec3{5.0f, 0.0f, 0.0f} + cam->transform().forward() * 10.0f +
                            engine::Vec3{1.0f, 2.0f, 3.0f};
  const engine::Vec3 at = robot->transform().position();
  EXPECT_NEAR(at.x, want.x, 1e-4f);
  EXPECT_NEAR(at.y, want.y, 1e-4f);
  EXPECT_NEAR(at.z, want.z, 1e-4f);
}

TEST(HelpMessage, TwoPagesCloseHalfASecondAfterTheSecondAndTheChatGetsTheRawMessage) {
  uitest::World w;
  HelpMessageDlg& help = w.Add<HelpMessageDlg>("HelpMessageDlg");
  auto text = SceneObject::create("Text", help.m_visible[0].get(), true);
  help.m_Message = engine::Ref<engine::ui::Text>(&text->addComponent<engine::ui::Text>());
  auto render = SceneObject::create("Render", w.root.get(), true);
  help.m_gRenderDir = render->ref();
  for (const char* name : {"Close", "OK"}) {
    // The order matters, as the window finds the buttons by index: 0 is Close and 1 is OK. Show
    // displays Close and hides OK.
    help.m_gButtons.push_back(SceneObject::create(name, help.m_visible[0].get(), true));
  }
  ZRChattingManager& chat = SceneObject::create("ZRChattingManager", w.root.get())->addComponent<ZRChattingManager>();
  w.Wake();
  int finished = 0;
  help.Show("ab&cd", [&] { ++finished; }, 0.5f);
  ASSERT_FALSE(chat.m_kList.empty());
  // The chat receives the message with its "&" still in it, so it is passed on before being split
  // into pages.
  EXPECT_NE(chat.m_kList.back().find("ab&cd"), std::string::npos) << chat.m_kList.back();
  EXPECT_FALSE(help.m_gButtons[1]->activeSelf());
  EXPECT_TRUE(help.m_gButtons[0]->activeSelf());
  EXPECT_TRUE(render->activeSelf());
  // Each page: 0.3 s, two characters at 0.1 s, 1 s; then the lifetime.
  const float second = 2 * (HelpMessageDlg::kStartWait + 2 * HelpMessageDlg::kCharTime) + HelpMessageDlg::kPageWait;
  w.h.stepSeconds(second + 0.02f);
  EXPECT_EQ(help.m_Message->text(), "cd");
  // The close is due 1 + 0.5 = 1.5 s after the second page. With the 0.02 s already spent this
  // check falls at 1.47 s, and the next at 1.57 s.
  w.h.stepSeconds(HelpMessageDlg::kPageWait + 0.45f);
  EXPECT_TRUE(help.IsShow());
  w.h.stepSeconds(0.1f);
  EXPECT_FALSE(help.IsShow());
  EXPECT_FALSE(render->activeSelf());
  EXPECT_EQ(finished, 1);
  help.Close();
  EXPECT_EQ(finished, 1) << "the close callback runs once";
}

TEST(ClickHelp, ThePointerFollowsAUiTargetAndAPageOpeningClosesIt) {
  uitest::World w;
  ClickHelpDlg& pointer = w.Add<ClickHelpDlg>("ClickHelpDlg", 2);
  auto& page = w.Add<uitest::TestPage<'P'>>("Page");
  auto target = SceneObject::create("Target", w.root.get(), true);
  w.Wake();
  int taps = 0;
  pointer.Show(target.get(), 1, [&] { ++taps; });
  EXPECT_TRUE(pointer.m_visible[1]->activeSelf());
  // Two different places show that the pointer follows its target on each frame, not just once
  // when shown.
  for (float x : {10.0f, 40.0f}) {
    target->makeUi().setAnchoredPosition({x, 5.0f});
    w.h.step();
    const engine::Vec3 want = target->transform().position();
    const engine::Vec3 at = pointer.m_visible[1]->transform().position();
    EXPECT_FLOAT_EQ(at.x, want.x);
    EXPECT_FLOAT_EQ(at.y, want.y);
  }
  // Guards the comparisons above, which would also hold if neither the target nor the group had
  // ever left the origin.
  EXPECT_NE(pointer.m_visible[1]->transform().localPosition().x, 0.0f) << "the group moved";
  pointer.OnClickBtn();
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(pointer.IsShow());
  pointer.Show(target.get(), 0, nullptr);
  // Opening any page-like window is tested with a plain test page: the pointer closes, and it also
  // lets go of its target.
  page.Open();
  EXPECT_FALSE(pointer.IsShow());
  EXPECT_FALSE(pointer.m_gTarget);
}

TEST(ClickEvent, EachPressMakesOneRingThatGrowsToFourAndIsDestroyed) {
  uitest::World w;
  ClickEventDlg& rings = w.Add<ClickEventDlg>("ClickEventDlg");
  auto ring = SceneObject::create("Ring", w.root.get(), true);
  ring->setActive(false);
  rings.m_gRing = ring;
  w.Wake();
  rings.Open();
  // The window already has children of its own, so rings are counted from here, and the first ring
  // is the child at this index.
  const int base = rings.object().childCount();
  auto& in = w.h.rt.input().injector();
  in.mouseDown(0);
  w.h.step();
  // A second frame with the button still held; only the press itself may make a ring.
  w.h.step();
  ASSERT_EQ(rings.object().childCount(), base + 1) << "one ring per press, however long held";
  SceneObject* copy = rings.object().child(base);
  EXPECT_TRUE(copy->activeSelf());
  in.mouseUp(0);
  w.h.step();
  in.mouseDown(0);
  w.h.step();
  EXPECT_EQ(rings.object().childCount(), base + 2);
  in.mouseUp(0);
  engine::Ref<SceneObject> first = copy->ref();
  // The first ring is a few frames older than the second, so it is nearly full grown here while
  // neither has ended. The next 0.15 s carries even the younger one 0.03 s past its time.
  w.h.stepSeconds(ClickEventDlg::kRingTime - 0.12f);
  EXPECT_EQ(rings.object().childCount(), base + 2);
  EXPECT_GT(first->transform().localScale().x, 3.5f) << "growing to scale 4";
  w.h.stepSeconds(0.15f);
  EXPECT_EQ(rings.object().childCount(), base) << "each ring is destroyed after its growth";
  rings.Close();
  in.mouseDown(0);
  w.h.step();
  EXPECT_EQ(rings.object().childCount(), base) << "no rings once closed";
}

TEST(TalkHelpTemplates, TheShippedTalkAndHelpWindowsWakeLinkedAndTheirButtonsWork) {
  uitest::World w;
  w.Wake();
  SceneObject* talkObj = w.Place("TalkMessageDlg");
  SceneObject* helpObj = w.Place("HelpMessageDlg");
  ASSERT_TRUE(talkObj && helpObj);
  TalkMessageDlg* talk = TalkMessageDlg::Instance();
  HelpMessageDlg* help = HelpMessageDlg::Instance();
  ASSERT_TRUE(talk && help);
  ASSERT_EQ(talk->m_kText.size(), 2u);
  EXPECT_TRUE(talk->m_kText[0] && talk->m_kText[1]);
  EXPECT_TRUE(help->m_Message && help->m_gRenderDir);
  ASSERT_EQ(help->m_gButtons.size(), 2u);

  int ok = 0;
  // Show2 is the form with the OK button: index 1 is shown and index 0 hidden, the reverse of
  // Show.
  help->Show2("x", [&] { ++ok; }, 0.5f);
  ASSERT_TRUE(help->m_gButtons[1]->activeInHierarchy());
  EXPECT_FALSE(help->m_gButtons[0]->activeSelf());
  EXPECT_TRUE(w.h.rt.ui().router().click(*help->m_gButtons[1]));
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(help->IsShow());

  talk->Show("hello&world", nullptr);
  SceneObject* bubble = talk->m_visible[1]->child(0);
  // The tap goes through the event router to the first child of group 1, not straight to OnClick,
  // so it also proves that the template's bubble is connected to the window.
  EXPECT_TRUE(w.h.rt.ui().router().click(*bubble));
  EXPECT_EQ(talk->m_nClickCount, 1);
  EXPECT_TRUE(w.h.rt.ui().router().click(*bubble));
  EXPECT_FALSE(talk->IsShow()) << "the second tap on the bubble closes";
}

}  // namespace
