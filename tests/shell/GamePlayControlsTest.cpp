// The play page's in-stage controls on the stepped clock, the server link on the test transport:
// the shot's cool-down, the locked target's vibration and the damage tip, the bomb slot's list
// and throws, the camera slider, and the paid helps bought through the purchase box (time
// extension, repair, invincibility, homing) and the free automatic mining.
#include "shell/GamePlay.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "blockworld/register_types.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/AskBuydlg.hpp"
#include "shell/register_types.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "ui/register_types.hpp"
#include "world/controls/ZRRotateCtrl.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/BombSlot.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/ship/ZRItemObject.hpp"
#include "world/weapons/ShootCursor.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using WTYPE = GamePlay::WTYPE;
using CB = GamePlay::CBFunction;

// These tests press the play page's controls and watch the hero, the dialogs and the messages sent
// to the server. The fixture builds the managers, ship, page and popups by hand and puts a fake
// transport under the socket link. A paid help runs in a fixed order: the press opens the box,
// buying sends a wallet request that Spends collects, and the effect comes only after Reply feeds
// an "ok" back. Several settings and hooks are static, so the destructor must put them back for
// the next test.
constexpr int kTicket = ZREnum::ToInt(ZREnum::COIN::TICKET);
constexpr int kGem = ZREnum::ToInt(ZREnum::COIN::GEM);

// Members are initialised in the order they are declared, and that order matters. The harness
// comes first because the objects need its registered types, the saved statics are copied before
// the constructor body overwrites them, and root precedes the managers because Make hangs them
// under it.
struct Controls : ::testing::Test {
  static engine::test::HarnessOptions Options() {
    engine::test::HarnessOptions options;
    options.registrations = {foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes,  net::registerTypes,        ui::registerTypes,
                             shell::registerTypes};
    // At 0.05 s a frame, the 0.4 s cool-down lasts eight frames and a half-second wait ten.
    options.frameDelta = 0.05f;
    return options;
  }

  engine::test::Harness h{Options()};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  const GamePlay::Services savedDialogs = GamePlay::g_kServices;
  const float savedCool = ZRGlobal::COOLTIME;
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRArrayManager* data = &Make<ZRArrayManager>("Array");
  ZRDebugManager* debug = &Make<ZRDebugManager>("ZRDebugManager");
  ZRHeroManager* profile = &Make<ZRHeroManager>("ZRHeroManager");
  ZRCoinManager* wallet = &Make<ZRCoinManager>("ZRCoinManager");
  ZRInvenManager* inven = &Make<ZRInvenManager>("ZRInvenManager");
  ZRSocketManager* link = &Make<ZRSocketManager>("ZRSocketManager");
  ZRHero* hero = nullptr;
  ZRPower* power = nullptr;
  GamePlay* page = nullptr;
  AskBuydlg* box = nullptr;
  NoticeMessage* toast = nullptr;
  TipMessageDlg* tip = nullptr;
  engine::ui::Image* coolFill = nullptr;
  engine::ui::Image* musukFill = nullptr;
  Ref<SceneObject> musukBar, selectShoot, shootMark, autoButton, target;
  // What the page reports through its services is recorded here: quest updates as pairs, overlay
  // messages as text, and the overlay's latest exit callback.
  std::vector<std::pair<int, int>> quests;
  std::vector<std::string> gards;
  CB gardClose;

