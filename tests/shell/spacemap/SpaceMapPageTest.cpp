// The space map page over the galaxy model, the player profile, the wallet and the connection
// manager on a fake TCP client: its selection, its views, the entry and its checks, the
// adverts, the advert removal and the back key. The "GoHome" push on the composed game is in
// GameTitleTest.cpp.

#include <algorithm>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "dialogs/BuyMessageDlg.hpp"
#include "dialogs/register_types.hpp"
#include "engine/scene/scene_manager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/shell/SceneContent.hpp"
#include "dialogs/inventory/ItemHelpDlg.hpp"
#include "engine/net/fake_tcp_client.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/multi/MultiCheckTimer.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/services/ZRCashManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/shell/galaxy/GalaxyFixture.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::net::FakeTcpClient;

// Every planet gets this price in the fixture, and the expected values derive from it: one ticket
// less is too few to enter, and a paid entry sends Coin1 as −2.
constexpr int kTicketPrice = 2;

// Fixture that joins the page to a profile, a wallet and a link whose client is fake. The
// constructor works in a fixed order: the static hooks and the stage data first, then the
// managers, the windows and the page, and at the end the greeting. A test therefore starts with
// the page closed, the link logged in and nothing in the sent list; it drives the page, reads
// requests with Sent() and answers them with Reply().
struct SpaceMapPage : galaxytest::Galaxy {
  // Borrowed: the unique_ptr goes to whoever calls g_MakeClient. It points at the newest client,
  // so after a reconnection the deliveries and Sent() work on the new one.
  FakeTcpClient* tcp = nullptr;
  int made = 0;  // clients made
  ZRHeroManager* profile = nullptr;
  ZRCoinManager* wallet = nullptr;
  ZRSocketManager* link = nullptr;
  GamePlay* play = nullptr;
  Space_Map* map = nullptr;
  Ref<SceneObject> ui;
  std::shared_ptr<engine::services::RecordingAnalytics> analytics =
      std::make_shared<engine::services::RecordingAnalytics>();

  SpaceMapPage() {
    h.rt.services().analytics = analytics;
    // Has to be set before Greet() connects, since that call is what fills tcp. It captures this,
    // so the destructor must clear it.
    ZRSocketManager::g_MakeClient = [this] {
      auto c = std::make_unique<FakeTcpClient>();
      tcp = c.get();
      ++made;
      return c;
    };
    ZRSocketManager::g_GetMyID = [] { return 1001; };
    // Stage n lies on planet (n − 1) / 6 + 1 of solar system (n − 1) / 36 + 1.
    for (int n = 1; n <= 72; ++n) {
      // Stages count from 1 and the list from 0: stage 8 is at index 7 and gets planet 2 of solar
      // system 1, stage 37 is at index 36 and gets planet 7 of solar system 2.
      auto& stage = data->m_kStageDataList[static_cast<std::size_t>(n - 1)];
      stage.m_nPlanetID = (n - 1) / 6 + 1;
      stage.m_nSunID = (n - 1) / 36 + 1;
    }
    // 72 stages at six to a planet make 12 planets; the index here is the planet id less one.
    data->m_kPlanetDataList.resize(12);
    for (auto& planet : data->m_kPlanetDataList) planet.m_nTicket = kTicketPrice;
    profile = &SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
    // Stage 8 is also face index 1 of that planet, so a test that ends on face 0, stage 7, sees a
    // value the profile did not hold at the start.
    profile->m_nStageNumber = 8;  // solar system 1, planet index 1
    wallet = &SceneObject::create("ZRCoinManager", root.get())->addComponent<ZRCoinManager>();
    SetTickets(10);
    link = &SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();

    ui = SceneObject::create("UI Root");
    ui->addComponent<engine::ui::Canvas>();
    for (const char* name : {"NoticeMessage", "MessageBoxDlg", "MessageBoxDlg2"}) AddWindow(name);
    // Unlike the three windows above, the hint is put together by hand, with just the two texts
    // that the tests read.
    ItemHelpDlg& hint = SceneObject::create("ItemHelpDlg", ui.get(), true)->addComponent<ItemHelpDlg>();
    hint.m_kText1 = &SceneObject::create("Text1", &hint.object(), true)->addComponent<engine::ui::Text>();
    hint.m_kText2 = &SceneObject::create("Text2", &hint.object(), true)->addComponent<engine::ui::Text>();
    SceneObject::create("BuyMessageDlg", ui.get(), true)->addComponent<BuyMessageDlg>();
    play = &SceneObject::create("GamePlay", ui.get(), true)->addComponent<GamePlay>();
    Ref<SceneObject> page = SceneObject::create("Space_Map", ui.get(), true);
    map = &page->addComponent<Space_Map>();
    map->m_gTicket = SceneObject::create("Ticket", page.get(), true);
    Settle();
    // Comes last because it also clears the sent list: the first Sent() of a test then holds only
    // what the test caused.
    Greet();
  }
  // The hooks and the mode flags are static and outlive the fixture. Left as they were, the hooks
  // would point into a destroyed object and a war entry would leak its mode into the next test.
  ~SpaceMapPage() override {
    ZRSocketManager::g_MakeClient = nullptr;
    ZRSocketManager::g_GetMyID = nullptr;
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_bWarmode = false;
  }

