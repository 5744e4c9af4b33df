// The common popups on their shipped templates (content/ui), placed under a UI root as the game
// scene places them: question and one-button boxes, toasts, tips and the rising text.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../UiTestWorld.hpp"
#include "engine/ui/event_router.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/popups/TextEffectDlg.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "ui/widgets/UIOverlayPos.hpp"
#include "world/controls/ZRRotateCtrl.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/weapons/ZRMissile.hpp"

namespace {

using engine::SceneObject;
using uitest::RecFn;
using Events = std::vector<std::string>;

// These are the names passed to Place, and each placed object is expected to carry the same name.
const char* kPopups[] = {"MessageBoxDlg", "MessageBoxDlg2", "MessageOneBoxDlg",
                         "NoticeMessage", "TipMessageDlg", "TextEffectDlg"};

struct Popups : uitest::World {
  ZRHeroManager* profile;

  // The profile object exists before the world wakes, and the popups are placed after that.
  // Failures are reported with EXPECT because a fatal ASSERT returns from the function, which a
  // constructor does not allow.
  Popups() {
    profile = &SceneObject::create("ZRHeroManager")->addComponent<ZRHeroManager>();
    Wake();
    for (const char* name : kPopups) EXPECT_NE(Place(name), nullptr) << name;
  }

  // Presses a button of a popup's content group through the event router.
  bool Press(BaseUI& popup, const std::string& button) {
    // Only direct children of the popup's first child are searched, so a button nested deeper is
    // not found. A missing button is recorded as a non-fatal failure and the test carries on with
    // false.
    SceneObject* group = popup.object().child(0);
    for (int i = 0; group != nullptr && i < group->childCount(); ++i) {
      SceneObject* c = group->child(i);
      if (c->name() == button) return h.rt.ui().router().click(*c);
    }
    ADD_FAILURE() << "no button " << button;
    return false;
  }
  // An unset reference gives a marker text, so the comparison fails readably instead of
  // dereferencing null.
  static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
};

TEST(PopupTemplates, EachShippedPopupWakesWithItsInstanceAndItsContentHidden) {
  Popups p;
  const std::vector<std::pair<BaseUI*, const char*>> popups = {
      {MessageBoxDlg::Instance(), "MessageBoxDlg"},     {MessageBoxDlg2::Instance(), "MessageBoxDlg2"},
      {MessageOneBoxDlg::Instance(), "MessageOneBoxDlg"}, {NoticeMessage::Instance(), "NoticeMessage"},
      {TipMessageDlg::Instance(), "TipMessageDlg"},     {TextEffectDlg::Instance(), "TextEffectDlg"}};
  for (const auto& [popup, name] : popups) {
    // Names the popup in each failure message of the shared loop. An ASSERT in the loop leaves the
    // whole test, so the popups after a failing one are not checked.
    SCOPED_TRACE(name);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->object().name(), name);
    EXPECT_TRUE(popup->object().activeSelf()) << "the window's own object stays active";
    ASSERT_EQ(popup->object().childCount(), 1);
    EXPECT_FALSE(popup->object().child(0)->activeSelf()) << "the content group waits hidden";
  }
  EXPECT_TRUE(TextEffectDlg::Instance()->m_kOverlay) << "the rising text's overlay";
  EXPECT_TRUE(MessageBoxDlg::Instance()->m_Title && MessageBoxDlg::Instance()->m_Message);
}

