// The overhead panel's refresh and message line, and the overlay's placement over a 3D target.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../UiTestWorld.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "ui/animators/ScreenBox.hpp"
#include "ui/widgets/BaseUnitUI.hpp"
#include "ui/widgets/UIOverlayPos.hpp"
#include "world/object/ZRPower.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

// Members initialise in declaration order, so the ship comes before its components and the panel
// object before its children. The ship's name carries markup so that the name text can be seen to
// show it as it is.
struct UnitPanel : ::testing::Test, uitest::World {
  SceneObject* ship = SceneObject::create("<b>Bot</b>").get();
  ZRAirObject& unit = ship->addComponent<ZRAirObject>();
  ZRPower& power = ship->addComponent<ZRPower>();
  SceneObject* panelObject = SceneObject::create("UnitUI", ship).get();
  SceneObject* visible = SceneObject::create("Visible", panelObject).get();
  SceneObject* line = SceneObject::create("Message", visible, true).get();
  engine::ui::Text& hpText = SceneObject::create("HP", visible, true)->addComponent<engine::ui::Text>();
  engine::ui::Text& name = SceneObject::create("Name", visible, true)->addComponent<engine::ui::Text>();
  engine::ui::Text& message = SceneObject::create("Text", line, true)->addComponent<engine::ui::Text>();
  BaseUnitUI* panel = nullptr;

  UnitPanel() {
    power.m_nHp = 200;
    power.SetHP(100);
    unit.KPower(&power);
    // Wired as a scene file wires it: fields set before the component wakes.
    panelObject->setActive(false);
    panel = &panelObject->addComponent<StationUI>();
    panel->m_gVisible = visible;
    panel->m_kDamageText = &hpText;
    panel->m_kName = &name;
    panel->m_kMessage = &message;
    panel->m_gMessage = line;
    panelObject->setActive(true);
  }
};

TEST_F(UnitPanel, WakesHiddenAndRefreshesOnlyWhenTheHitPointsChange) {
  EXPECT_FALSE(visible->activeSelf());
  EXPECT_FALSE(line->activeSelf());
  panel->UpdateData();
  EXPECT_EQ(hpText.text(), "100/200");
  EXPECT_EQ(name.text(), "<b>Bot</b>");
  EXPECT_FALSE(name.richText);  // a server name shows literally
  // About two thirds of a second, so that any scaling begun by the first refresh is over before
  // the unchanged refresh is judged.
  h.step(40);
  // If an unchanged refresh rewrote the label, this text would be replaced by 100/200.
  hpText.setText("untouched");
  panel->UpdateData();
  h.step(2);
  EXPECT_EQ(hpText.text(), "untouched");
  EXPECT_FLOAT_EQ(hpText.transform().localScale().x, 1.0f);

  power.SetHP(80);
  panel->UpdateData();
  EXPECT_EQ(hpText.text(), "80/200");
  EXPECT_EQ(panel->m_nHP, 80);
  h.stepSeconds(0.1f);
  // Takes the absolute difference, so the punch may grow or shrink the text; it only has to be
  // over within 0.6 s.
  EXPECT_GT(std::abs(hpText.transform().localScale().x - 1.0f), 0.01f);
  h.stepSeconds(0.5f);
  EXPECT_FLOAT_EQ(hpText.transform().localScale().x, 1.0f);
  panel->UpdateData();
  h.stepSeconds(0.1f);
  EXPECT_FLOAT_EQ(hpText.transform().localScale().x, 1.0f);  // punched once
}

TEST_F(UnitPanel, EnablingWithThePlayersShipShowsAndRefreshesEveryFifthOfASecond) {
  ZRHeroManager& profile = SceneObject::create("Profile")->addComponent<ZRHeroManager>();
  profile.m_gHero = &SceneObject::create("Hero")->addComponent<ZRHero>();
  // The panel was first enabled with no hero set and stayed hidden. Switching it off and on runs
  // the enable step again, now with a hero in the profile.
  panel->setEnabled(false);
  panel->setEnabled(true);
  EXPECT_TRUE(visible->activeSelf());
  EXPECT_EQ(hpText.text(), "100/200");
  // Changed right after a refresh: nothing shows at 0.15 s, the new value does at 0.25 s, which
  // fits a refresh every 0.2 s.
  power.SetHP(50);
  h.stepSeconds(0.15f);
  EXPECT_EQ(hpText.text(), "100/200");
  h.stepSeconds(0.1f);
  EXPECT_EQ(hpText.text(), "50/200");
}

TEST_F(UnitPanel, AMessageScrollsWrapsAndCloses) {
  panel->Message("hello", 3.0f);
  EXPECT_TRUE(line->activeSelf());
  EXPECT_EQ(message.text(), "hello");
  h.stepSeconds(1.0f);
  // The line moves left by one unit a second.
  EXPECT_NEAR(message.object().rect()->anchoredPosition().x, -1.0f, 0.05f);
  // Placed just past -400, the left end; the next frame has to bring the line back in at 400,
  // without carrying over the half unit.
  message.object().rect()->setAnchoredPosition({-400.5f, 0.0f});
  h.step();
  EXPECT_FLOAT_EQ(message.object().rect()->anchoredPosition().x, 400.0f);
  // With the single frame before it this makes about 2.92 s of the 3 s asked for, so the line is
  // still up; 0.2 s more takes it past the end.
  h.stepSeconds(1.9f);
  EXPECT_TRUE(line->activeSelf());
  h.stepSeconds(0.2f);
  EXPECT_FALSE(line->activeSelf());

  // Thirty seconds cannot run out in this test, so the close can only come from StopMessage(),
  // which takes effect on the next frame and not within the call.
  panel->Message("again", 30.0f);
  h.step(3);
  panel->StopMessage();
  EXPECT_TRUE(line->activeSelf());
  h.step();
  EXPECT_FALSE(line->activeSelf());
}