  // Copies a shipped window template into the harness's content root, loads it from there by its
  // path and builds it under the UI root. It is a void function because a fatal assertion returns
  // from the function it stands in, which a constructor does not allow; on failure only this
  // window is left out.
  void AddWindow(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(ZR_CONTENT_UI) / (name + ".template.json");
    std::filesystem::create_directories(h.contentRoot() / "UI");
    std::filesystem::copy_file(file, h.contentRoot() / "UI" / file.filename(),
                               std::filesystem::copy_options::overwrite_existing);
    std::shared_ptr<engine::Template> templ = h.rt.resources().templ("UI/" + name);
    ASSERT_TRUE(templ) << name;
    engine::instantiate(*templ, ui.get());
  }
  // Takes the link through its opening: Connect() makes the client through the hook, then the
  // connection and the "Connectok" frame are delivered and a frame runs to handle them. The login
  // itself is not played; its flag is set by hand.
  void Greet() {
    link->Connect("game.example");
    ASSERT_NE(tcp, nullptr);
    ASSERT_TRUE(tcp->deliverConnect(true));
    ASSERT_TRUE(tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}})));
    h.step();
    link->m_bLogined = true;
    tcp->clearSent();
  }
  // The wallet takes all its coins as one array, with the tickets first; the other three are set
  // to zero.
  void SetTickets(int n) {
    const Json coins = Json::array({n, 0, 0, 0});
    wallet->SetData(&coins);
  }
  // The requests sent since the last call, after a few frames of sending.
  std::vector<Json> Sent() {
    h.step(3);
    std::vector<Json> out;
    for (const engine::Bytes& f : tcp->sent()) out.push_back(Unframe(f));
    tcp->clearSent();
    return out;
  }
  // A request without a "File" gives an empty string instead of being left out, so the result
  // keeps the length and order of the requests and an unexpected one still breaks a comparison.
  static std::vector<std::string> Files(const std::vector<Json>& docs) {
    std::vector<std::string> out;
    for (const Json& d : docs) out.push_back(d.value("File", std::string()));
    return out;
  }
  // Tests copy "Func" from the request they answer, which is how the reply finds its request.
  void Reply(const Json& doc) {
    ASSERT_TRUE(tcp->deliverReceive(Frame(doc)));
    h.step(2);
  }
  // The page open in a view, its loading over.
  void OpenIn(int view) {
    map->Show(view);
    h.stepSeconds(0.3f);
    ASSERT_TRUE(map->IsShow());
    ASSERT_EQ(map->m_nType(), view);
  }
  // Empty when there is no toast, when it is hidden or when it has no text field, so comparing
  // with "" means that no toast is showing.
  std::string Toast() const {
    const NoticeMessage* toast = NoticeMessage::Instance();
    return toast != nullptr && toast->IsShow() && toast->m_Message ? toast->m_Message->text() : std::string();
  }
  // The list is keyed by the stage number, from 1; a stage that is not in it counts as open.
  void Conquer(int stage) { profile->m_kStageList[stage] = 1; }
};

