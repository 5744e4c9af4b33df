// The ad-removal offer that a rewarded advert opens when none is ready: closing it runs the
// advert request's action once, and buying marks the player's adverts removed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blockworld/register_types.hpp"
#include "dialogs/EventADDELDlg.hpp"
#include "dialogs/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/store.hpp"
#include "engine/ui/text.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/services/ZRCashManager.hpp"
#include "opponents/register_types.hpp"
#include "ui/register_types.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

// Sets up the offer so that RewardShow has no advert to play and opens the dialog instead. The
// members below are initialised before the constructor body runs, in the order they are declared,
// so the harness with its registered types exists before the scene objects, and the managers
// before the dialog. A test then closes the dialog or buys, and reads the outcome from rewards,
// toasts, the hero's flag and the fake store's log.
class Offer : public ::testing::Test {
 protected:
  Offer() {
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& s) { toasts.push_back(s); };
    ZRArrayRecords::COINDATA price;
    price.Price = {"₩1,100", "$0.99", "¥120"};
    // Three price strings under the key tier1; the tests expect the first one on the dialog.
    data->m_kCoinData.tryAdd("tier1", price);
    dlg->m_kPrice = Ref<engine::ui::Text>(&SceneObject::create("Price", &dlg->object(), true)
                                                 ->addComponent<engine::ui::Text>());
    // This is what sends RewardShow to the offer; with a ready placement the dialog would not be
    // the path under test.
    Ads().setReady("rewardedVideo", false);
    h.step(3);  // the store registers its products
  }
  // The notice function captures this fixture, so it is removed before the fixture goes away.
  ~Offer() override { ZRGlobal::g_kServices.ShowNotice = nullptr; }

  engine::services::FakeStore& Store() {
    return *std::dynamic_pointer_cast<engine::services::FakeStore>(h.rt.services().store);
  }
  engine::services::FakeAds& Ads() { return *std::dynamic_pointer_cast<engine::services::FakeAds>(h.rt.services().ads); }

  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes, ui::registerTypes, dialogs::registerTypes}}};
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRArrayManager* data = &SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRHeroManager* hero = &SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRCashManager* cash = &SceneObject::create("ZRCashManager", root.get())->addComponent<ZRCashManager>();
  ZRADManager* ads = &SceneObject::create("ZRADManager", root.get())->addComponent<ZRADManager>();
  EventADDELDlg* dlg = &SceneObject::create("EventADDELDlg", nullptr, true)->addComponent<EventADDELDlg>();
  std::vector<std::string> toasts;
  int rewards = 0;
};

// The action handed to RewardShow is held while the dialog is open, runs at the first Close and is
// then spent, so a second Close leaves rewards at 1.
TEST_F(Offer, ClosingWithoutBuyingRunsTheAdvertsActionOnce) {
  ads->RewardShow([this] { ++rewards; });
  EXPECT_TRUE(dlg->IsShow());
  // These are static members of ValueUI, set when the offer opens, in step with the dialog's own
  // price label.
  EXPECT_EQ(ValueUI::g_nCoinType, 4);
  EXPECT_EQ(ValueUI::g_szPrice, "₩1,100");
  EXPECT_EQ(dlg->m_kPrice->text(), "₩1,100");
  EXPECT_EQ(rewards, 0);
  dlg->Close();
  EXPECT_EQ(rewards, 1);
  dlg->Close();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Store().purchaseRequests().empty());
}

TEST_F(Offer, BuyingClosesAtOnceAndMarksTheAdvertsRemoved) {
  struct Case {
    bool fails;
    bool adDel;
    const char* toast;
  };
  // The failure comes first, while the hero's flag is still unset; both cases share one hero, so
  // after a success a false could no longer be shown.
  const Case cases[] = {{true, false, "결제를 실패하였습니다!"}, {false, true, "결제를 하였습니다!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    rewards = 0;
    toasts.clear();
    // An empty reason lifts the failure set by the previous case.
    Store().failPurchases("tier1", c.fails ? "UserCancelled" : "");
    ads->RewardShow([this] { ++rewards; });
    dlg->OnBuy();
    // Checked before any frame has passed: the window does not wait for the store, whose answer
    // shows in the flag and toast after the three frames below.
    EXPECT_FALSE(dlg->IsShow());
    EXPECT_EQ(rewards, 1) << "the close completes the advert request";
    h.step(3);
    EXPECT_EQ(hero->m_bAdDel, c.adDel);
    EXPECT_EQ(toasts, (std::vector<std::string>{c.toast}));
  }
  // The refused attempt is logged as well, hence two entries.
  EXPECT_EQ(Store().purchaseRequests(), (std::vector<std::string>{"tier1", "tier1"}));
}

}  // namespace
