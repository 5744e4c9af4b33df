// The daily missions page and the quests: stored days that cannot stand, swaps, claims and their
// grants as they reach the server, the row texts, quest progress and rewards, the listing order,
// and the progress slots of the play page and the face.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/DayMissionDlg.hpp"
#include "dialogs/QuestDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/register_types.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "net/services/ZRADManager.hpp"
#include "opponents/register_types.hpp"
#include "shell/GamePlay.hpp"
#include "shell/register_types.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/register_types.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

constexpr int kIron = 6;  // ZREnum::DAYMTYPE::IRONBLOCK
// The preference key under which the page saves its day as JSON text. The tests write it to plant
// a stored day and parse it to see what was saved.
constexpr const char* kKey = "DayMission_N27";

// The members are built in the order they are declared: the harness comes first because its type
// registration and runtime must exist before any object or component is created, and the managers
// come before the page and rows that work with them.
struct Missions : ::testing::Test {
  engine::test::Harness h{
      {{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
        net::registerTypes, ui::registerTypes, dialogs::registerTypes, shell::registerTypes}}};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRTableManager* tables = &SceneObject::create("ZRTableManager", root.get())->addComponent<ZRTableManager>();
  ZRArrayManager* data = &SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRSocketManager* link = &SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  ZRHeroManager* profile = &SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRCoinManager* wallet = &SceneObject::create("ZRCoinManager", root.get())->addComponent<ZRCoinManager>();
  ZRInvenManager* inven = &SceneObject::create("ZRInvenManager", root.get())->addComponent<ZRInvenManager>();
  ZRADManager* ads = &SceneObject::create("ZRADManager", root.get())->addComponent<ZRADManager>();
  ZRQuestManager* quests = &SceneObject::create("ZRQuestManager", root.get())->addComponent<ZRQuestManager>();
  ZRBuildObject* ship = &SceneObject::create("Hero")->addComponent<ZRBuildObject>();
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);
  DayMissionDlg* page = &SceneObject::create("DayMissionDlg", ui.get(), true)->addComponent<DayMissionDlg>();
  DayMissionSlot* rows[2] = {};
  // The message box slot is static and outlives the fixture, so its value is kept here and put
  // back by the destructor. Otherwise the lambda set in the constructor would stay behind with a
  // dangling this.
  decltype(ZRADManager::g_kServices.ShowMessageBox) savedBox = ZRADManager::g_kServices.ShowMessageBox;
  int adverts = 0;

  Missions() {
    link->SetTransport(wire);
    // Logged in by hand, so that the managers can send requests without a login exchange on the
    // fake transport.
    link->m_bLogined = true;
    ship->m_nID = 7;
    profile->m_gHero = ship;
    quests->Create();
    Wallet(0, 0, 0);
    // One row per active mission; m_nNumber ties the row to its entry in m_nNowMission.
    for (int i = 0; i < 2; ++i) {
      Ref<SceneObject> o = SceneObject::create("Row" + std::to_string(i), &page->object(), true);
      rows[i] = &o->addComponent<DayMissionSlot>();
      rows[i]->m_nNumber = i;
      rows[i]->m_kTitle =
          Ref<engine::ui::Text>(&SceneObject::create("Title", o.get(), true)->addComponent<engine::ui::Text>());
      rows[i]->m_kSubTitle =
          Ref<engine::ui::Text>(&SceneObject::create("SubTitle", o.get(), true)->addComponent<engine::ui::Text>());
      // The order is the contract: the index in m_gType is the number GetState returns, 0 running,
      // 1 complete but unclaimed, 2 claimed.
      for (const char* state : {"Run", "Complete", "Claimed"})
        rows[i]->m_gType.push_back(SceneObject::create(state, o.get(), true));
    }
    // The player removed adverts: with none ready the reward comes through the message box,
    // here accepted at once.
    profile->m_bAdDel = true;
    ZRADManager::g_kServices.ShowMessageBox = [this](ZRADManager::Action ok, ZRADManager::Action, const std::string&,
                                                     const std::string&) {
      // Counts each box shown, then runs the accept action inside the same call, so whatever
      // follows an advert has already happened when the click returns.
      ++adverts;
      if (ok) ok();
    };
    h.step();
  }
  ~Missions() override { ZRADManager::g_kServices.ShowMessageBox = savedBox; }

  // The balances stand in the order of ZREnum::COIN, the same order the claim tests use when they
  // index a reply with ToInt. The fourth entry stays 0.
  void Wallet(int tickets, int gold, int gems) {
    const Json coins = Json::array({tickets, gold, gems, 0});
    wallet->SetData(&coins);
  }
  // Steps first, so that queued requests reach the transport, then returns those addressed to the
  // given file in sending order. The whole wire is cleared, requests to other files included, so
  // each call sees just what was sent since the one before.
  std::vector<Json> Sent(const char* file) {
    h.step(5);
    std::vector<Json> got;
    for (const engine::Bytes& f : wire->sent) {
      Json doc = Unframe(f);
      if (doc.value("File", "") == file) got.push_back(std::move(doc));
    }
    wire->sent.clear();
    return got;
  }
  // Plays the server's reply. It carries the request's own Func, so the link can match it to the
  // waiting handler, and Coins holds complete balances, not amounts to add.
  void Answer(const Json& request, const char* result, const Json& coins) {
    link->OnReceive(Frame(Json{{"Func", request["Func"]}, {"Result", result}, {"Coins", coins}}));
    h.step(2);
  }
  // A day with the given active kinds, every kind's target set.
  void Day(int row0, int row1) {
    // A fixed seed makes the targets drawn by ResetData the same on each run. ResetData also picks
    // its own active pair, so the wanted pair has to be written after it, and Save comes last so
    // that the stored day agrees with the one in memory.
    engine::globalRandom().seed(1);
    page->ResetData();
    page->m_nNowMission = {row0, row1};
    page->Save();
  }
  // Gives a reference into the page's own table, indexed by kind and not by row, so that tests can
  // change counts and targets in place.
  DayMissionDlg::Mission& Kind(int kind) { return page->m_kMission[static_cast<std::size_t>(kind)]; }
  // Sets the count exactly to the target and leaves m_nReward alone, which gives state 1 on a
  // fresh day. It neither saves nor redraws the rows.
  void Complete(int kind) { Kind(kind).m_nCount = Kind(kind).m_nMaxCount; }
};