TEST_F(SpaceMapPage, SelectingAPlanetPicksItsFirstOpenFaceAndASolarSystemThePlayersPlanet) {
  struct Case {
    std::vector<int> conquered;  // stages of planet id 2 (7..12)
    int face;
  };
  // Planet index 1 holds stages 7 to 12, so the face is the first open stage less 7. With 7 and 9
  // conquered, stage 8 is the first gap and gives face 1; with all six conquered there is no gap
  // and the face falls back to 0.
  for (const Case& c : {Case{{}, 0}, Case{{7, 8}, 2}, Case{{7, 9}, 1}, Case{{7, 8, 9, 10, 11, 12}, 0}}) {
    profile->m_kStageList.clear();
    for (int s : c.conquered) Conquer(s);
    map->m_nPlanetNumber(1);
    EXPECT_EQ(map->m_nFaceNumber(), c.face) << c.conquered.size();
  }
  profile->m_kStageList.clear();
  map->m_nSolaID(2);  // not the player's solar system
  EXPECT_EQ(map->m_nSolaID(), 2);
  EXPECT_EQ(map->m_nPlanetNumber(), 0);
  map->m_nSolaID(1);
  EXPECT_EQ(map->m_nPlanetNumber(), 1);
  // Planet index 1 and face 0 give 1 × 6 + 0 + 1 = 7, the first stage of the player's planet and
  // not the player's own stage 8.
  EXPECT_EQ(map->GetStageID(), 7);
}

TEST_F(SpaceMapPage, ShowMinusOneReopensTheLastViewAndShowFourTheMultiplayerPlanet) {
  OpenIn(3);
  // Moves the open page from view 3 to view 2. Show(-1) must then bring back 2: what counts is the
  // view the page was closed in, not the one last passed to Show().
  map->OnSola();
  h.stepSeconds(0.3f);
  map->Close();
  EXPECT_FALSE(map->IsShow());
  map->Show(-1);
  EXPECT_EQ(map->m_nType(), 2);
  EXPECT_EQ(map->m_nMiriType, 2);
  map->Close();
  map->Show(4);
  EXPECT_TRUE(map->IsMulti());
  EXPECT_TRUE(BaseUI::Ask(BaseUI::g_kServices.GetSpaceMapType) == 4);
}

TEST_F(SpaceMapPage, EnterWorksOnceWithinThreeSecondsAndAgainAfterThem) {
  // The ticket spends only: the stage each entry starts plays on and sends its own requests.
  const auto spends = [this] {
    const std::vector<std::string> files = Files(Sent());
    return std::count(files.begin(), files.end(), "./file/UseCoin");
  };
  // The entries fall at 0 s, 0 s again and 2 s, so the first spends and the other two lie within
  // its three seconds. After 1.2 s more the wait is over and the fourth spends again; it counts as
  // 1, not 2, because Sent() empties the list.
  OpenIn(0);
  map->OnEnter();
  map->OnEnter();
  h.stepSeconds(2.0f);
  map->OnEnter();
  EXPECT_EQ(spends(), 1);
  h.stepSeconds(1.2f);
  map->OnEnter();
  EXPECT_EQ(spends(), 1);
}

TEST_F(SpaceMapPage, APlanetOfPriceZeroEntersWithTheZeroToastAndStillSpendsZero) {
  // Index 1 is the planet of the player's stage 8, the one that the page opens on.
  data->m_kPlanetDataList[1].m_nTicket = 0;
  SetTickets(0);
  OpenIn(0);
  map->OnEnter();
  EXPECT_EQ(Toast(), "입장권 0개를 사용합니다.");
  const std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["File"], "./file/UseCoin");
  EXPECT_EQ(sent[0]["num1"], 0);
  EXPECT_EQ(sent[0]["Coin1"], 0);
  // No reply was delivered, so the stage starts without waiting for the server to confirm the
  // spend.
  EXPECT_FALSE(map->IsShow()) << "the stage started";
}