TEST(Toast, ASecondToastWithinItsTimeIsNeverShown) {
  Popups p;
  NoticeMessage& toast = *NoticeMessage::Instance();
  // The first toast enters through the game's notice hook and gives no time, so it gets the
  // default 3 s. The checks fall at 1.0 + 1.9 = 2.9 s, still open, and at 3.1 s, closed.
  ZRGlobal::g_kServices.ShowNotice("첫번째");
  EXPECT_TRUE(toast.IsShow());
  EXPECT_TRUE(toast.m_visible[0]->activeSelf());
  EXPECT_FLOAT_EQ(toast.m_Message->transform().localScale().y, 0.0f) << "the text scales in";
  p.h.stepSeconds(1.0f);
  EXPECT_FLOAT_EQ(toast.m_Message->transform().localScale().y, 1.0f);
  toast.Show("두번째");
  EXPECT_EQ(Popups::TextOf(toast.m_Message), "첫번째");
  p.h.stepSeconds(1.9f);
  EXPECT_TRUE(toast.IsShow());
  p.h.stepSeconds(0.2f);
  EXPECT_FALSE(toast.IsShow()) << "closed 3 s after it was shown";
  // The second text is not queued either: after the close the toast still holds the first one.
  // Once closed, it accepts a new text again.
  EXPECT_EQ(Popups::TextOf(toast.m_Message), "첫번째");
  EXPECT_FALSE(toast.m_visible[0]->activeSelf());
  toast.Show("세번째", 1.0f);
  EXPECT_EQ(Popups::TextOf(toast.m_Message), "세번째");
}

TEST(Toast, TheHeightFormMovesAToastThatIsShowingAndTheCloseMovesItBack) {
  Popups p;
  NoticeMessage& toast = *NoticeMessage::Instance();
  SceneObject& group = *toast.m_visible[0];
  toast.Show("보여주는 중");
  // On an open toast this form drops the text but still applies the height. The close puts the
  // group back to 0, so a later toast without a height is not left at 120.
  toast.Show(120.0f, "무시됨", 3.0f);
  EXPECT_FLOAT_EQ(group.rect()->anchoredPosition().y, 120.0f);
  EXPECT_EQ(Popups::TextOf(toast.m_Message), "보여주는 중");
  p.h.stepSeconds(3.1f);
  EXPECT_FALSE(toast.IsShow());
  EXPECT_FLOAT_EQ(group.rect()->anchoredPosition().y, 0.0f);
}

TEST(Toast, TheProjectilesHintEntryShowsTheToastAtItsHeightForItsTime) {
  Popups p;
  NoticeMessage& toast = *NoticeMessage::Instance();
  // The test stops here if waking the popups has not filled the projectile's hook, since the next
  // line calls it.
  ASSERT_TRUE(ZRMissile::g_kServices.ShowNotice);
  ZRMissile::g_kServices.ShowNotice(193.0f, "가까이 가서 공격하세요!", 1.0f);
  EXPECT_TRUE(toast.IsShow());
  EXPECT_EQ(Popups::TextOf(toast.m_Message), "가까이 가서 공격하세요!");
  EXPECT_FLOAT_EQ(toast.m_visible[0]->rect()->anchoredPosition().y, 193.0f);
  p.h.stepSeconds(0.9f);
  EXPECT_TRUE(toast.IsShow());
  p.h.stepSeconds(0.2f);
  EXPECT_FALSE(toast.IsShow());
}

TEST(Toast, AToastClosedEarlyDoesNotCutTheNextOneShort) {
  Popups p;
  NoticeMessage& toast = *NoticeMessage::Instance();
  toast.Show("a", 3.0f);
  p.h.stepSeconds(1.0f);
  toast.Close();
  toast.Show("b", 3.0f);
  // The first toast would have ended at 3.0 s. The second was shown at 1.0 s and runs to 4.0 s, so
  // the check at 3.5 s fails if the old timer still lives; at 4.1 s the second has ended too.
  p.h.stepSeconds(2.5f);
  EXPECT_TRUE(toast.IsShow()) << "the first toast's timer is gone";
  p.h.stepSeconds(0.6f);
  EXPECT_FALSE(toast.IsShow());
}