// --- Daily missions -------------------------------------------------------------------------------

TEST_F(Missions, AStoredDayThatCannotStandIsMadeAgain) {
  // The tested target goes into entry 3 while the active kinds are 0 and 1, so a bad value must be
  // noticed even in a mission that is not on show. With n = 5 the entry still exists, and only the
  // length is wrong.
  auto missions = [](int n, int target) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
      list.push_back(Json{{"Type", 0}, {"MaxCount", i == 3 ? target : 5}, {"Count", 0}, {"Reward", 0}});
    return list;
  };
  struct Case {
    const char* what;
    Json stored;
  };
  // A valid order of the seven kinds, so that each case has just the one defect its name tells.
  const Json order = Json::array({0, 1, 2, 3, 4, 5, 6});
  const Case cases[] = {
      {"five missions", Json{{"NowMission", {0, 1}}, {"Mission", missions(5, 5)}, {"Result", order}}},
      {"a target of 0", Json{{"NowMission", {0, 1}}, {"Mission", missions(7, 0)}, {"Result", order}}},
      {"a target below 0", Json{{"NowMission", {0, 1}}, {"Mission", missions(7, -2)}, {"Result", order}}},
      {"the same kind twice", Json{{"NowMission", {4, 4}}, {"Mission", missions(7, 5)}, {"Result", order}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A pair no valid day can have. If Load copied the active kinds before it had checked the
    // rest, the stored pair would show up here.
    page->m_nNowMission = {-1, -1};
    h.rt.preferences().setString(kKey, c.stored.dump());
    EXPECT_FALSE(page->Load());
    EXPECT_EQ(page->m_nNowMission, (std::array<std::int32_t, 2>{-1, -1})) << "nothing changes";

    profile->TodayWork();  // not a new day: loads, and makes the day again when that fails
    // The day is read back from the preferences, not from the page, which proves that the new day
    // was also saved over the bad one.
    const Json made = Json::parse(h.rt.preferences().getString(kKey));
    ASSERT_EQ(made["Mission"].size(), 7u);
    for (const Json& m : made["Mission"]) EXPECT_GT(m["MaxCount"].get<int>(), 0);
    EXPECT_NE(page->m_nNowMission[0], page->m_nNowMission[1]);
    // The first active kind is the head of the drawn order in m_kResult, so the pair comes from
    // the new draw and not from the rejected data.
    EXPECT_EQ(page->m_nNowMission[0], page->m_kResult[0]);
  }
}

TEST_F(Missions, ASwapNeverTakesAnActiveKindAndKeepsTheMorningsTarget) {
  // The parity of the seed picks both the row and the liked players: even seeds swap row 0 with
  // nobody liked, odd seeds swap row 1 with 21 liked. The range of seeds is there because the
  // replacement is drawn at random, and one lucky draw would prove little.
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    SCOPED_TRACE(seed);
    profile->m_kLikeUser.clear();
    if (seed % 2 == 1) {
      // 21 is the smallest number above the limit of 20, at which LIKE counts as active even when
      // neither row shows it.
      for (int i = 0; i < 21; ++i) profile->m_kLikeUser.push_back(i + 1);  // LIKE counts always
    }
    engine::globalRandom().seed(seed);
    page->ResetData();
    // The targets of all kinds as the reset drew them, taken before the swap because it is not
    // known yet which kind will be chosen.
    std::array<int, DayMissionDlg::COUNT> targets{};
    for (int k = 0; k < DayMissionDlg::COUNT; ++k) targets[static_cast<std::size_t>(k)] = Kind(k).m_nMaxCount;
    const auto before = page->m_nNowMission;
    const int row = static_cast<int>(seed % 2);
    // The mission given up is complete and already claimed, so no reward is still owed on it.
    // ChangeMission is called directly, without the payment and the advert that OnReset puts
    // before it.
    Complete(before[static_cast<std::size_t>(row)]);
    Kind(before[static_cast<std::size_t>(row)]).m_nReward = 1;

    page->ChangeMission(row);
    const int now = page->m_nNowMission[static_cast<std::size_t>(row)];
    // The new kind must differ from both old ones: from the other row's, since one kind cannot
    // stand twice, and from the one given up, since that would be no swap.
    EXPECT_NE(now, before[0]);
    EXPECT_NE(now, before[1]);
    if (seed % 2 == 1) {
      EXPECT_NE(now, 5) << "LIKE is active while more than 20 players are liked";
    }
    EXPECT_EQ(page->m_nNowMission[static_cast<std::size_t>(1 - row)], before[static_cast<std::size_t>(1 - row)]);
    // A swap only changes which kind is active. Drawing a new target here would let the player
    // reroll the day's goals.
    EXPECT_EQ(Kind(now).m_nMaxCount, targets[static_cast<std::size_t>(now)]);
    EXPECT_EQ(Kind(now).m_nCount, 0);
    EXPECT_EQ(Kind(now).m_nReward, 0);
    EXPECT_EQ(Json::parse(h.rt.preferences().getString(kKey))["NowMission"][row], now) << "saved";
  }
}