  // Objects are joined by assigning the fields directly, and the link is marked as logged in, so
  // no login exchange has to be played before requests can be tested.
  Controls() {
    Make<ZRResourceManager>("Resources");
    link->SetTransport(wire);
    link->m_bLogined = true;
    Ref<SceneObject> ship = SceneObject::create("Hero");
    hero = &ship->addComponent<ZRHero>();
    power = &ship->addComponent<ZRPower>();
    power->m_nHp = 100;
    // Health starts full at 100, so the repair test has to lower it before a repair can show.
    power->SetHP(100);
    hero->KPower(power);
    hero->m_nID = 7;
    profile->m_gHero = hero;
    profile->m_kWeaponSlot = {ZRStruct::WEAPONSLOT{}};
    // Level 2 keeps the damage tip quiet, since it appears at level 1 in a war stage; the tip test
    // sets its own level.
    profile->m_kWeaponSlot[0].DamageLv = 2;

    Ref<SceneObject> o = SceneObject::create("GamePlay");
    page = &o->addComponent<GamePlay>();
    coolFill = &SceneObject::create("CoolTime", o.get())->addComponent<engine::ui::Image>();
    musukBar = SceneObject::create("MusukBar", o.get());
    musukFill = &SceneObject::create("MusukTime", musukBar.get())->addComponent<engine::ui::Image>();
    selectShoot = SceneObject::create("SelectShoot", o.get());
    shootMark = SceneObject::create("ShootImage", o.get());
    autoButton = SceneObject::create("Auto", o.get());
    target = SceneObject::create("CameraTarget", o.get());
    page->m_CoolTime = coolFill;
    page->m_gMusukbar = musukBar;
    page->m_MusukTime = musukFill;
    page->m_gSelectShoot = selectShoot;
    page->m_kShootImage = shootMark;
    page->m_gAutoObject = autoButton;
    page->m_gTarget = target;
    page->m_gShoot = SceneObject::create("Shoot", o.get());

    Ref<SceneObject> ui = SceneObject::create("UI Root");
    box = &SceneObject::create("AskBuydlg", ui.get())->addComponent<AskBuydlg>();
    box->m_ktitle = &SceneObject::create("Title", &box->object())->addComponent<engine::ui::Text>();
    box->m_kMessage = &SceneObject::create("Message", &box->object())->addComponent<engine::ui::Text>();
    toast = &SceneObject::create("NoticeMessage", ui.get())->addComponent<NoticeMessage>();
    toast->m_Message = &SceneObject::create("Text", &toast->object())->addComponent<engine::ui::Text>();
    tip = &SceneObject::create("TipMessageDlg", ui.get())->addComponent<TipMessageDlg>();
    tip->m_Message = &SceneObject::create("Text", &tip->object())->addComponent<engine::ui::Text>();

    // A reference, so the assignments change the page's static services themselves. Some of the
    // callbacks capture this fixture and must not outlive it.
    GamePlay::Services& s = GamePlay::g_kServices;
    s.CheckUpdateData = [this](int q, int a) { quests.emplace_back(q, a); };
    s.ShowGard = [this](const std::string& szMessage, CB kClose) {
      gards.push_back(szMessage);
      // The callback is kept rather than run, so that a test chooses the moment when the player
      // leaves.
      gardClose = std::move(kClose);
    };
    s.CloseGard = [] {};
    s.CloseInventory = [] {};
    s.RefreshInventory = [] {};
    s.ShowTempInven = [] {};
    // Stands in for the end dialog by finishing at once: the callback, if there is one, runs
    // inside the call.
    s.ShowParmingEnd = [](CB c) {
      if (c) c();
    };
    ZRGlobal::COOLTIME = 0.4f;
    // Ten of each covers the prices charged in these tests, 1 ticket or 5 gems. Tests of a short
    // wallet call this again with less.
    Wallet(10, 10);
    h.step();
  }
  // The body runs before the members are destroyed, so the saved values are still there to
  // restore. The open list is emptied because Logged counts in it and an entry left behind would
  // add to the next test's result.
  ~Controls() override {
    GamePlay::g_kServices = savedDialogs;
    ZRGlobal::COOLTIME = savedCool;
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_bVibration = false;
    BaseUI::g_kOpenList.clear();
  }