TEST(Question, AQuestionReplacedWhileOpenRunsOnlyTheNewCallbacks) {
  Popups p;
  MessageBoxDlg& box = *MessageBoxDlg::Instance();
  box.Show(RecFn("ok1"), RecFn("cancel1"), "질문1", "하나");
  // Replaces both texts and both callbacks. Neither ok1 nor cancel1 appears in the events below:
  // the replaced question is not answered as cancelled, it is simply forgotten.
  box.Show(RecFn("ok2"), RecFn("cancel2"), "질문2", "둘");
  EXPECT_TRUE(box.IsShow());
  EXPECT_EQ(Popups::TextOf(box.m_Title), "질문2");
  EXPECT_EQ(Popups::TextOf(box.m_Message), "둘");
  p.h.stepSeconds(0.5f);
  EXPECT_TRUE(p.Press(box, "OK"));
  EXPECT_FALSE(box.IsShow());
  box.Show(nullptr, RecFn("cancel3"), "질문3", "셋");
  EXPECT_TRUE(p.Press(box, "Cancel"));
  EXPECT_EQ(uitest::g_events, (Events{"ok2", "cancel3"}));
  box.Show(nullptr, nullptr, "", "");
  EXPECT_TRUE(p.Press(box, "OK")) << "no callback: the box only closes";
  EXPECT_FALSE(box.IsShow());
}

TEST(Question, AOneButtonBoxShownOverAnOpenOneLosesTheFirstCallback) {
  Popups p;
  MessageOneBoxDlg& box = *MessageOneBoxDlg::Instance();
  box.Show(RecFn("first"), "알림", "하나");
  box.Show(RecFn("second"), "알림", "둘");
  EXPECT_TRUE(box.IsShow());
  EXPECT_EQ(Popups::TextOf(box.m_Message), "둘");
  EXPECT_TRUE(p.Press(box, "Close"));
  EXPECT_FALSE(box.IsShow());
  box.Show(RecFn("third"), "알림", "셋");
  // Showing without a callback also clears the one given just before, so "third" never reaches the
  // event list.
  box.Show("알림", "넷");  // the two-text form keeps no callback
  EXPECT_TRUE(p.Press(box, "Close"));
  EXPECT_EQ(uitest::g_events, (Events{"second"}));

  MessageBoxDlg2& box2 = *MessageBoxDlg2::Instance();
  box2.Show("알림", "멀티행성 입장 횟수를 다 사용하였습니다.", "내일 다시", RecFn("finished"));
  EXPECT_EQ(Popups::TextOf(box2.m_Message2), "내일 다시");
  EXPECT_TRUE(p.Press(box2, "Close"));
  EXPECT_FALSE(box2.IsShow());
  // The event list keeps growing through the test, so "second" from the first box is still in
  // front.
  EXPECT_EQ(uitest::g_events, (Events{"second", "finished"}));
}

TEST(Tip, ATipInTheTutorialIsDroppedAndItsCallbackNeverRuns) {
  Popups p;
  TipMessageDlg& tip = *TipMessageDlg::Instance();
  p.profile->m_bTuto = true;
  tip.Show("팁", RecFn("tip"));
  EXPECT_FALSE(tip.IsShow());
  // Nine seconds is longer than a tip's eight, so a callback that was merely delayed would have
  // shown up by now.
  p.h.stepSeconds(9.0f);
  EXPECT_TRUE(uitest::g_events.empty());
}

TEST(Tip, ATipSlidesAcrossForEightSecondsThenClosesAndRunsItsCallbackOnce) {
  Popups p;
  TipMessageDlg& tip = *TipMessageDlg::Instance();
  ZRRotateCtrl::g_kServices.ShowTip("무기의 범위");  // through the world's hook: no callback
  ASSERT_TRUE(tip.IsShow());
  // The first tip is closed after 2 s of its 8. Were its slide still running, it would end 6 s
  // into the next tip, well before the check at 7.9 s.
  p.h.stepSeconds(2.0f);
  tip.Close();
  tip.Show("팁", RecFn("tip"));
  ASSERT_TRUE(tip.IsShow());
  EXPECT_EQ(Popups::TextOf(tip.m_Message), "팁");
  EXPECT_FLOAT_EQ(tip.transform().localPosition().x, 590.0f);
  // A tip shown over an open one is dropped together with its callback, so "dropped" must be
  // missing from the events at the end.
  tip.Show("둘째", RecFn("dropped"));
  EXPECT_EQ(Popups::TextOf(tip.m_Message), "팁");
  p.h.step();  // the frame the slide begins in
  p.h.stepSeconds(7.9f);
  EXPECT_TRUE(tip.IsShow()) << "the slide of the tip closed early is gone";
  EXPECT_LT(tip.transform().localPosition().x, 590.0f);
  p.h.stepSeconds(0.1f);
  EXPECT_FALSE(tip.IsShow());
  EXPECT_FLOAT_EQ(tip.transform().localPosition().x, -1604.0f);
  // Waits longer than another whole slide to prove that the callback does not run a second time.
  p.h.stepSeconds(9.0f);
  EXPECT_EQ(uitest::g_events, (Events{"tip"}));
}