TEST_F(Missions, AClaimPaysTicketsOnRowZeroAndGemsOnRowOneOnlyAfterOk) {
  struct Case {
    int row;
    ZREnum::COIN coin;
    int amount;
  };
  // The amounts are static settings, so they are fixed here and the expected sums do not depend on
  // their defaults.
  ZRGlobal::DAYMISSIONTICKET = 30;
  ZRGlobal::DAYMISSION = 10;
  for (const Case& c : {Case{0, ZREnum::COIN::TICKET, 30}, Case{1, ZREnum::COIN::GEM, 10}}) {
    SCOPED_TRACE(c.row);
    Day(3, 4);
    const int kind = page->m_nNowMission[static_cast<std::size_t>(c.row)];
    // Clicked in state 0, where the claim must stop before a request is built.
    rows[c.row]->OnClick();
    EXPECT_TRUE(Sent("./file/UseCoin").empty()) << "a running mission pays nothing";

    Complete(kind);
    // Complete changed the data behind the row's back, so the row is redrawn before its state
    // object is checked.
    rows[c.row]->UpdateData();
    EXPECT_TRUE(rows[c.row]->m_gType[1]->activeSelf());
    rows[c.row]->OnClick();
    std::vector<Json> sent = Sent("./file/UseCoin");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["num1"], ZREnum::ToInt(c.coin));
    EXPECT_EQ(sent[0]["Coin1"], c.amount);
    // The request alone changes nothing. Were the mission marked now, a refused grant would cost
    // the player the reward.
    EXPECT_EQ(page->GetState(c.row), 1) << "not claimed before the reply";

    Answer(sent[0], "fail", Json::array({0, 0, 0, 0}));
    EXPECT_EQ(page->GetState(c.row), 1);
    EXPECT_EQ(wallet->GetCoin(c.coin), 0);

    // After the refusal the mission is still in state 1, so the same click must send a second
    // request. This also shows that the first one left no lock behind.
    rows[c.row]->OnClick();
    sent = Sent("./file/UseCoin");
    ASSERT_EQ(sent.size(), 1u);
    // The reply gives the new balance at the coin's own index. For row 0 that is 30 tickets with
    // everything else at 0.
    Json coins = Json::array({0, 0, 0, 0});
    coins[ZREnum::ToInt(c.coin)] = c.amount;
    Answer(sent[0], "ok", coins);
    EXPECT_EQ(page->GetState(c.row), 2);
    EXPECT_EQ(wallet->GetCoin(c.coin), c.amount);
    EXPECT_TRUE(rows[c.row]->m_gType[2]->activeSelf());
    EXPECT_FALSE(rows[c.row]->m_gType[1]->activeSelf());
    EXPECT_EQ(Json::parse(h.rt.preferences().getString(kKey))["Mission"][kind]["Reward"], 1) << "saved";
    // Empties the wallet so that the next case starts from zero again.
    Wallet(0, 0, 0);
  }
}

