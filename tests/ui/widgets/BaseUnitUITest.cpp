// The overhead panel of remote ships, and the arrival banner of players entering the world.

#include <gtest/gtest.h>

#include <string>

#include "../UiTestWorld.hpp"
#include "dialogs/UserAppearDlg.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "net/users/ZRUser.hpp"
#include "ui/widgets/BaseUnitUI.hpp"
#include "world/object/ZRPower.hpp"

namespace {

using engine::SceneObject;

// Members initialise in the order they are declared, so the ship exists before its user component
// and the panel, and the panel object before its children. Reordering them would hand an unset
// pointer to create.
struct Panel : ::testing::Test, uitest::World {
  SceneObject* ship = SceneObject::create("Remote").get();
  ZRUser& user = ship->addComponent<ZRUser>();
  SceneObject* panelObject = SceneObject::create("UserUI", ship).get();
  BaseUnitUI& panel = panelObject->addComponent<BaseUnitUI>();
  SceneObject* visible = SceneObject::create("Visible", panelObject).get();
  SceneObject* war = SceneObject::create("Warmode", visible).get();
  SceneObject* musuk = SceneObject::create("Musuk", visible).get();

  Panel() {
    panel.m_gVisible = visible;
    panel.m_gWarmode = war;
    panel.m_gMusuk = musuk;
    ZRPower& power = ship->addComponent<ZRPower>();
    power.m_nHp = 200;
    power.SetHP(80);
    user.KPower(&power);
    war->setActive(false);
    musuk->setActive(false);
  }
};

// The hide time counts from the first call. The second call at 6 s does not move it: the marker is
// still on at 11.9 s and off at 12.1 s. Once hidden, a further call shows it again.
TEST_F(Panel, TheWarModeMarkerHides12SecondsAfterTheFirstCall) {
  user.PVPStart();
  EXPECT_TRUE(war->activeSelf());
  h.stepSeconds(6.0f);
  user.PVPStart();
  h.stepSeconds(5.9f);
  EXPECT_TRUE(war->activeSelf());
  h.stepSeconds(0.2f);
  EXPECT_FALSE(war->activeSelf());
  user.PVPStart();
  EXPECT_TRUE(war->activeSelf());
}

TEST_F(Panel, TheInvulnerabilityBarShowsExactlyForStateOneAndShowResetsBoth) {
  for (int state : {1, 0, 2, 1}) {
    user.SetMusukBar(state);
    EXPECT_EQ(musuk->activeSelf(), state == 1) << state;
  }
  engine::ui::Text& hp = SceneObject::create("HP", visible)->addComponent<engine::ui::Text>();
  panel.m_kDamageText = &hp;
  // The state loop ends on 1 and this call turns the marker on, so both are showing before Show()
  // has to reset them.
  user.PVPStart();
  panel.Show();
  EXPECT_EQ(hp.text(), "80/200");
  EXPECT_EQ(panel.m_nHP, 80);
  EXPECT_FALSE(war->activeSelf());
  EXPECT_FALSE(musuk->activeSelf());
  // A ship without a panel ignores both.
  ZRUser& bare = SceneObject::create("Bare")->addComponent<ZRUser>();
  bare.PVPStart();
  bare.SetMusukBar(1);
}

TEST_F(Panel, TheBannerSlidesInHoldsAndClosesItself) {
  UserAppearDlg& dlg = Add<UserAppearDlg>("UserAppearDlg");
  engine::ui::Text& text = SceneObject::create("Text", dlg.m_visible[0].get())->addComponent<engine::ui::Text>();
  dlg.m_kText = &text;
  Wake();
  SceneObject* group = dlg.m_visible[0].get();
  // The name goes in through ZRUser's static service table and not through dlg, so the link
  // between the two is covered as well.
  ZRUser::g_kServices.ShowUserAppear("Pilot");
  EXPECT_EQ(text.text(), "Pilot");
  EXPECT_TRUE(group->activeSelf());
  h.stepSeconds(0.6f);
  EXPECT_NEAR(group->transform().localPosition().x, UserAppearDlg::kShownX, 0.01f);
  // At 3.6 s the banner is still held. By 4.2 s it has closed and its x is back at 0, ready for
  // the next slide.
  h.stepSeconds(3.0f);
  EXPECT_TRUE(group->activeSelf());
  h.stepSeconds(0.6f);
  EXPECT_FALSE(group->activeSelf());
  EXPECT_NEAR(group->transform().localPosition().x, 0.0f, 0.01f);
}

}  // namespace