  template <class T>
  T& Make(const char* name) {
    return SceneObject::create(name, root.get())->addComponent<T>();
  }
  void Wallet(int nTickets, int nGems) {
    // The position in the array names the coin: tickets are at index 0 and gems at index 2. Reply
    // builds its totals in the same layout.
    const Json coins = Json::array({nTickets, 0, nGems, 0});
    wallet->SetData(&coins);
  }
  // The wallet requests sent since the last call.
  std::vector<Json> Spends() {
    // Requests are read from the transport only after a few frames, so a test may call this
    // straight after a press.
    h.step(3);
    std::vector<Json> got = SentTo(*wire, "./file/UseCoin");
    // This clears the whole record, not just the wallet requests. A test that wants messages to
    // another address must read them before this call or step and collect them afterwards.
    wire->sent.clear();
    return got;
  }
  void Reply(const Json& request, const std::string& szResult, int nTickets = 9) {
    // The request's own Func is sent back with the result. Coins holds the new totals, not a
    // difference: the default of 9 is the starting 10 less one ticket, and gems are always given
    // as 10.
    link->OnReceive(
        Frame(Json{{"Func", request["Func"]}, {"Result", szResult}, {"Coins", Json::array({nTickets, 0, 10, 0})}}));
    h.step(2);
  }
  // The toast shown now, closed for the next one.
  std::string TakeToast() {
    // An empty result means that no toast was showing. Closing it afterwards keeps an old message
    // from passing as the next one.
    std::string sz = toast->IsShow() ? toast->m_Message->text() : std::string();
    toast->Close();
    return sz;
  }
  int Logged(int nCode) const {
    // Counts repeats as well, so a test can tell a help used twice from one used once.
    return static_cast<int>(std::count(BaseUI::g_kOpenList.begin(), BaseUI::g_kOpenList.end(), nCode));
  }
  // A weapon part, so that the ship can drop bombs.
  void ArmShip() {
    ZRItemObject& part = SceneObject::create("Weapon", &hero->object())->addComponent<ZRItemObject>();
    hero->m_kWeapon.emplace_back(&part);
  }
  void BombItems(std::initializer_list<int> items) {
    // Items are looked up by using the id as the index, so the table has to be longer than the
    // highest id passed in; 400 leaves room for 305.
    data->m_kGItemdata.resize(400);
    for (int id : items) {
      data->m_kGItemdata[static_cast<std::size_t>(id)].nID = id;
      data->m_kGItemdata[static_cast<std::size_t>(id)].type = "폭탄";
    }
  }
};

TEST_F(Controls, TwoTapsWithinTheCoolTimeFireOnceAndTheFillRunsDown) {
  // Half a second is longer than the 0.4 s cool-down, so nothing can hold back the first tap.
  h.stepSeconds(0.5f);
  // The tap goes in through the rotate control's service, which also checks that the page has
  // hooked itself to it.
  ZRRotateCtrl::g_kServices.ShootClickTarget({10, 60, 10});
  EXPECT_EQ(hero->m_nShootCount, 1);
  EXPECT_FLOAT_EQ(coolFill->fillAmount, 1.0f);
  EXPECT_TRUE(page->IsCooltime());
  h.stepSeconds(0.2f);
  ZRRotateCtrl::g_kServices.ShootClickTarget({10, 60, 10});
  EXPECT_EQ(hero->m_nShootCount, 1) << "dropped inside the cool-down";
  EXPECT_GT(coolFill->fillAmount, 0.0f);
  // This is 0.45 s after the shot but only 0.25 s after the dropped tap. An empty fill therefore
  // shows that a dropped tap does not start the cool-down again.
  h.stepSeconds(0.25f);
  EXPECT_FLOAT_EQ(coolFill->fillAmount, 0.0f);
  page->OnShootClick();
  EXPECT_EQ(hero->m_nShootCount, 2);
}

