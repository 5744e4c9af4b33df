// The reward popup of a destroyed player ship, also opened by the tutorial bot's death: each
// opening's close action runs once at that opening's timed close, 2 s later.
#include <gtest/gtest.h>

#include "blockworld/register_types.hpp"
#include "dialogs/MultiWinDlg.hpp"
#include "dialogs/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "opponents/register_types.hpp"
#include "ui/register_types.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::SceneObject;

struct Popup : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes, ui::registerTypes, dialogs::registerTypes}}};
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRHeroManager* profile = &SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  MultiWinDlg* dlg = &SceneObject::create("MultiWinDlg", nullptr, true)->addComponent<MultiWinDlg>();
};

TEST_F(Popup, EachOpeningRunsItsOwnActionAtItsOwnTimedClose) {
  int first = 0;
  int second = 0;
  dlg->Show([&] { ++first; });
  EXPECT_TRUE(dlg->IsShow());
  h.stepSeconds(1.0f);
  dlg->Show([&] { ++second; });  // a second kill within 2 s keeps the first kill's action
  h.stepSeconds(1.1f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(dlg->IsShow());  // the second opening's time runs on
  h.stepSeconds(1.0f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(dlg->IsShow());
  h.stepSeconds(2.0f);
  EXPECT_EQ(first + second, 2);

  // Closed early, the popup still runs the action at the opening's time, once.
  dlg->Show([&] { ++first; });
  dlg->Close();
  EXPECT_EQ(first, 1);
  h.stepSeconds(2.1f);
  EXPECT_EQ(first, 2);

  // The tutorial bot's death opens it with no action.
  ASSERT_TRUE(ZRFakeUser::g_kServices.ShowMultiWin);
  ZRFakeUser::g_kServices.ShowMultiWin(nullptr);
  EXPECT_TRUE(dlg->IsShow());
  h.stepSeconds(2.1f);
  EXPECT_FALSE(dlg->IsShow());
}

}  // namespace