TEST_F(SpaceMapPage, TooFewTicketsShowTheTicketHintAndSendNothing) {
  // One below the price, the largest count that must still be refused.
  SetTickets(kTicketPrice - 1);
  OpenIn(0);
  map->OnEnter();
  ItemHelpDlg* hint = ItemHelpDlg::Instance();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->IsShow());
  EXPECT_EQ(hint->m_kText1->text(), "입장권이 없습니다!");
  EXPECT_EQ(hint->m_kText2->text(), "입장권은 멀티맵에서 구할 수 있습니다!");
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(map->IsShow()) << "no stage started";
}

TEST_F(SpaceMapPage, AConqueredFaceStartsMiningAndAnOpenOneAWarStageWithItsLevelStart) {
  struct Case {
    bool conquered;
    GamePlay::WTYPE mode;
    std::size_t levelStarts;
  };
  for (const Case& c : {Case{true, GamePlay::WTYPE::PARMING, 0}, Case{false, GamePlay::WTYPE::WAR, 1}}) {
    SCOPED_TRACE(c.conquered);
    // The records, the stage list and the stage number are shared by both passes, so each pass
    // resets them.
    analytics->clear();
    profile->m_kStageList.clear();
    if (c.conquered) Conquer(7);
    OpenIn(0);
    map->m_nPlanetNumber(1);
    // Must follow the planet: choosing the planet picks its first open face, which is face 1 once
    // stage 7 is conquered.
    map->m_nFaceNumber(0);
    // A mode that neither case expects, so the check below cannot pass on a value left from
    // before.
    play->m_nWType = GamePlay::WTYPE::PVP;
    map->EnterFunction();
    EXPECT_EQ(play->m_nWType, c.mode);
    EXPECT_EQ(ZRGlobal::g_bWarmode, !c.conquered);
    EXPECT_EQ(profile->m_nStageNumber, 7);
    std::size_t starts = 0;
    for (const auto& r : analytics->records()) {
      if (r.kind == engine::services::RecordingAnalytics::Kind::LevelStart && r.name == "7") ++starts;
    }
    EXPECT_EQ(starts, c.levelStarts);
    h.step(2);  // the play's set-up follows its intro
    EXPECT_TRUE(play->IsShow());
    // Entering moved the profile to stage 7; the next pass starts from stage 8 again.
    profile->m_nStageNumber = 8;
  }
}

// A blocked user does not get into the multiplayer world: the page falls back to view 0 and the
// entry goes on as an ordinary paid one.
TEST_F(SpaceMapPage, ABlockedUserEnteringTheMultiplayerViewPaysForTheFaceInTheFaceView) {
  profile->m_bBlockUser = true;
  OpenIn(4);
  map->OnEnter();
  EXPECT_EQ(map->m_nType(), 0);
  const std::vector<Json> sent = Sent();
  ASSERT_EQ(Files(sent), (std::vector<std::string>{"./file/UseCoin"}));
  // Coin1 carries the change in tickets, negative for a spend; the advert's reward uses the same
  // field with a positive number.
  EXPECT_EQ(sent[0]["Coin1"], -kTicketPrice);
}

TEST_F(SpaceMapPage, TheMultiplayerCounterRunsTheWorldOnlyOnOk) {
  for (const char* result : {"no", "ok"}) {
    SCOPED_TRACE(result);
    profile->MultiCount = 1;
    OpenIn(4);
    map->EnterFunction();
    const std::vector<Json> sent = Sent();
    ASSERT_EQ(Files(sent), (std::vector<std::string>{"./file/MultiCheckTime"}));
    EXPECT_EQ(sent[0]["CT"], 1);
    // Both replies offer a count of 2, so the count of 1 kept after "no" shows that the result is
    // looked at before the number is taken.
    Reply(Json{{"Func", sent[0]["Func"]}, {"Result", result}, {"MultiCount", 2}});
    const bool ok = std::string(result) == "ok";
    EXPECT_EQ(profile->MultiCount, ok ? 2 : 1);
    EXPECT_EQ(map->IsShow(), !ok);
    // The first visit is the tutorial's world.
    EXPECT_EQ(play->m_bTutoMulti, ok);
    // The world is asked for only after the counter's reply, as a second request; a refusal leaves
    // the page open and sends nothing more.
    EXPECT_EQ(Files(Sent()), ok ? std::vector<std::string>{"./file/WorldManager"} : std::vector<std::string>{});
  }
}