// Both conditions are needed: the first case has them both, and each of the others takes one away.
// The shot itself is fired in all three.
TEST_F(Controls, ALockedTargetVibratesOnlyWithVibrationOn) {
  ShootCursor& cursor = Make<ShootCursor>("ShootCursor");
  ZRObject& enemy = SceneObject::create("Enemy")->addComponent<ZRObject>();
  struct Case {
    bool bVibration;
    bool bLocked;
    std::size_t vibrations;
  };
  for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "vibration " << c.bVibration << " locked " << c.bLocked);
    ZRGlobal::g_bVibration = c.bVibration;
    cursor.m_gTarget = c.bLocked ? Ref<ZRObject>(&enemy) : Ref<ZRObject>();
    // The device's log keeps growing, so it is emptied for each case to make the expected size
    // exact.
    h.rt.device().clearVibrationLog();
    // Waits out the cool-down left by the previous case; without this the shot would be dropped
    // and the count would not rise.
    h.stepSeconds(0.5f);
    const int before = hero->m_nShootCount;
    page->ShootClickTarget({1, 2, 3});
    EXPECT_EQ(hero->m_nShootCount, before + 1);
    const auto& log = h.rt.device().vibrationLog();
    // An assertion that stops the test, because the entry at index 0 is read next.
    ASSERT_EQ(log.size(), c.vibrations);
    if (!log.empty()) {
      EXPECT_FALSE(log[0].cancel);
      EXPECT_EQ(log[0].millis, 100);
    }
  }
}