TEST_F(Missions, SwappingACompleteUnclaimedMissionOnRowZeroPaysGemsBeforeTheAdvert) {
  ZRGlobal::DAYMISSION = 10;
  Day(3, 4);
  Complete(3);
  // The path of this click has three stages: the unclaimed reward is requested, the ok reply marks
  // it paid and asks for the advert, and the accepted advert runs the swap. Until the reply comes,
  // row 0 must keep mission 3.
  rows[0]->OnReset();
  std::vector<Json> sent = Sent("./file/UseCoin");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GEM)) << "gems, not tickets";
  EXPECT_EQ(sent[0]["Coin1"], 10);
  EXPECT_EQ(adverts, 0) << "no advert before the gems are paid";
  EXPECT_EQ(page->m_nNowMission[0], 3);

  // This one reply drives the rest: the wallet takes the 10 gems, mission 3 is marked claimed, the
  // box is accepted at once and the row gets its new kind, all before Answer returns.
  Answer(sent[0], "ok", Json::array({0, 0, 10, 0}));
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 10);
  EXPECT_EQ(Kind(3).m_nReward, 1);
  EXPECT_EQ(adverts, 1);
  const int now = page->m_nNowMission[0];
  EXPECT_NE(now, 3);
  EXPECT_NE(now, 4);
  // State 0 shows that the new mission brings its own count and reward flag and does not inherit
  // the finished state of mission 3.
  EXPECT_EQ(page->GetState(0), 0);
  EXPECT_EQ(rows[0]->m_kTitle->text(), Kind(now).m_szTitle) << "the row shows the new mission";

  // A running mission swaps after the advert alone.
  rows[1]->OnReset();
  EXPECT_TRUE(Sent("./file/UseCoin").empty());
  EXPECT_EQ(adverts, 2);
  EXPECT_NE(page->m_nNowMission[1], 4);
}

TEST_F(Missions, TheRowsShowGroupedTitlesAndCountsOverTheTarget) {
  Day(1, 4);  // BLOCK (100000) and PVP
  Kind(4).m_nMaxCount = 3;
  // The titles contain the target, so they must be built again after it was changed by hand.
  // Otherwise the PVP title would still name the number drawn by the reset.
  page->MakeTitles();
  Kind(1).m_nCount = 5;
  EXPECT_EQ(page->GetMissionTitle(0), "블록100,000개 획득하기");
  // The two kinds format their counts differently: 5 blocks read 05, while the PVP count of 0 has
  // no leading zero.
  EXPECT_EQ(page->GetMissionSubTitle(0), "05/100,000");
  EXPECT_EQ(page->GetMissionSubTitle(1), "0/3");
  EXPECT_EQ(page->GetMissionTitle(1), "1:1대전 3승 하기");
  // The values just outside the two rows, on either side. They must give neutral answers and not
  // read past the pair.
  for (int none : {-1, 2}) {
    EXPECT_EQ(page->GetMission(none), nullptr);
    EXPECT_EQ(page->GetMissionTitle(none), "");
    EXPECT_EQ(page->GetMissionSubTitle(none), "");
    EXPECT_EQ(page->GetState(none), 0);
  }
  // Nothing has redrawn the rows since the data was changed, so the texts below prove that Open
  // refreshes them.
  page->Open();
  EXPECT_EQ(rows[1]->m_kSubTitle->text(), "0/3");
  EXPECT_EQ(rows[0]->m_kTitle->text(), "블록100,000개 획득하기");
  EXPECT_TRUE(rows[0]->m_gType[0]->activeSelf());
  EXPECT_EQ(BaseUI::g_kOpenList.empty() ? 0 : BaseUI::g_kOpenList.back(), 13);
}