TEST_F(SpaceMapPage, UsedUpEntriesShowTheResetCountdownInMinutesAndSeconds) {
  MultiCheckTimer& timer = SceneObject::create("MultiCheckTimer", root.get())->addComponent<MultiCheckTimer>();
  // 125 seconds are 2 minutes and 5 seconds, shown as "2:5": the seconds get no leading zero.
  timer.m_nRemaintime = 125;
  // The limit itself already counts as used up, and the check is made before any request goes out.
  profile->MultiCount = ZRGlobal::MULTICOUNT;
  OpenIn(4);
  map->EnterFunction();
  MessageBoxDlg2* box = MessageBoxDlg2::Instance();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsShow());
  EXPECT_EQ(box->m_Title->text(), "알림");
  EXPECT_EQ(box->m_Message->text(), "멀티행성 입장 횟수를 다 사용하였습니다.");
  EXPECT_EQ(box->m_Message2->text(), "리셋까지 2:5 남았습니다.");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SpaceMapPage, OnLeftKeepsFaceZeroAndSolarSystemOneWithThePlayersPlanet) {
  OpenIn(0);
  map->m_nFaceNumber(0);
  map->OnLeft();
  EXPECT_EQ(map->m_nFaceNumber(), 0);
  map->OnSola();
  h.stepSeconds(0.3f);
  // Moves the selection off the player's planet, so that ending on index 1 shows that OnLeft()
  // selected it anew even though the solar system stayed at 1.
  galaxy->m_kSelectStar->m_nSelectPlanet = 4;
  map->OnLeft();
  EXPECT_EQ(map->m_nSolaID(), 1);
  EXPECT_EQ(map->m_nPlanetNumber(), 1);  // the player's
}

TEST_F(SpaceMapPage, TheBackKeyAsksToQuitOnThePageAndToLeaveOverAWindow) {
  OpenIn(0);
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  ASSERT_NE(box, nullptr);
  map->OnEscKey();
  ASSERT_TRUE(box->IsShow());
  EXPECT_EQ(box->m_Title->text(), "종료");
  EXPECT_EQ(box->m_Message->text(), "종료하시겠습니까?");
  // Closes the quit question without quitting, so the same box can be used for the second one.
  box->Click_Cancel();

  ItemHelpDlg* hint = ItemHelpDlg::Instance();
  hint->Show(106, "a", "b", nullptr);
  // The current window decides which question the back key asks, so the hint must hold that place
  // before the key is pressed.
  ASSERT_EQ(BaseUI::m_gWindow.get(), hint);
  map->OnEscKey();
  EXPECT_EQ(box->m_Message->text(), "나가시겠습니까?");
  box->Click_OK();
  EXPECT_FALSE(hint->IsShow()) << "the window's exit ran";
  EXPECT_TRUE(map->IsShow());
}

TEST_F(SpaceMapPage, TheProfilesAndTheFaceMapsSlotsAnswerFromThePageAndEmptyWithoutIt) {
  OpenIn(1);
  map->m_nFaceNumber(3);
  EXPECT_EQ(ZRHeroManager::g_kServices.GetSpaceMapType(), 1);
  EXPECT_EQ(ZRFaceMap::g_kServices.GetStageID(), map->GetStageID());
  // The slot gives the planet id, which counts from 1: index 1 becomes 2. After the page is gone
  // it gives 0, which is no planet's id.
  EXPECT_EQ(ZRFaceMap::g_kServices.GetSpaceMapPlanetID(), 2);
  EXPECT_FALSE(ZRFaceMap::g_kServices.IsMulti());
  map->OnMultiPlanet();
  EXPECT_TRUE(ZRFaceMap::g_kServices.IsMulti());
  engine::destroy(&map->object());
  h.step();
  EXPECT_EQ(ZRHeroManager::g_kServices.GetSpaceMapType(), -1);
  EXPECT_EQ(ZRFaceMap::g_kServices.GetStageID(), std::nullopt);
  EXPECT_EQ(ZRFaceMap::g_kServices.GetSpaceMapPlanetID(), 0);
  EXPECT_FALSE(ZRFaceMap::g_kServices.IsMulti());
}

