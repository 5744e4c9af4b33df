// The automatic-mining overlay on the stepped clock, the server link on the test transport: the
// camera views, the blast and speed boosts with their prices and limits, the engine's time
// scale and fixed step, one request per pending purchase, the exit question and the close.
#include "dialogs/GardDlg.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/GamePlay.hpp"
#include "shell/register_types.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Served by the one row of the weapon sheet; the blast labels show this number doubled once per
// step bought.
constexpr int kRange = 6;  // the player's total weapon range

// The overlay with its managers, labels, camera views and step marks built by hand. Presses go out
// through the link to the fake wire; Spends collects them, Reply answers them, and Buy joins the
// two for a purchase that succeeds. Blast and speed multipliers, time scale, fixed step and the
// open list are global, so the destructor puts them back for the next test.
struct Gard : ::testing::Test {
  engine::test::Harness h{
      {{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
        net::registerTypes, ui::registerTypes, dialogs::registerTypes, shell::registerTypes}}};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRTableManager* tables = &Make<ZRTableManager>("ZRTableManager");
  ZRHeroManager* profile = &Make<ZRHeroManager>("ZRHeroManager");
  ZRCoinManager* wallet = &Make<ZRCoinManager>("ZRCoinManager");
  ZRSocketManager* link = &Make<ZRSocketManager>("ZRSocketManager");
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);
  GardDlg* dlg = &SceneObject::create("GardDlg", ui.get(), true)->addComponent<GardDlg>();
  MessageBoxDlg* box = &SceneObject::create("MessageBoxDlg", ui.get(), true)->addComponent<MessageBoxDlg>();
  std::vector<std::string> toasts;
  int closes = 0;

  Gard() {
    link->SetTransport(wire);
    link->m_bLogined = true;
    profile->m_gHero = &SceneObject::create("Hero")->addComponent<ZRObject>();
    profile->m_gHero->m_nID = 7;
    // The sheet's key 1 holds the range, and the single weapon slot below has RangeLv 1, so the
    // lookup ends at kRange.
    tables->UpdateFile("무기업그레이드 - 시트1.1", "key\t범위\n1\t" + std::to_string(kRange) + "\n");
    profile->m_nWeaponCount = 1;
    profile->m_kWeaponSlot = {ZRStruct::WEAPONSLOT{}};
    profile->m_kWeaponSlot[0].RangeLv = 1;
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& t) { toasts.push_back(t); };
    dlg->m_gAutoCamera = SceneObject::create("AutoCamera", &dlg->object());
    for (int i = 0; i < 4; ++i) dlg->m_gCameras.emplace_back(SceneObject::create("View", dlg->m_gAutoCamera.get()));
    // One mark for each step that can be bought, so the number of lit marks can be compared with
    // the step count.
    for (int i = 0; i < GardDlg::kMaxStep; ++i) {
      dlg->m_gBombview.emplace_back(SceneObject::create("BombMark", &dlg->object()));
      dlg->m_gTimeview.emplace_back(SceneObject::create("TimeMark", &dlg->object()));
    }
    dlg->m_kTicketCount = &Label("Price");
    dlg->m_kNowBombText = &Label("NowBomb");
    dlg->m_kNexBombtext = &Label("NextBomb");
    dlg->m_kNowTimeText = &Label("NowTime");
    dlg->m_kNexTimetext = &Label("NextTime");
    Wallet(100);
    h.step();
  }
  ~Gard() override {
    ZRGlobal::g_kServices.ShowNotice = nullptr;
    ZRGlobal::g_nBombMul = 1;
    ZRGlobal::g_nSpeedMul = 1;
    engine::Time::setTimeScale(1.0f);
    engine::Time::setFixedDelta(0.02f);
    BaseUI::g_kOpenList.clear();
  }

  template <class T>
  T& Make(const char* name) {
    return SceneObject::create(name, root.get())->addComponent<T>();
  }
  engine::ui::Text& Label(const char* name) {
    return SceneObject::create(name, &dlg->object())->addComponent<engine::ui::Text>();
  }
  // Tickets are the first entry of the wallet; the other currencies stay at 0.
  void Wallet(int nTickets) {
    const Json coins = Json::array({nTickets, 0, 0, 0});
    wallet->SetData(&coins);
  }
  void Show() {
    dlg->Show("자동 블록 캐기를 종료하시겠습니까?", [this] { ++closes; });
  }
  // Three frames let the request out, and clearing the wire means the next call sees new requests
  // only.
  std::vector<Json> Spends() {
    h.step(3);
    std::vector<Json> got = SentTo(*wire, "./file/UseCoin");
    wire->sent.clear();
    return got;
  }
  // The answer sets the tickets to 50 whatever was paid. That covers the dearest blast step, 7
  // tickets, so a run of purchases never falls short.
  void Reply(const Json& request, const std::string& szResult) {
    link->OnReceive(
        Frame(Json{{"Func", request["Func"]}, {"Result", szResult}, {"Coins", Json::array({50, 0, 0, 0})}}));
    h.step(2);
  }
  // One press answered "ok"; the price it asked, or 0 when nothing was sent.
  int Buy(void (GardDlg::*press)()) {
    (dlg->*press)();
    const std::vector<Json> spends = Spends();
    // Two requests for one press also give 0, so a doubled purchase shows up as a wrong price.
    if (spends.size() != 1u) return 0;
    EXPECT_EQ(spends[0]["num1"], ZREnum::ToInt(ZREnum::COIN::TICKET));
    Reply(spends[0], "ok");
    // Coin1 carries the spend as a negative number; the sign is turned to give the price.
    return -spends[0]["Coin1"].get<int>();
  }
  // Counts the marks switched on themselves, whatever the state of their parents.
  int Shown(const std::vector<Ref<SceneObject>>& marks) const {
    int n = 0;
    for (const auto& m : marks) n += m->activeSelf() ? 1 : 0;
    return n;
  }
};