TEST_F(Missions, AMetalBlockMinedThroughTheFacesSlotAdvancesIronBlock) {
  Day(kIron, 0);
  // Checks that the slot is bound, because calling an empty function would throw and hide the real
  // cause.
  ASSERT_TRUE(ZRFaceMap::g_kServices.CheckUpdate);
  ZRFaceMap::g_kServices.CheckUpdate(kIron, 1);
  EXPECT_EQ(Kind(kIron).m_nCount, 1);
  // The count is in the stored day right after the event, without a separate call to Save.
  EXPECT_EQ(Json::parse(h.rt.preferences().getString(kKey))["Mission"][kIron]["Count"], 1);
}

// --- Quests ---------------------------------------------------------------------------------------

struct Quests : Missions {
  QuestDlg* dlg = &SceneObject::create("QuestDlg", ui.get(), true)->addComponent<QuestDlg>();
  ScrollListUI* list = nullptr;

  Quests() {
    // The window shows and hides the objects in m_visible, not itself, so the list must hang below
    // this content object.
    dlg->m_visible = {SceneObject::create("Content", &dlg->object(), true)};
    Ref<SceneObject> lo = SceneObject::create("List", dlg->m_visible[0].get(), true);
    list = &lo->addComponent<ScrollListUI>();
    dlg->m_gScrollList = Ref<ScrollListUI>(list);
    Ref<SceneObject> grid = SceneObject::create("Grid", lo.get(), true);
    grid->addComponent<engine::ui::GridLayout>();
    QuestSlot& row = SceneObject::create("Row", grid.get(), true)->addComponent<QuestSlot>();
    // As with the mission rows, the order matches the numbers of GetState: 0 running, 1 claimable,
    // 2 claimed.
    for (const char* v : {"Running", "Claimable", "Claimed"})
      row.m_gGroupType.push_back(SceneObject::create(v, &row.object(), true));
    list->m_kSlotTemplate = Ref<SlotItemUI>(&row);
    // id, reward item, reward, target
    Sheet({{"1", "9", "106", "30", "10"},
           {"2", "2", "40", "5", "3"},
           {"3", "5", "63", "2", "1"},
           {"4", "21", "38", "4", "2"}});
    h.step();
  }
  void Sheet(const std::vector<std::vector<std::string>>& rowsOf) {
    // The columns do not follow the order of the arguments. The row {1, 9, 106, 30, 10} becomes
    // key 1, ID 9, title Quest9, reward 30, ItemID 106, Count 10 and icon9.
    std::string text = "key\tID\ttitle\tsubtitle\treward\tItemID\tCount\tIcon";
    for (const auto& r : rowsOf) {
      text += "\n" + r[0] + "\t" + r[1] + "\tQuest" + r[1] + "\thelp\t" + r[3] + "\t" + r[2] + "\t" + r[4] + "\ticon" +
              r[1];
    }
    ZRTableManager::ZRLoadCSV& sheet = tables->m_mkTable[engine::text::toUpperAscii("퀘스트 - 업적")];
    // A fresh table replaces the old one before the text is loaded, so that no rows of an earlier
    // sheet remain under the same name.
    sheet = ZRTableManager::ZRLoadCSV();
    sheet.Load(text);
    quests->LoadCSV();
  }
  // Dereferences without a check. GetQuestByID returns null for an unknown id, so use this only
  // with ids from the current sheet.
  ZRStruct::QUESTDATA& Q(int id) { return *quests->GetQuestByID(id); }
  // The ids from top to bottom, as the list holds them after its sorting.
  std::vector<std::string> Listed() {
    std::vector<std::string> ids;
    for (int r = 0; r < list->GetCount(); ++r) ids.push_back(list->GetString(r, "ID"));
    return ids;
  }
};