TEST_F(Controls, TheDamageTipFollowsAShotAtDamageLevelOneInAWarStage) {
  struct Case {
    int nLevel;
    WTYPE mode;
    bool bTip;
  };
  for (const Case c : {Case{1, WTYPE::WAR, true}, Case{2, WTYPE::WAR, false}, Case{1, WTYPE::PARMING, false},
                       Case{1, WTYPE::MULTI, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.nLevel << " mode " << static_cast<int>(c.mode));
    // A tip left open by an earlier case would make the cases that expect none fail.
    tip->Close();
    profile->m_kWeaponSlot[0].DamageLv = c.nLevel;
    page->m_nWType = c.mode;
    h.stepSeconds(0.5f);
    page->ShootClickTarget({1, 2, 3});
    EXPECT_EQ(tip->IsShow(), c.bTip);
    if (c.bTip) {
      EXPECT_EQ(tip->m_Message->text(), "무기의 공격력을 늘려보세요~");
    }
  }
}

// The slot offers the bomb with the higher id, 305, although 301 is held too. While the slot is
// selected a tap uses up one 305; once shooting is selected again a tap fires and leaves the bombs
// alone.
TEST_F(Controls, TheBombSlotShowsTheHighestBombAndATapWithItSelectedThrowsIt) {
  BombItems({301, 305});
  ArmShip();
  BombSlot& slot = SceneObject::create("Bomb", &page->object())->addComponent<BombSlot>();
  slot.m_gSelect = SceneObject::create("Select", &slot.object());
  slot.m_kBombCount = &SceneObject::create("Count", &slot.object())->addComponent<engine::ui::Text>();
  page->m_gBomb = &slot;
  page->UpdateBomb();
  EXPECT_FALSE(slot.object().activeSelf()) << "no bomb held: hidden";
  inven->AddItem(301, 2, 0);
  inven->AddItem(305, 3, 0);
  // Stage entries make UpdateInven the inventory hook.
  inven->CBUpdateEvent = [this] { page->UpdateInven(); };
  // The items were added before the inventory hook was set, so this first refresh is called by
  // hand.
  page->UpdateInven();
  ASSERT_NE(slot.m_kItem, nullptr);
  EXPECT_EQ(slot.m_kItem->NItem(), 305);
  EXPECT_EQ(slot.m_kBombCount->text(), "3");

  // The slot's own select button picks it; shooting is no longer selected.
  slot.OnSelectClick();
  // Without an argument NSelectBomb returns the selected slot's number; with one it sets the
  // selection, and -1 goes back to shooting.
  EXPECT_EQ(page->NSelectBomb(), slot.m_nNumber);
  EXPECT_FALSE(selectShoot->activeSelf());
  EXPECT_TRUE(slot.m_gSelect->activeSelf());
  h.stepSeconds(0.5f);
  ZRRotateCtrl::g_kServices.ShootClickTarget({20, 60, 20});
  EXPECT_EQ(hero->m_nShootCount, 0) << "a throw, not a shot";
  // One of the three 305s is gone while both 301s remain, so the bomb shown in the slot is the one
  // thrown.
  EXPECT_EQ(inven->GetItemTotalCount(305), 2);
  EXPECT_EQ(inven->GetItemTotalCount(301), 2);
  EXPECT_EQ(slot.m_kBombCount->text(), "2");

  // Back to shooting: the mark pulses and shows, the slot is unselected.
  page->NSelectBomb(-1);
  EXPECT_TRUE(selectShoot->activeSelf());
  EXPECT_FALSE(slot.m_gSelect->activeSelf());
  // The mark is caught in mid-pulse at 0.2 s, above 1.5 times its size, and is back to 1 by 0.6 s.
  // Those 0.6 s also outlast the throw's cool-down, so the next tap can fire.
  h.stepSeconds(0.2f);
  EXPECT_GT(shootMark->transform().localScale().x, 1.5f);
  h.stepSeconds(0.4f);
  EXPECT_FLOAT_EQ(shootMark->transform().localScale().x, 1.0f);
  ZRRotateCtrl::g_kServices.ShootClickTarget({20, 60, 20});
  EXPECT_EQ(hero->m_nShootCount, 1);
  EXPECT_EQ(inven->GetItemTotalCount(305), 2);
}

TEST_F(Controls, TheCameraSliderStoresItsValueAndMovesTheTarget) {
  engine::ui::Slider& slider = SceneObject::create("Slider", &page->object())->addComponent<engine::ui::Slider>();
  page->m_kSlier = &slider;
  page->m_fMax = 30.0f;
  slider.value = 0.5f;
  page->OnCtrlValue();
  h.step(3);
  // The fallback of -1 lies outside what the slider was set to, so a value that was never stored
  // cannot pass for 0.5.
  EXPECT_FLOAT_EQ(h.rt.preferences().getFloat("CameraCtrl", -1.0f), 0.5f);
  // The distance is the slider's value times m_fMax: 0.5 * 30 = 15.
  EXPECT_FLOAT_EQ(target->transform().localPosition().z, 15.0f);
}

// m_nTimeExtend decides the path: at 0 the press opens the box, above 0 it sends the charge
// without asking. With a start of 100, war and mining go to 400 and then 440, and the multi mode
// to 130 and then 160.
TEST_F(Controls, TheTimeExtensionOffersTheBoxFirstThenChargesATicketAtOnce) {
  struct Case {
    WTYPE mode;
    int nFirst, nLater;
  };
  for (const Case c : {Case{WTYPE::WAR, 300, 40}, Case{WTYPE::PARMING, 300, 40}, Case{WTYPE::MULTI, 30, 30}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    page->m_nWType = c.mode;
    // The page is shared by all the cases, so the press count, the time limit and the log have to
    // be reset or the second case would skip the box.
    page->m_nTimeExtend = 0;
    page->m_nMaxTime = 100;
    BaseUI::g_kOpenList.clear();

    page->OnTimeExtend();
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(box->m_ktitle->text(), "시간연장");
    EXPECT_EQ(box->m_kMessage->text(), std::to_string(c.nFirst) + "초가 늘어납니다");
    EXPECT_TRUE(Spends().empty()) << "the box asks first";
    box->OnADBuy();
    EXPECT_FALSE(box->IsShow()) << "closed before the reply";
    std::vector<Json> spends = Spends();
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0]["num1"], kTicket);
    // A charge is sent as a negative amount, here one ticket.
    EXPECT_EQ(spends[0]["Coin1"], -1);
    EXPECT_EQ(page->m_nMaxTime, 100) << "nothing before the server's ok";
    Reply(spends[0], "ok");
    EXPECT_EQ(page->m_nMaxTime, 100 + c.nFirst);
    EXPECT_EQ(TakeToast(), std::to_string(c.nFirst) + "초가 늘어났습니다!");
    EXPECT_EQ(Logged(303), 1);

    page->OnTimeExtend();
    // No box on the second press; the request is already on its way and the time again waits for
    // the reply.
    EXPECT_FALSE(box->IsShow());
    spends = Spends();
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0]["Coin1"], -1);
    Reply(spends[0], "ok");
    EXPECT_EQ(page->m_nMaxTime, 100 + c.nFirst + c.nLater);
    EXPECT_EQ(TakeToast(), std::to_string(c.nLater) + "초가 늘어났습니다!");
    EXPECT_EQ(Logged(303), 2);
    EXPECT_EQ(page->m_nTimeExtend, 2);
  }
}

