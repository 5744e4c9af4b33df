// The weapon buttons and the player ship's weapon-type queries behind them; the object that
// keeps turning to face another.
#include "world/weapons/ZRShootCtrl.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/world/ShipFixture.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/weapons/ShootCursor.hpp"
#include "world/weapons/TargetLook.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using namespace shiptest;

struct Buttons : Ship {
  Buttons() {
    // These globals outlive a test, so they are cleared before a ship or a control runs.
    ZRGlobal::g_GameStop = false;
    ZRGlobal::g_bStopAIAttack = false;
    profile = &Make<ZRHeroManager>("Profile");
  }

  // The player's ship with one weapon part of each listed type (a row of blasters).
  ZRHero& Hero(const std::vector<int>& types) {
    // Keys 10, 11 and so on put the blasters in neighbouring cells; two listed types fill cells 10
    // and 11.
    std::map<int, ZRStruct::BlockData> cells;
    for (int i = 0; i < static_cast<int>(types.size()); ++i) cells[10 + i] = {static_cast<std::uint16_t>(BLASTER), 0, 0};
    ZRHero& hero = Make<ZRHero>("Hero");
    hero.object().setTag("Hero");
    hero.SetBuffer(*ZRShipDocument::Make(cells, 32, 0.0f, {}, std::nullopt, {}).ToArray());
    hero.Create(7);
    h.step(3);
    EXPECT_EQ(hero.m_kWeapon.size(), types.size());
    // The parts are all built as BLASTER and then given their types by hand, so a test can mix
    // types without other blocks. EXPECT_EQ does not stop the test, hence the second bound: a ship
    // with too few parts fails above instead of being indexed past its end.
    for (std::size_t i = 0; i < types.size() && i < hero.m_kWeapon.size(); ++i) hero.m_kWeapon[i]->m_nWeaponType = types[i];
    profile->m_gHero = &hero;
    return hero;
  }

  // Entries of two images each for weapon types 0..3, under the control's own object.
  ZRShootCtrl& Control() {
    Ref<SceneObject> page = SceneObject::create("Page", nullptr, true);
    // The page stays inactive while the image lists and both buttons are filled in, so that the
    // control has them when it is enabled. Activating it earlier would start it with empty fields.
    page->setActive(false);
    ZRShootCtrl& ctrl = page->addComponent<ZRShootCtrl>();
    for (int t = 0; t < 4; ++t) {
      Ref<SceneObject> entry = SceneObject::create("Type" + std::to_string(t), page.get(), true);
      for (int k = 0; k < 2; ++k) {
        // The pointers pile up in the fixture, so a second call in one test would leave
        // ExpectColours checking the images of both pages.
        images[t].push_back(&SceneObject::create("Image", entry.get(), true)->addComponent<engine::ui::Image>());
      }
      ctrl.m_ImageLists.emplace_back(entry.get());
    }
    ctrl.m_gShoot = SceneObject::create("Fire", page.get(), true).get();
    ctrl.m_gChange = SceneObject::create("Switch", page.get(), true).get();
    page->setActive(true);
    return ctrl;
  }

  // The index into want is the weapon type, so it needs four colours, for types 0 to 3 in that
  // order.
  void ExpectColours(const std::vector<engine::Color>& want) {
    for (int t = 0; t < 4; ++t) {
      for (const engine::ui::Image* image : images[t]) EXPECT_EQ(image->color, want[t]) << "type " << t;
    }
  }

  ZRHeroManager* profile = nullptr;
  std::vector<engine::ui::Image*> images[4];
};