TEST(Tip, ATipShownByTheCloseCallbackKeepsItsOwnCallback) {
  Popups p;
  TipMessageDlg& tip = *TipMessageDlg::Instance();
  tip.Show("첫째", [&tip] {
    uitest::Rec("first");
    // Show is ignored while a tip is open, so this works only if the tip already counts as closed
    // when its callback runs. The callback stored here must also survive the rest of that close.
    tip.Show("둘째", RecFn("second"));
  });
  p.h.stepSeconds(8.5f);
  EXPECT_TRUE(tip.IsShow());
  EXPECT_EQ(Popups::TextOf(tip.m_Message), "둘째");
  p.h.stepSeconds(8.5f);
  EXPECT_FALSE(tip.IsShow());
  EXPECT_EQ(uitest::g_events, (Events{"first", "second"}));
}

TEST(RisingText, ItRisesAndFadesWhereItIsPlacedAndASecondShowReplaysTheFade) {
  Popups p;
  TextEffectDlg& fx = *TextEffectDlg::Instance();
  SceneObject& group = *fx.m_visible[0];
  fx.Show(engine::Vec2{40.0f, -20.0f}, "+100");
  EXPECT_TRUE(fx.IsShow());
  EXPECT_FLOAT_EQ(fx.object().rect()->anchoredPosition().x, 40.0f);
  EXPECT_EQ(Popups::TextOf(fx.m_kText), "+100");
  EXPECT_FLOAT_EQ(fx.m_kText->color.a, 1.0f);
  p.h.step();
  p.h.stepSeconds(0.3f);
  // Halfway through, the alpha lies strictly between 1 and 0. After 0.6 s it has reached 0 and the
  // group has risen to 600.
  EXPECT_GT(fx.m_kText->color.a, 0.0f);
  EXPECT_LT(fx.m_kText->color.a, 1.0f);
  p.h.stepSeconds(0.3f);
  EXPECT_FLOAT_EQ(fx.m_kText->color.a, 0.0f);
  EXPECT_FLOAT_EQ(group.transform().localPosition().y, 600.0f);
  p.h.stepSeconds(2.0f);
  EXPECT_TRUE(fx.IsShow()) << "it never closes itself";

  SceneObject& anchor = *SceneObject::create("Anchor", p.root.get(), true);
  anchor.rect()->setAnchoredPosition({-300.0f, 150.0f});
  // This form takes its place from the anchor's own anchored position. The popup is still open
  // from the first Show, so the fade has to restart without a close in between.
  fx.Show(anchor, "+5");
  EXPECT_FLOAT_EQ(fx.object().rect()->anchoredPosition().y, 150.0f);
  EXPECT_FLOAT_EQ(fx.m_kText->color.a, 1.0f) << "the fade starts again on the open popup";
  p.h.step();
  p.h.stepSeconds(0.3f);
  EXPECT_GT(fx.m_kText->color.a, 0.0f);
  EXPECT_LT(fx.m_kText->color.a, 1.0f);
  p.h.stepSeconds(0.3f);
  EXPECT_FLOAT_EQ(fx.m_kText->color.a, 0.0f);

  SceneObject& ship = *SceneObject::create("Ship");
  // For an object in the 3D scene the popup hands the target to its overlay instead of taking an
  // anchored position.
  fx.Show3D(ship, "-7");
  EXPECT_EQ(fx.m_kOverlay->m_gTarget.get(), &ship);
  EXPECT_EQ(Popups::TextOf(fx.m_kText), "-7");
}

}  // namespace