// The press counts when the box opens, not when something is bought. After a dismissed box the
// next press therefore charges at once, without the box.
TEST_F(Controls, ADismissedFirstBoxCountsAsAPressAndARefusedSpendChangesNothing) {
  page->m_nWType = WTYPE::WAR;
  page->m_nMaxTime = 100;
  page->OnTimeExtend();
  box->Close();
  EXPECT_TRUE(Spends().empty());
  page->OnTimeExtend();
  std::vector<Json> spends = Spends();
  ASSERT_EQ(spends.size(), 1u);
  Reply(spends[0], "fail");
  EXPECT_EQ(page->m_nMaxTime, 100);
  EXPECT_EQ(Logged(303), 0);
  // The refused reply carried a total of 9 tickets. The wallet still holding 10 shows that totals
  // are taken only from an accepted reply.
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::TICKET), 10) << "the wallet takes no refused reply";
}

TEST_F(Controls, AShortWalletToastsAndSendsNothing) {
  // No tickets, and 4 gems against a repair price of 5, so both ways of paying fall short.
  Wallet(0, 4);
  page->OnRepair();
  box->OnADBuy();
  EXPECT_EQ(TakeToast(), "입장권이 모자랍니다");
  page->OnRepair();
  box->OnGemBuy();
  EXPECT_EQ(TakeToast(), "보석이 모자랍니다.");
  // Set as if the box had been offered before, which sends the press down the direct path; that
  // path has to check the wallet as well.
  page->m_nTimeExtend = 1;
  page->OnTimeExtend();
  EXPECT_EQ(TakeToast(), "입장권이 모자랍니다");
  EXPECT_TRUE(Spends().empty());
  EXPECT_TRUE(wire->sent.empty());
}

// Each row gives the press, the box title, the coin to pay with, the log code and a check of the
// effect. The check must be false after the request is sent and true after the server's answer.
TEST_F(Controls, RepairAndHomingTakeEffectOnTheServersOk) {
  struct Case {
    const char* szName;
    std::function<void()> press;
    const char* szTitle;
    bool bGems;
    int nCode;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"repair", [&] { page->OnRepair(); }, "수리", false, 301, [&] { return hero->GetHP() == hero->GetMaxHP(); }},
      {"homing", [&] { page->OnYudotan(); }, "유도탄", true, 302, [&] { return hero->m_bYudotan; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    // Both effects are undone before the press, so that a check which comes out true can only be
    // due to this purchase.
    power->SetHP(10);
    hero->m_bYudotan = false;
    c.press();
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(box->m_ktitle->text(), c.szTitle);
    if (c.bGems) {
      box->OnGemBuy();
    } else {
      box->OnADBuy();
    }
    std::vector<Json> spends = Spends();
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0]["num1"], c.bGems ? kGem : kTicket);
    // The price depends on the button: 5 gems or 1 ticket.
    EXPECT_EQ(spends[0]["Coin1"], c.bGems ? -5 : -1);
    EXPECT_FALSE(c.done());
    // 3 is not what a local subtraction would give, since 10 less 1 is 9. Finding 3 in the wallet
    // afterwards shows that it takes the server's total.
    Reply(spends[0], "ok", 3);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(Logged(c.nCode), 1);
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::TICKET), 3);
  }
}