// The adverts and the store, whose play closes the connection; it reopens before the action.
struct SpaceMapStore : SpaceMapPage {
  ZRADManager* ads = nullptr;
  ZRCashManager* cash = nullptr;

  SpaceMapStore() {
    EXPECT_TRUE(h.content.writeText("Gamedata/Settings.json", Json{{"AdGameId", "ads-1"}}.dump()));
    // Follows the write so that a lookup of the settings that failed before the file existed is
    // not remembered as missing.
    h.rt.resources().clearMisses();
    cash = &SceneObject::create("ZRCashManager", root.get())->addComponent<ZRCashManager>();
    ads = &SceneObject::create("ZRADManager", root.get())->addComponent<ZRADManager>();
    ads->Create();
    h.step(3);
    tcp->clearSent();
  }
  // The slots are static and would otherwise outlast the manager that filled them.
  ~SpaceMapStore() override { ZRADManager::g_kServices = {}; }
  // Relies on the harness having put a FakeStore in the services, which go on owning it.
  engine::services::FakeStore& Shop() {
    return *std::dynamic_pointer_cast<engine::services::FakeStore>(h.rt.services().store);
  }
  // The advert or purchase ends and the connection reopens.
  void Reopened() {
    // Comparing with the count from before proves that exactly one client was made. The hook has
    // by then moved tcp to it, so the deliveries below reach the new connection.
    const int before = made;
    h.step(2);
    h.stepSeconds(0.6f);
    ASSERT_EQ(made, before + 1) << "a new connection";
    tcp->deliverConnect(true);
    tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}}));
    h.step(2);
    link->m_bLogined = true;
  }
};

TEST_F(SpaceMapStore, TheAdvertsTicketsComeOnlyWithAnOkReply) {
  for (const char* result : {"no", "ok"}) {
    SCOPED_TRACE(result);
    h.stepSeconds(3.5f);  // any earlier toast gone
    SetTickets(1);
    map->OnADReward();
    Reopened();
    std::vector<Json> spend;
    // The reopened connection may send requests of its own, so only the ticket requests are kept.
    for (const Json& d : Sent()) {
      if (d.value("File", std::string()) == "./file/UseCoin") spend.push_back(d);
    }
    ASSERT_EQ(spend.size(), 1u);
    EXPECT_EQ(spend[0]["Coin1"], ZRGlobal::REWARDTICKET);
    // The refused reply carries the same Coins as the accepted one, so the wallet staying at 1
    // shows that they are taken only on "ok".
    Reply(Json{{"Func", spend[0]["Func"]}, {"Result", result}, {"Coins", Json::array({3, 0, 0, 0})}});
    const bool ok = std::string(result) == "ok";
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::TICKET), ok ? 3 : 1);
    EXPECT_EQ(Toast(), ok ? "티켓 2개를 획득하였습니다!" : "");
  }
}

TEST_F(SpaceMapStore, TheAdvertRemovalToastsItsSuccessOrFailure) {
  // The failure runs first: a success sets m_bAdDel, which would still be true when the failed
  // purchase is checked.
  for (const bool success : {false, true}) {
    SCOPED_TRACE(success);
    h.stepSeconds(3.5f);
    if (!success) Shop().failPurchases("tier2", "declined");
    map->OnADDel();
    BuyMessageDlg* box = BuyMessageDlg::Instance();
    ASSERT_TRUE(box->IsShow());
    box->ClickOK();
    Reopened();
    h.step(3);
    EXPECT_EQ(Toast(), success ? "결제를 하였습니다!" : "결제를 실패하였습니다!");
    EXPECT_EQ(profile->m_bAdDel, success);
    std::size_t updates = 0;
    // The removal is stored by a request that names the "AdDel" column; it goes out once after a
    // purchase and not at all after a failed one.
    for (const Json& d : Sent()) updates += d.value("Column", std::string()) == "AdDel" ? 1 : 0;
    EXPECT_EQ(updates, success ? 1u : 0u);
    if (!success) Shop().failPurchases("tier2", "");
  }
}

}  // namespace