// The price is the count of steps already bought plus one: count 0 costs 1 and count 7 costs 8.
// Outside 0 to 7 it is 1, as the last two entries check with 8 and -1.
TEST_F(Gard, ThePriceRuleOfTheBlastSteps) {
  const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 1};
  const int counts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(GardDlg::GetTicketCount(counts[i]), expected[i]) << counts[i];
}

TEST_F(Gard, ShowCyclesTheFourCameraViewsEveryEightSeconds) {
  Show();
  ASSERT_TRUE(dlg->IsShow());
  EXPECT_TRUE(dlg->m_gAutoCamera->activeSelf());
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    // Stays -1 if no view is active, which then fails the comparison of the whole sequence.
    int view = -1;
    for (int v = 0; v < 4; ++v) {
      if (dlg->m_gCameras[static_cast<std::size_t>(v)]->activeSelf()) {
        EXPECT_EQ(view, -1) << "one view at a time";
        view = v;
      }
    }
    seen.push_back(view);
    // Time moves after the reading, so the first entry is the view at the moment of opening; the
    // fifth, 32 seconds in, is view 0 again.
    h.stepSeconds(8.0f);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

// The prices 1 to 7 add up to 28, and seven doublings give a multiplier of 128. The range shown
// grows with it, from 6 to 12 after the first step and to 768 after the last.
TEST_F(Gard, SevenBlastStepsCostTwentyEightTicketsAndEndAtOneHundredTwentyEight) {
  Show();
  EXPECT_EQ(dlg->m_kTicketCount->text(), "1");
  EXPECT_EQ(dlg->m_kNowBombText->text(), std::to_string(kRange));
  EXPECT_EQ(dlg->m_kNexBombtext->text(), std::to_string(2 * kRange));
  int total = 0;
  for (int step = 1; step <= GardDlg::kMaxStep; ++step) {
    SCOPED_TRACE(step);
    total += Buy(&GardDlg::OnBomb);
    EXPECT_EQ(ZRGlobal::g_nBombMul, 1 << step);
    EXPECT_EQ(dlg->m_bBombCount, step);
    EXPECT_EQ(Shown(dlg->m_gBombview), step);
    EXPECT_EQ(dlg->m_kNowBombText->text(), std::to_string(kRange << step));
    // The last step has no successor: its labels are checked after the loop, where the next range
    // reads MAX and the price is empty.
    if (step < GardDlg::kMaxStep) {
      EXPECT_EQ(dlg->m_kTicketCount->text(), std::to_string(step + 1));
      EXPECT_EQ(dlg->m_kNexBombtext->text(), std::to_string(kRange << (step + 1)));
    }
  }
  EXPECT_EQ(total, 28);
  EXPECT_EQ(ZRGlobal::g_nBombMul, 128);
  EXPECT_EQ(dlg->m_kNexBombtext->text(), "MAX");
  EXPECT_EQ(dlg->m_kTicketCount->text(), "");
  // The open list gains one entry of 305 per blast step bought; the speed steps add 306 in the
  // same way.
  EXPECT_EQ(std::count(BaseUI::g_kOpenList.begin(), BaseUI::g_kOpenList.end(), 305), 7);

  // The eighth press toasts once; later presses are ignored.
  dlg->OnBomb();
  dlg->OnBomb();
  EXPECT_EQ(toasts, (std::vector<std::string>{"최대 범위입니다!"}));
  EXPECT_TRUE(Spends().empty());
  EXPECT_EQ(ZRGlobal::g_nBombMul, 128);
}

// The first step jumps from normal speed to 4, and each later one adds 1, up to 10 at the seventh.
// The labels count levels instead, so level 2 stands for a scale of 4.
TEST_F(Gard, SpeedStepsSetTheTimeScaleAndTheFixedStep) {
  Show();
  EXPECT_EQ(dlg->m_kNowTimeText->text(), "1");
  EXPECT_EQ(dlg->m_kNexTimetext->text(), "2");
  struct Step {
    float fScale;
    const char* szNow;
    const char* szNext;
  };
  const Step steps[] = {{4, "2", "3"}, {5, "3", "4"}, {6, "4", "5"},   {7, "5", "6"},
                        {8, "6", "7"}, {9, "7", "8"}, {10, "8", "MAX"}};
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++n);
    // A speed step costs one ticket at any level, unlike the rising blast price.
    EXPECT_EQ(Buy(&GardDlg::OnTime), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), s.fScale);
    // The fixed step grows by the same factor as the scale: 0.08 at scale 4 and 0.2 at scale 10.
    EXPECT_FLOAT_EQ(engine::Time::fixedDelta(), s.fScale * 0.02f);
    EXPECT_EQ(dlg->m_kNowTimeText->text(), s.szNow);
    EXPECT_EQ(dlg->m_kNexTimetext->text(), s.szNext);
    EXPECT_EQ(Shown(dlg->m_gTimeview), n);
  }
  EXPECT_EQ(std::count(BaseUI::g_kOpenList.begin(), BaseUI::g_kOpenList.end(), 306), 7);
  dlg->OnTime();
  EXPECT_EQ(toasts, (std::vector<std::string>{"최대 범위입니다!"}));
  EXPECT_TRUE(Spends().empty());

  // The close restores normal speed and zeroes the counts, then runs its action.
  dlg->Close();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDelta(), 0.02f);
  EXPECT_EQ(dlg->m_bTimeCount, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(dlg->m_gAutoCamera->activeSelf());
}