TEST_F(Buttons, TheSwitchGoesToTheNextCarriedTypeAndTheImagesShowWhatTheShipCarries) {
  struct Case {
    const char* what;
    std::vector<int> types;
    int selected;
    // What ChangeNextWeapon returns, which is not whether the selection moved: with type 1 alone
    // it is true and the selection stays 1. With no weapon it is false and the selection keeps its
    // 3.
    bool changed;
    int after;
  };
  const Case cases[] = {
      {"types 0 and 2, 0 selected", {0, 2}, 0, true, 2},
      {"types 0 and 2, 2 selected: round to 0", {2, 0}, 2, true, 0},
      {"only type 1, selected", {1}, 1, true, 1},
      {"all of type 0", {0, 0}, 0, true, 0},
      {"no weapon", {}, 3, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZRHero& hero = Hero(c.types);
    hero.m_nSelectWeaponType = c.selected;
    EXPECT_EQ(hero.ChangeNextWeapon(), c.changed);
    EXPECT_EQ(hero.m_nSelectWeaponType, c.after);
    engine::destroy(&hero.object());
    h.step();
  }

  // Both parts share type 0, so the switch comes round to 0 again and the colours must be the same
  // before and after it.
  ZRHero& hero = Hero({0, 0});
  ZRShootCtrl& ctrl = Control();
  h.stepSeconds(0.25f);  // enabled with a ship: the images follow
  const engine::Color white = ZRShootCtrl::kSelected;
  const engine::Color grey = ZRShootCtrl::kAbsent;
  ExpectColours({white, grey, grey, grey});
  ctrl.OnChange();
  h.stepSeconds(0.25f);
  EXPECT_EQ(hero.m_nSelectWeaponType, 0);
  ExpectColours({white, grey, grey, grey});

  // The ship now carries types 0 and 3. From 0 the switch skips the absent 1 and 2 and selects 3,
  // so 3 turns white, 0 drops to the carried colour, and 1 and 2 stay grey.
  hero.m_kWeapon[1]->m_nWeaponType = 3;
  ctrl.OnChange();
  h.stepSeconds(0.25f);
  ExpectColours({ZRShootCtrl::kCarried, grey, grey, white});
}

TEST_F(Buttons, TheFireButtonShootsThePointUnderTheCursorsCentre) {
  // Two types are carried so that the count of shots below can tell them apart: firing every
  // weapon would record two shots instead of one.
  ZRHero& hero = Hero({0, 1});
  ZRShootCtrl& ctrl = Control();
  ctrl.OnShoot();  // no cursor: no shot
  EXPECT_TRUE(shots.empty());

  Ref<SceneObject> cam = SceneObject::create("Camera");
  cam->setTag("MainCamera");
  cam->addComponent<engine::render::Camera>().orthographic = true;
  Ref<SceneObject> wall = SceneObject::create("Wall");
  wall->setLayer(11);
  // The wall is 2 deep and centred at z = 20, so its near face lies at 20 - 1 = 19. That is the z
  // expected of the target, which shows that the shot aims at the surface and not at the wall's
  // centre.
  wall->transform().setPosition({0, 0, 20});
  wall->addComponent<engine::physics::BoxShape>().setSize(Vec3(4, 4, 2));
  Ref<SceneObject> ui = SceneObject::create("Cursor", nullptr, true);
  ui->addComponent<ShootCursor>();
  ctrl.OnShoot();
  ASSERT_EQ(shots.size(), 1u);  // the selected type only
  EXPECT_EQ(shots[0].shooter, &hero);
  EXPECT_EQ(shots[0].target, Vec3(0, 0, 19));
  EXPECT_EQ(shots[0].tag, "Hero");
  h.stepSeconds(0.1f);
  EXPECT_GT(ctrl.m_gShoot->transform().euler().z, 10.0f);  // it rocks out and back
  // This is 0.45 s after the press. The rotation is compared with the identity exactly, so a small
  // leftover angle, which could add up over many presses, fails the test.
  h.stepSeconds(0.35f);
  EXPECT_EQ(ctrl.m_gShoot->transform().rotation(), engine::Quat::identity());
}

TEST_F(Buttons, ALookerTurnsToFaceTheSourceAndFollowsItWhenItMoves) {
  Ref<SceneObject> turret = SceneObject::create("Turret");
  Ref<SceneObject> source = SceneObject::create("Source");
  source->transform().setPosition({10, 0, 0});
  Ref<SceneObject> holder = SceneObject::create("Holder");
  holder->transform().setPosition({10, 0, 0});
  TargetLook& look = holder->addComponent<TargetLook>();
  // In this component m_gTarget is the object that gets turned, not the one looked at.
  look.m_gTarget = turret.get();  // no source given: the holder itself
  h.stepSeconds(2.1f);
  EXPECT_NEAR(turret->transform().euler().y, 90.0f, 0.1f);
  // Seen from the turret at the origin, the holder moves from +x, a yaw of 90 degrees, to -z, a
  // yaw of 180. The second check therefore fails if the direction was taken just once at the
  // start.
  holder->transform().setPosition({0, 0, -10});
  h.stepSeconds(4.2f);
  EXPECT_NEAR(turret->transform().euler().y, 180.0f, 0.1f);

  // Without anything to turn, nothing happens.
  TargetLook& idle = SceneObject::create("Idle")->addComponent<TargetLook>();
  idle.m_szTarget = "";
  h.step(3);
  EXPECT_FALSE(idle.m_bflag);
  EXPECT_FALSE(idle.m_tActor);
}

}  // namespace