TEST_F(Quests, AnEventPastTheTargetCountsInFullAndSendsTheNewCount) {
  Q(9).m_nCount = 9;
  ASSERT_TRUE(GamePlay::g_kServices.CheckUpdateData);
  // Goes through the slot the play page calls, so the binding is tested together with the count: 9
  // + 5 gives 14, not cut to the target of 10.
  GamePlay::g_kServices.CheckUpdateData(9, 5);
  EXPECT_EQ(Q(9).m_nCount, 14);
  EXPECT_EQ(quests->GetState(9), 1);
  const std::vector<Json> sent = Sent("./file/Quest");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["Select"], 9);
  // The request carries the new total and not the step of 5.
  EXPECT_EQ(sent[0]["Count"], 14);
  EXPECT_EQ(quests->GetRateString(9), "14/10");

  // Complete, claimed and unknown quests are left alone.
  GamePlay::g_kServices.CheckUpdateData(9, 1);
  // MAXCOUNT in the count is itself the mark of a claimed quest; there is no separate flag. Adding
  // to it would destroy the mark.
  Q(2).m_nCount = ZRQuestManager::MAXCOUNT;
  GamePlay::g_kServices.CheckUpdateData(2, 1);
  quests->CheckUpdateData(0, 1);
  quests->CheckUpdateData(77, 1);
  EXPECT_EQ(Q(9).m_nCount, 14);
  EXPECT_EQ(Q(2).m_nCount, ZRQuestManager::MAXCOUNT);
  EXPECT_TRUE(Sent("./file/Quest").empty());
  EXPECT_EQ(quests->GetQuest(0)->m_nID, 9);
  // GetQuest takes a position, not an id. Position 4 lies behind the four loaded quests but still
  // holds an empty record with id 0, while 100 is outside the table and gives null.
  EXPECT_EQ(quests->GetQuest(4)->m_nID, 0);
  EXPECT_EQ(quests->GetQuest(100), nullptr);
}

TEST_F(Quests, TheListShowsClaimableThenRunningThenClaimedEachById) {
  Q(21).m_nCount = 2;                        // claimable
  Q(2).m_nCount = ZRQuestManager::MAXCOUNT;  // claimed
  Q(5).m_nCount = 1;                         // claimable
  Q(9).m_nCount = 4;                         // running
  dlg->Open();
  // Ids are compared as numbers inside a group: as text, "21" would come before "5".
  EXPECT_EQ(Listed(), (std::vector<std::string>{"5", "21", "9", "2"}));
  EXPECT_EQ(list->GetString(3, "State"), "2");
  // A claimed quest shows a full bar. The running quest 9 gives 4 / 10 = 0.4.
  EXPECT_EQ(list->GetString(3, "Rate"), "1");
  EXPECT_EQ(list->GetString(2, "Rate"), "0.4");
  EXPECT_EQ(list->GetString(2, "Count"), "4/10");
  EXPECT_EQ(list->GetString(2, "RateString"), "4/10");
  EXPECT_EQ(list->GetString(2, "subtile"), "help");
  // Each row shows the variant of its state.
  for (int r = 0; r < 4; ++r) {
    auto* row = dynamic_cast<QuestSlot*>(list->GetSlot(r));
    ASSERT_NE(row, nullptr);
    // Follows the sorted order above: rows 0 and 1 are claimable, row 2 is running, row 3 is
    // claimed.
    const int state = r < 2 ? 1 : (r == 2 ? 0 : 2);
    for (int v = 0; v < 3; ++v)
      EXPECT_EQ(row->m_gGroupType[static_cast<std::size_t>(v)]->activeSelf(), v == state) << r;
  }
  EXPECT_EQ(BaseUI::g_kOpenList.empty() ? 0 : BaseUI::g_kOpenList.back(), 8);
}