// Odd values are set before the overlay opens to show that Close writes 1 and 0.02 outright and
// does not bring back what it found.
TEST_F(Gard, TheCloseRestoresNormalSpeedWithNoStepBought) {
  engine::Time::setTimeScale(3.0f);
  engine::Time::setFixedDelta(0.05f);
  Show();
  dlg->Close();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDelta(), 0.02f);
  EXPECT_EQ(closes, 1);
}

TEST_F(Gard, TwoQuickPressesSendOneRequestAndARefusalKeepsTheButtonWaitingUntilTheNextShow) {
  Show();
  // The waiting mark is kept per button: the speed button still sends its request after the blast
  // button is stuck on a refused one.
  for (void (GardDlg::*press)() : {&GardDlg::OnBomb, &GardDlg::OnTime}) {
    (dlg->*press)();
    (dlg->*press)();
    std::vector<Json> spends = Spends();
    ASSERT_EQ(spends.size(), 1u);
    Reply(spends[0], "fail");
    (dlg->*press)();
    EXPECT_TRUE(Spends().empty()) << "the refused purchase stays pending";
  }
  // A refusal leaves both boosts at their normal values, even though its reply carried a coin
  // array.
  EXPECT_EQ(ZRGlobal::g_nBombMul, 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  // Too few tickets: the wallet's toast, nothing sent, the mark stays too.
  dlg->Close();
  Wallet(0);
  Show();
  dlg->OnBomb();
  // The second press adds no second toast: the first one set the waiting mark although it sent
  // nothing.
  dlg->OnBomb();
  EXPECT_EQ(toasts, (std::vector<std::string>{"입장권이 모자랍니다"}));
  EXPECT_TRUE(Spends().empty());
  // Shown again, the buttons take presses again.
  Wallet(100);
  // The overlay is still open from the Show before, so it is Show itself, not a Close, that frees
  // both buttons.
  Show();
  // Still the first step's price, as the refused and unpaid presses counted no step.
  EXPECT_EQ(Buy(&GardDlg::OnBomb), 1);
  EXPECT_EQ(Buy(&GardDlg::OnTime), 1);
}

// OnClick merely puts the question; the overlay and its action wait until OK is pressed in the
// box.
TEST_F(Gard, TheExitAsksFirstAndItsOkClosesTheOverlayRunningTheAction) {
  Show();
  dlg->OnClick();
  ASSERT_TRUE(box->IsShow());
  EXPECT_EQ(closes, 0);
  box->Click_OK();
  EXPECT_FALSE(dlg->IsShow());
  EXPECT_EQ(closes, 1);
}

// Drives the overlay through the functions the stage page holds in GamePlay::g_kServices.
// CloseGard must do the same clean-up as Close but drop the action given at opening.
TEST_F(Gard, ThePageOpensTheOverlayAndClosesItWithoutTheExitAction) {
  ASSERT_TRUE(GamePlay::g_kServices.ShowGard);
  ASSERT_TRUE(GamePlay::g_kServices.CloseGard);
  GamePlay::g_kServices.ShowGard("question", [this] { ++closes; });
  EXPECT_TRUE(dlg->IsShow());
  EXPECT_EQ(dlg->m_szMessage, "question");
  // Buying one step raises the time scale to 4, so the final check proves that this way of closing
  // restores it too.
  EXPECT_EQ(Buy(&GardDlg::OnTime), 1);
  GamePlay::g_kServices.CloseGard();
  EXPECT_FALSE(dlg->IsShow());
  EXPECT_EQ(closes, 0) << "the page leaves the stage by itself";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
