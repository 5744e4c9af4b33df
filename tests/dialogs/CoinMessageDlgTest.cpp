// The coin-price question: OK spends through the server, runs the confirmed step only on the
// server's "ok", and a spend the wallet cannot cover leaves the window open. The entry
// countdown's reset button goes through it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "blockworld/register_types.hpp"
#include "dialogs/CoinMessageDlg.hpp"
#include "dialogs/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/multi/MultiCheckTimer.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/register_types.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Puts the question window between a wallet and a fake server: tests set the gems, press OK, read
// the request and play the server's answer.
struct CoinQuestion : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes, ui::registerTypes, dialogs::registerTypes}}};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRSocketManager& link = SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRCoinManager& wallet = SceneObject::create("ZRCoinManager", root.get())->addComponent<ZRCoinManager>();
  ZRBuildObject& ship = SceneObject::create("Hero")->addComponent<ZRBuildObject>();
  CoinMessageDlg* dlg = &SceneObject::create("CoinMessageDlg", nullptr, true)->addComponent<CoinMessageDlg>();
  std::vector<std::string> toasts;

  CoinQuestion() {
    link.SetTransport(wire);
    // Set by hand, since no login exchange takes place in these tests.
    link.m_bLogined = true;
    ship.m_nID = 7;
    profile.m_gHero = &ship;
    dlg->m_kMessage = Ref<engine::ui::Text>(&SceneObject::create("Message", &dlg->object())->addComponent<engine::ui::Text>());
    dlg->m_kPrice = Ref<engine::ui::Text>(&SceneObject::create("Price", &dlg->object())->addComponent<engine::ui::Text>());
    // Collects the notices as text, so a refusal can be checked without a notice window.
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& t) { toasts.push_back(t); };
  }
  // The callback captures this fixture, so it is removed before the fixture goes away.
  ~CoinQuestion() override { ZRGlobal::g_kServices.ShowNotice = nullptr; }

  void Wallet(int gems) {
    // Gems are the third of the four amounts, index 2, which is also the coin number the spend
    // request carries.
    const Json coins = Json::array({0, 0, gems, 0});
    wallet.SetData(&coins);
  }
  // Empties the wire after reading, so each call returns only the requests made since the one
  // before.
  std::vector<Json> Sent() {
    h.step(5);
    std::vector<Json> got;
    for (const engine::Bytes& f : wire->sent) got.push_back(Unframe(f));
    wire->sent.clear();
    return got;
  }
  void Answer(const Json& request, Json reply) {
    // The reply repeats the request's Func, which ties the answer to the call that is waiting for
    // it.
    reply["Func"] = request["Func"];
    link.OnReceive(Frame(reply));
    h.step(2);
  }
};

TEST_F(CoinQuestion, TheConfirmedStepRunsOnlyOnTheServersOk) {
  int runs = 0;
  Wallet(10);
  dlg->Show(ZREnum::ToInt(ZREnum::COIN::GEM), 20, "reset?", [&] { ++runs; });
  EXPECT_TRUE(dlg->IsShow());
  EXPECT_EQ(dlg->m_kMessage->text(), "reset?");
  EXPECT_EQ(dlg->m_kPrice->text(), "20");
  // With 10 gems against a price of 20 the click ends in a notice, and no request leaves.
  dlg->OnClick();
  EXPECT_TRUE(Sent().empty()) << "ten gems do not cover twenty";
  EXPECT_TRUE(dlg->IsShow());
  EXPECT_EQ(toasts, std::vector<std::string>{"보석이 모자랍니다."});

  Wallet(50);
  // The same window is pressed again without a new Show, so the refused click must have kept the
  // price and the step.
  dlg->OnClick();
  std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["num1"], 2);
  // A spend is sent as a negative amount.
  EXPECT_EQ(sent[0]["Coin1"], -20);
  // The refusal carries amounts of zero on purpose: the wallet still holding 50 shows that they
  // are not taken over.
  Answer(sent[0], Json{{"Result", "fail"}, {"Coins", Json::array({0, 0, 0, 0})}});
  EXPECT_EQ(runs, 0);
  // A refusal by the server closes the window, unlike a wallet that is too small.
  EXPECT_FALSE(dlg->IsShow());
  EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::GEM), 50);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "shop fail!!"), 1);

  // The window closed after the refusal, so the question is asked anew, with the step passed in
  // again.
  dlg->Show(ZREnum::ToInt(ZREnum::COIN::GEM), 20, "reset?", [&] { ++runs; });
  dlg->OnClick();
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  Answer(sent[0], Json{{"Result", "ok"}, {"Coins", Json::array({0, 0, 30, 0})}});
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(dlg->IsShow());
  // The new balance is the one in the server's reply, 50 - 20 = 30.
  EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::GEM), 30);
}

TEST_F(CoinQuestion, TheCountdownsResetButtonPaysThenAsksForTheReset) {
  Wallet(100);
  MultiCheckTimer& timer = SceneObject::create("MultiPanel")->addComponent<MultiCheckTimer>();
  // Empties the wire, so that the next read holds the payment alone.
  Sent();  // the period query
  timer.OnReset();
  ASSERT_TRUE(dlg->IsShow());
  EXPECT_EQ(dlg->m_kMessage->text(), "멀티행성 입장 횟수를 초기화 시키겠습니까?");
  EXPECT_EQ(dlg->m_kPrice->text(), std::to_string(ZRGlobal::MULTIENTERPRICE));
  dlg->OnClick();
  std::vector<Json> sent = Sent();
  // Exactly one request: the reset must not go out together with the payment, before the server
  // has answered it.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["File"], "./file/UseCoin");
  Answer(sent[0], Json{{"Result", "ok"}, {"Coins", Json::array({0, 0, 80, 0})}});
  // The "ok" runs the step the timer handed to the question, and that step sends the reset
  // request.
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["File"], "./file/MultiCheckTime");
  EXPECT_EQ(sent[0]["CT"], 2);
}

}  // namespace