TEST_F(Quests, CurrencyRewardsMarkTheQuestOnlyOnOkAndItemsGoToTheInventoryFlaggedNew) {
  struct Case {
    int id;
    ZREnum::COIN coin;
    int amount;
  };
  // The reward item decides the currency: item 106 of quest 9 pays tickets and item 40 of quest 2
  // pays gems, with the amounts from the reward column.
  for (const Case& c : {Case{9, ZREnum::COIN::TICKET, 30}, Case{2, ZREnum::COIN::GEM, 5}}) {
    SCOPED_TRACE(c.id);
    Q(c.id).m_nCount = Q(c.id).m_nMaxCount;
    int closed = 0;
    quests->RewardQuest(c.id, [&closed] { ++closed; });
    // The close action runs inside RewardQuest, before the server has answered, so it must not be
    // taken as proof of payment.
    EXPECT_EQ(closed, 1) << "the popup's close action";
    std::vector<Json> sent = Sent("./file/UseCoin");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["num1"], ZREnum::ToInt(c.coin));
    EXPECT_EQ(sent[0]["Coin1"], c.amount);
    EXPECT_EQ(quests->GetState(c.id), 1) << "not marked before the reply";
    Answer(sent[0], "fail", Json::array({0, 0, 0, 0}));
    EXPECT_EQ(quests->GetState(c.id), 1) << "a refused grant can be claimed again";
    EXPECT_EQ(wallet->GetCoin(c.coin), 0);

    // The close action is optional, and this second claim also shows that null is accepted.
    quests->RewardQuest(c.id, nullptr);
    sent = Sent("./file/UseCoin");
    ASSERT_EQ(sent.size(), 1u);
    Json coins = Json::array({0, 0, 0, 0});
    coins[ZREnum::ToInt(c.coin)] = c.amount;
    Answer(sent[0], "ok", coins);
    EXPECT_EQ(quests->GetState(c.id), 2);
    EXPECT_EQ(wallet->GetCoin(c.coin), c.amount);
    // The mark goes to the server as well, as a count of MAXCOUNT, and only after the grant was
    // confirmed.
    const std::vector<Json> marked = Sent("./file/Quest");
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0]["Count"], ZRQuestManager::MAXCOUNT);
    Wallet(0, 0, 0);
  }

  // An item enters the inventory flagged new and marks the quest at once.
  Q(5).m_nCount = 1;
  quests->RewardQuest(5, nullptr);
  EXPECT_EQ(quests->GetState(5), 2);
  EXPECT_TRUE(Sent("./file/UseCoin").empty());
  // The item is looked up by its number, since its place in the inventory is not part of what is
  // tested.
  const auto slot =
      std::find_if(inven->m_nInvenDB.begin(), inven->m_nInvenDB.end(), [](const auto& s) { return s->NItem() == 63; });
  ASSERT_NE(slot, inven->m_nInvenDB.end());
  EXPECT_EQ((*slot)->NCount(), 2);
  EXPECT_EQ((*slot)->m_nNewItem, 1);
}

TEST_F(Quests, ClaimingFromARowShowsThePageAgainRefreshed) {
  Q(5).m_nCount = 1;
  dlg->Open();
  ASSERT_EQ(Listed().front(), "5");
  auto* row = dynamic_cast<QuestSlot*>(list->GetSlot(0));
  ASSERT_NE(row, nullptr);
  row->OnReward();  // no popup here: its close action runs at once
  EXPECT_TRUE(dlg->m_visible[0]->activeSelf());
  EXPECT_EQ(quests->GetState(5), 2);
  // The row is refreshed in place. The other three quests are running, so a new sort would move
  // quest 5 to the end and row 0 would read 0.
  EXPECT_EQ(list->GetString(0, "State"), "2") << "refreshed";
}

TEST_F(Quests, ASecondSheetLoadLeavesTheSameRecords) {
  ASSERT_EQ(quests->GetCount(), 4);
  std::vector<int> ids;
  for (int i = 0; i < quests->GetCount(); ++i) ids.push_back(quests->GetQuest(i)->m_nID);
  // Loads the unchanged sheet again: records must be overwritten and not appended, or the count
  // would become 8.
  quests->LoadCSV();
  EXPECT_EQ(quests->GetCount(), 4);
  for (int i = 0; i < quests->GetCount(); ++i) EXPECT_EQ(quests->GetQuest(i)->m_nID, ids[static_cast<std::size_t>(i)]);
  EXPECT_EQ(quests->GetQuest(4)->m_nID, 0);
  // A later sheet with fewer rows leaves no old record behind.
  Sheet({{"1", "9", "106", "30", "10"}});
  // Both the count and the lookup by id must forget the three dropped quests.
  EXPECT_EQ(quests->GetCount(), 1);
  EXPECT_EQ(quests->GetQuestByID(2), nullptr);
}

}  // namespace