// The first pass is single play and must send nothing to the world; the second must announce both
// the start and the end. In each pass the effect has to run out completely, because a press while
// it is on does nothing.
TEST_F(Controls, InvincibilityLastsThirtySecondsAndIsAnnouncedOnlyInTheWorld) {
  for (const bool bWorld : {false, true}) {
    SCOPED_TRACE(bWorld ? "world" : "single play");
    ZRGlobal::g_bSingleGame = !bWorld;
    debug->m_bMusuk = false;
    page->OnMusuk();
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(box->m_kMessage->text(), "30초 동안 무적 상태가 됩니다.");
    box->OnADBuy();
    std::vector<Json> spends = Spends();
    ASSERT_EQ(spends.size(), 1u);
    Reply(spends[0], "ok");
    EXPECT_TRUE(debug->m_bMusuk);
    EXPECT_TRUE(musukBar->activeSelf());
    // The log is not cleared between the passes, so the second purchase brings the count to 2.
    EXPECT_EQ(Logged(501), bWorld ? 2 : 1);
    h.step(3);
    std::vector<Json> world = SentTo(*wire, "./file/WorldManager");
    wire->sent.clear();
    ASSERT_EQ(world.size(), bWorld ? 1u : 0u);
    if (bWorld) {
      EXPECT_EQ(world[0]["Musuk"], true);
    }

    // Bought again while on: the button does nothing.
    page->OnMusuk();
    EXPECT_FALSE(box->IsShow());

    // Five frames, 0.25 s, have gone by since the reply, so this stops near 15.25 s, about
    // halfway, where the bar must be neither full nor empty. The next wait ends near 30.45 s, just
    // past the thirty seconds.
    h.stepSeconds(15.0f);
    EXPECT_TRUE(debug->m_bMusuk);
    EXPECT_GT(musukFill->fillAmount, 0.0f);
    EXPECT_LT(musukFill->fillAmount, 1.0f);
    h.stepSeconds(15.2f);
    EXPECT_FALSE(debug->m_bMusuk);
    EXPECT_FALSE(musukBar->activeSelf());
    EXPECT_FLOAT_EQ(musukFill->fillAmount, 0.0f);
    h.step(3);
    world = SentTo(*wire, "./file/WorldManager");
    // Emptied so that the start message of the next pass is counted alone.
    wire->sent.clear();
    ASSERT_EQ(world.size(), bWorld ? 1u : 0u);
    if (bWorld) {
      EXPECT_EQ(world[0]["Musuk"], false);
    }
  }
}

// The first press turns mining on, hides the button, reports the quest and puts up the overlay. A
// second press must repeat none of this, which the unchanged sizes of the two records show.
TEST_F(Controls, AutomaticMiningStartsOnceWithItsOverlayWhoseExitLeavesTheStage) {
  page->m_nWType = WTYPE::PARMING;
  page->Open();
  page->OnAuto();
  EXPECT_TRUE(page->m_bAutoPlay);
  EXPECT_FALSE(autoButton->activeSelf());
  EXPECT_EQ(quests, (std::vector<std::pair<int, int>>{{21, 1}}));
  EXPECT_EQ(gards, (std::vector<std::string>{"자동 블록 캐기를 종료하시겠습니까?"}));
  EXPECT_EQ(Logged(304), 1);
  EXPECT_TRUE(Spends().empty()) << "free";
  page->OnAuto();
  EXPECT_EQ(gards.size(), 1u);
  EXPECT_EQ(quests.size(), 1u);

  // Stops the test if the overlay was given no callback, since the next line calls it.
  ASSERT_TRUE(gardClose);
  // Acts as the player confirming the exit: the page closes, automatic play ends and the button
  // comes back for the next stage.
  gardClose();
  EXPECT_FALSE(page->IsShow());
  EXPECT_FALSE(page->m_bAutoPlay);
  EXPECT_TRUE(autoButton->activeSelf());
}

}  // namespace