struct Overlay : ::testing::Test, uitest::World {
  SceneObject* target = SceneObject::create("Target").get();
  SceneObject* element = SceneObject::create("Marker", root.get(), true).get();
  UIOverlayPos& overlay = element->addComponent<UIOverlayPos>();

  Overlay() {
    engine::render::Screen::setSize(1280, 720);
    Ref<SceneObject> cam = SceneObject::create("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::render::Camera>();
    target->transform().setPosition({0, 0, 10});  // in the middle of the view
    element->makeUi().setSize({40, 20});
    Wake();
  }
};

TEST_F(Overlay, EachAnchorPutsItsCornerOnTheTarget) {
  struct Case {
    UIOverlayPos::Anchor anchor;
    float x, y;
  };
  // An element of 40 by 20 has to sit half its size away from the target. For TopLeft that is 20
  // right and 10 down, and with the offsets 3 and -2 it ends at (23, -12).
  const Case cases[] = {{UIOverlayPos::Anchor::TopLeft, 20, -10},    {UIOverlayPos::Anchor::Center, 0, 0},
                        {UIOverlayPos::Anchor::Right, -20, 0},       {UIOverlayPos::Anchor::Bottom, 0, 10},
                        {UIOverlayPos::Anchor::BottomRight, -20, 10}};
  overlay.m_gTarget = target;
  overlay.Xoff = 3.0f;
  overlay.Yoff = -2.0f;
  for (const Case& c : cases) {
    overlay.UIAnchor = c.anchor;
    h.step();
    EXPECT_NEAR(element->rect()->anchoredPosition().x, c.x + 3.0f, 0.01f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(element->rect()->anchoredPosition().y, c.y - 2.0f, 0.01f) << static_cast<int>(c.anchor);
  }
}

TEST_F(Overlay, EasingDoesNotDependOnTheFrameRateAndALostTargetLeavesTheElement) {
  overlay.m_gTarget = target;
  overlay.m_bFollow = true;
  overlay.UIAnchor = UIOverlayPos::Anchor::Center;
  element->rect()->setAnchoredPosition({100, 50});
  // One step of 0.1 s must land where ten steps of 0.01 s do. Easing by a fixed share per frame
  // would fail, as ten frames would go much further than one.
  h.rt.step(0.1f);
  const engine::Vec2 once = element->rect()->anchoredPosition();
  EXPECT_GT(once.x, 0.1f);
  EXPECT_LT(once.x, 100.0f);
  element->rect()->setAnchoredPosition({100, 50});
  for (int i = 0; i < 10; ++i) h.rt.step(0.01f);
  EXPECT_NEAR(element->rect()->anchoredPosition().x, once.x, 0.01f);
  EXPECT_NEAR(element->rect()->anchoredPosition().y, once.y, 0.01f);

  // After the target is destroyed the element has to keep its last place over several frames.
  engine::destroy(target);
  h.step(3);
  EXPECT_NEAR(element->rect()->anchoredPosition().x, once.x, 0.01f);
}

}  // namespace

namespace {

struct Templates : ::testing::Test, uitest::World {};

TEST_F(Templates, TheUnitPanelAndTheScreenBoxComeWired) {
  SceneObject* placed = Place("BaseUnitUI");
  ASSERT_NE(placed, nullptr);
  BaseUnitUI* panel = placed->getComponent<BaseUnitUI>();
  ASSERT_NE(panel, nullptr);
  // These references are looked at before Wake() and the hidden state after it, because hiding is
  // done when the component wakes.
  EXPECT_NE(panel->m_kDamageText.get(), nullptr);
  EXPECT_NE(panel->m_kSliderbar.get(), nullptr);
  EXPECT_NE(panel->m_gWarmode.get(), nullptr);
  EXPECT_NE(panel->m_gMusuk.get(), nullptr);
  ASSERT_NE(panel->m_kName.get(), nullptr);
  EXPECT_FALSE(panel->m_kName->richText);
  SceneObject* box = Place("ScreenBox");
  ASSERT_NE(box, nullptr);
  Wake();
  EXPECT_FALSE(panel->m_gVisible->activeSelf());
  EXPECT_FALSE(panel->m_gMessage->activeSelf());
  ASSERT_NE(ScreenBox::Instance(), nullptr);
  ASSERT_EQ(ScreenBox::Instance()->m_gRenderer.size(), 5u);
  for (const auto& face : ScreenBox::Instance()->m_gRenderer) EXPECT_NE(face.get(), nullptr);
  EXPECT_FALSE(ScreenBox::Instance()->m_visible->activeSelf());
}

}  // namespace
