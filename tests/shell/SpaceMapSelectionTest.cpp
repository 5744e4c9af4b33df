// The space map's selection numbering as other pages read it, and the hub's galaxy-move flag.
#include <gtest/gtest.h>

#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "shell/Game_App.hpp"
#include "shell/Space_Map.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "shell/register_types.hpp"
#include "ui/register_types.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

struct SpaceMapReads : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                            ui::registerTypes, dialogs::registerTypes, shell::registerTypes}}};
  // Members are built in declaration order, so the harness exists before this object is created
  // and outlives the reference to it.
  Ref<SceneObject> root = SceneObject::create("Root");
};

TEST_F(SpaceMapReads, SelectionNumbersFollowTheGalaxysSelectedStar) {
  Space_Map& map = SceneObject::create("Space_Map", root.get(), true)->addComponent<Space_Map>();
  const BaseUI::Services& s = BaseUI::g_kServices;
  EXPECT_EQ(BaseUI::Ask(s.GetSpaceMapType), -1);  // before a view is applied
  EXPECT_EQ(map.m_nSolaID(), 0);                  // no galaxy

  ZRGalaxy& galaxy = SceneObject::create("Galaxy", root.get())->addComponent<ZRGalaxy>();
  ZRStar& star = SceneObject::create("Star", &galaxy.object())->addComponent<ZRStar>();
  galaxy.m_kSelectStar = Ref<ZRStar>(&star);
  struct Case {
    int sola, planet, face, planetId, stage;
  };
  // Planets and faces count from 0, their ids from 1, with six to each parent. Star 2, planet 3
  // gives 6 * (2 - 1) + 3 + 1 = 10, and face 4 on it gives 6 * (10 - 1) + 4 + 1 = 59. No frame is
  // stepped between setting the fields and reading, so the answers must follow at once.
  for (const Case& c : {Case{1, 0, 0, 1, 1}, Case{1, 5, 5, 6, 36}, Case{2, 3, 4, 10, 59}, Case{2, 5, 5, 12, 72}}) {
    star.m_nSolaID = c.sola;
    star.m_nSelectPlanet = c.planet;
    map._Face = c.face;
    EXPECT_EQ(BaseUI::Ask(s.GetPlanetID), c.planetId);
    EXPECT_EQ(BaseUI::Ask(s.GetStageID), c.stage);
    EXPECT_EQ(map.GetStageID(), 6 * map.GetPlanetID() + c.face - 5);
  }
  // Zero-based, so 4 has to read as the fifth face.
  map._Face = 4;
  EXPECT_EQ(BaseUI::Ask(s.CurrentAreaName), "다섯째 면");
  EXPECT_EQ(BaseUI::Ask(s.IsLeftPlanet), false);  // no profile
}

TEST_F(SpaceMapReads, EachMoveGalaxySettingSchedulesItsOwnReset) {
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  Game_App& app = SceneObject::create("Game_App", root.get())->addComponent<Game_App>();
  app.g_bMoveGalaxy(true);
  h.stepSeconds(1.0f);
  // Set again at 1.0 s while the flag's first reset is due by 1.5 s; this second setting must not
  // postpone it.
  app.g_bMoveGalaxy(true);
  h.stepSeconds(0.5f);  // the first reset clears the flag
  EXPECT_EQ(BaseUI::Ask(BaseUI::g_kServices.IsMoveGalaxy), false);

  // A reset still pending here would fire inside the 3 s measured below and clear the flag too
  // early.
  h.stepSeconds(1.0f);  // past the second setting's own reset
  profile.m_bTuto = true;  // 3 s in the tutorial
  app.g_bMoveGalaxy(true);
  // 2.9 s and then 3.1 s bracket the tutorial delay from both sides.
  h.stepSeconds(2.9f);
  EXPECT_TRUE(app.g_bMoveGalaxy());
  h.stepSeconds(0.2f);
  EXPECT_FALSE(app.g_bMoveGalaxy());
}

}  // namespace
